#pragma once
#include <cstdint>
#include <string>

#include "signal/datensaetze.h"

namespace wb {

// What the computation run reads of the settings.
struct Rechenvorgaben {
  std::uint8_t u_nr = 0;
  long double fs = 1000000.0L;
  long double Ts = 1.0L / 1000000.0L;
  int N = 128;
  int rgf = 0;  // item index of the frequency-axis group: 0 "variabel", 1 "fest"
};

// One computation run: clears and refills every data set, writes the
// description line into Text_u. Allocates nothing once Text_u has capacity.
void Signale_berechnen(const Rechenvorgaben& v, std::string& Text_u, Datensaetze& d);

}  // namespace wb
