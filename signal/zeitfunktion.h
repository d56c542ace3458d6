#pragma once
#include <cstdint>
#include <string>

#include "signal/reell.h"

namespace wb {

// Signal parameters of one computation run; set by Zeitfunktion_text, read by
// Zeitfunktion. Not kept between runs.
struct Signalparameter {
  reell Tau = 0.0L;
  reell f_u = 0.0L;
};

// u(t) of signal u_nr (0..16) at t >= 0, in volts.
reell Zeitfunktion(std::uint8_t u_nr, reell t, const Signalparameter& p);

// Description line (UTF-8) of signal u_nr into `text` (emptied first; its
// capacity is reused, so a run allocates nothing); sets Tau and f_u where the
// signal has them. Reads Ts.
void Zeitfunktion_text(std::uint8_t u_nr, reell Ts, Signalparameter& p, std::string& text);

}  // namespace wb
