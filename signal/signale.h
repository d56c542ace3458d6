#pragma once
#include <cstdint>
#include <string>

#include "signal/datensaetze.h"
#include "signal/einstellungen.h"

namespace wb {

// One computation run: clears and refills every data set, writes the
// description line into Text_u. Allocates nothing once Text_u has capacity.
// With `integral_behalten`, the display samples u_t and the Fourier integral
// (U_re, U_im, Umax, fs_FT) are kept from the last run, which must have been
// for the same signal, fs and frequency axis: they do not depend on N, and
// they are most of the run's cost. Reads u_nr, fs, N and f_Achse.
void Signale_berechnen(const Einstellungen& s, std::string& Text_u, Datensaetze& d,
                       bool integral_behalten = false);

// Whether two settings give the same data sets: the same signal, fs, N and
// frequency axis (the scale, the rows and the colours do not enter them).
bool Gleiche_Rechnung(const Einstellungen& a, const Einstellungen& b);
// Whether they differ in N at most: the Fourier integral can be kept.
bool Gleiches_Integral(const Einstellungen& a, const Einstellungen& b);

}  // namespace wb
