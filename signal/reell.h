#pragma once
// The number type of the computation and of the pixel positions: the x87
// extended format of the window. Natively that is long double; where long
// double is another format (WebAssembly's quadruple), Erweitert computes the
// same format with integers, so every platform draws the window's pixels.
// WELLENBILD_ERWEITERT takes Erweitert natively too (for its tests).
#include <cfloat>
#include <cmath>

#if LDBL_MANT_DIG == 64 && !defined(WELLENBILD_ERWEITERT)
namespace wb {
using reell = long double;
// The functions the computation calls, under the names Erweitert uses.
using std::cos;
using std::exp;
using std::fabs;
using std::isfinite;
using std::log10;
using std::lrint;
using std::sin;
using std::sqrt;
}  // namespace wb
#else
#include "signal/erweitert.h"
// For the few places that differ by type (formatting, the FPU's own sine).
#define WELLENBILD_REELL_ERWEITERT 1
namespace wb {
using reell = Erweitert;
}  // namespace wb
#endif
