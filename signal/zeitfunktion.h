#pragma once
// The signals of the catalogue (signal/katalog.h) by number: their values,
// parameters and description lines.
#include <cstdint>
#include <string>

#include "signal/katalog.h"

namespace wb {

// The catalogue's row of signal u_nr; a number past the catalogue gives a
// signal that is 0 everywhere, with an empty description.
const Signal& Signal_von(std::uint8_t u_nr);

// Tau and f_u of a computation run for the settings' signal.
Signalparameter Signal_parameter(const Einstellungen& s);

// u(t) of signal u_nr at t >= 0, in volts.
reell Zeitfunktion(std::uint8_t u_nr, reell t, const Signalparameter& p);

// Description line (UTF-8) of signal u_nr into `text` (emptied first; its
// capacity is reused, so a run allocates nothing). Reads Ts and the run's
// parameters.
void Zeitfunktion_text(std::uint8_t u_nr, reell Ts, const Signalparameter& p, std::string& text);

}  // namespace wb
