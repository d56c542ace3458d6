#pragma once
#include <cstdint>
#include <string>

#include "signal/datensaetze.h"

namespace wb {

// What the computation run reads of the settings.
struct Rechenvorgaben {
  std::uint8_t u_nr = 0;
  reell fs = 1000000.0L;
  reell Ts = reell(1) / 1000000;
  int N = 128;
  int rgf = 0;  // item index of the frequency-axis group: 0 "variabel", 1 "fest"
  friend bool operator==(const Rechenvorgaben&, const Rechenvorgaben&) = default;
};

// One computation run: clears and refills every data set, writes the
// description line into Text_u. Allocates nothing once Text_u has capacity.
// With `integral_behalten`, the display samples u_t and the Fourier integral
// (U_re, U_im, Umax, fs_FT) are kept from the last run, which must have been
// for the same u_nr, fs, Ts and rgf: they do not depend on N, and they are
// most of the run's cost.
void Signale_berechnen(const Rechenvorgaben& v, std::string& Text_u, Datensaetze& d,
                       bool integral_behalten = false);

}  // namespace wb
