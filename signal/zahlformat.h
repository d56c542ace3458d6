#pragma once
// Number fields of the labels: fixed width, right-aligned, never cut, decimal
// digits rounded half up (printf rounds 7.8125 to 7.812; the labels want 7.813).
#include <cmath>
#include <string>

#include "signal/reell.h"

namespace wb {

// Fixed-point with `decimals` digits, halves away from zero, padded on the left
// with blanks to `width` characters; a longer number is written in full.
std::string fest(long double v, int width, int decimals);

// Right-aligned integer of width w.
std::string ganz(long long v, int width);

// "%.3e" in the form 2.00E+004: three significant digits rounded half up, "E",
// the exponent's sign and at least three exponent digits.
std::string wissenschaftlich3(long double v);

// Nearest integer, halves to the even neighbour (default rounding mode).
// Inline: pixel positions call it tens of thousands of times per redraw.
inline long nint(reell x) { return lrint(x); }

#ifdef WELLENBILD_REELL_ERWEITERT
// The exact value, as the host's long double holds it.
inline std::string fest(Erweitert v, int width, int decimals) { return fest(v.host(), width, decimals); }
inline std::string wissenschaftlich3(Erweitert v) { return wissenschaftlich3(v.host()); }
#endif

}  // namespace wb
