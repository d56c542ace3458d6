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
#include <cmath>

#include "signal/zahlformat.h"

namespace wb {

namespace sinus_detail {

constexpr long double C1 = 0xc90fdaa22168c000p-63L;
constexpr long double C2 = 0x8d313198a2e04000p-117L;
constexpr long double C3 = -0x8f8cbb5bf6c7ddd6p-169L;
constexpr long double ZWEI_DURCH_PI = 0xa2f9836e4e44152ap-64L;
// |q| stays below 2^14 = 16384: q·C1 and q·C2 are exact.
constexpr long double GRENZE = 25000.0L;

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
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

// sin(x + viertel·π/2).
inline long double sin_viertel(long double x, long viertel) {
  if (!(std::fabs(x) < GRENZE)) {
    return viertel == 0 ? std::sin(x) : std::cos(x);
  }
  const long k = nint(x * ZWEI_DURCH_PI);
  const long double q = static_cast<long double>(k);
  const long double r = ((x - q * C1) - q * C2) - q * C3;
  const long v = (k + viertel) & 3;
  const long double y = (v & 1) != 0 ? fcos(r) : fsin(r);
  return (v & 2) != 0 ? -y : y;
}
#endif

}  // namespace sinus_detail

inline long double sin_x(long double x) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  return sinus_detail::sin_viertel(x, 0);
#else
  return std::sin(x);
#endif
}

inline long double cos_x(long double x) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  return sinus_detail::sin_viertel(x, 1);
#else
  return std::cos(x);
#endif
}

}  // namespace wb
