#pragma once
// Sine and cosine of an extended argument, within one unit in the last place
// of the library's sinl/cosl over every argument the signals use (up to about
// 1,300 rad: the decaying sines at 50 kHz reach 2π·20000·511/50000).
//
// The FPU's fsin/fcos are some six times faster than the library call, but
// reduce the argument with a 66-bit π: past π/4 their error grows with the
// argument, and near a zero of the result it swamps the result altogether.
// So the argument is first reduced by the nearest multiple q of π/2, with π/2
// in three pieces (Cody and Waite): C1 and C2 carry 50 bits each, so q·C1 and
// q·C2 are exact for |q| < 2^14, and x - q·C1 is exact as well; C3 carries
// the next 64 bits. The instruction then only sees |r| <= π/4, where it needs
// no reduction of its own. Past the range where q·C1 is exact, the library.
// Where the FPU is not at hand, the number type's own sine and cosine stand
// in for fsin/fcos on the same reduced argument: the reduction, and with it
// every rounding before the last, is then the window's own.
#include <cmath>

#include "signal/reell.h"
#include "signal/zahlformat.h"

namespace wb {

namespace sinus_detail {

constexpr reell C1 = 0xc90fdaa22168c000p-63L;
constexpr reell C2 = 0x8d313198a2e04000p-117L;
constexpr reell C3 = -0x8f8cbb5bf6c7ddd6p-169L;
constexpr reell ZWEI_DURCH_PI = 0xa2f9836e4e44152ap-64L;
// |q| stays below 2^14 = 16384: q·C1 and q·C2 are exact.
constexpr reell GRENZE = 25000.0L;

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(WELLENBILD_REELL_ERWEITERT)
inline long double fsin(long double x) {
  long double r;
  __asm__("fsin" : "=t"(r) : "0"(x));
  return r;
}
inline long double fcos(long double x) {
  long double r;
  __asm__("fcos" : "=t"(r) : "0"(x));
  return r;
}
#else
inline reell fsin(reell x) { return sin(x); }
inline reell fcos(reell x) { return cos(x); }
#endif

// sin(x + viertel·π/2).
inline reell sin_viertel(reell x, long viertel) {
  if (!(fabs(x) < GRENZE)) {
    return viertel == 0 ? sin(x) : cos(x);
  }
  const long k = nint(x * ZWEI_DURCH_PI);
  const reell q = reell(k);
  const reell r = ((x - q * C1) - q * C2) - q * C3;
  const long v = (k + viertel) & 3;
  const reell y = (v & 1) != 0 ? fcos(r) : fsin(r);
  return (v & 2) != 0 ? -y : y;
}

}  // namespace sinus_detail

inline reell sin_x(reell x) { return sinus_detail::sin_viertel(x, 0); }
inline reell cos_x(reell x) { return sinus_detail::sin_viertel(x, 1); }

}  // namespace wb
