#pragma once
// The x87 extended format's rounding rule, to nearest with ties to even, on
// the format's parts: a wide mantissa to 64 bits (with the shift that keeps
// what falls off as a sticky bit), a value to an integer, and the host's long
// double and double packed into the parts and back. Apart from the arithmetic
// (erweitert.h), which computes exact wide mantissas and hands them here.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace wb::erweitert_detail {

inline constexpr int E_MIN = -16382;
inline constexpr int E_MAX = 16383;
inline constexpr int SONDER = 0x7fffffff;  // exponent of infinity and NaN
inline constexpr std::uint64_t EINS = std::uint64_t{1} << 63;

// A value as (-1)^s · m · 2^(e - 63), the leading one of m at bit 63; m is 0
// for zero, e is SONDER for infinity (m = EINS) and NaN.
struct Teile {
  std::uint64_t m;
  std::int32_t e;
  std::uint32_t s;
};

constexpr Teile unendlich(std::uint32_t s) { return {EINS, SONDER, s}; }
constexpr Teile nan() { return {EINS | (EINS >> 1), SONDER, 0}; }

// Rounds the mantissa hi:lo (bit 127 set; bits below the guard bit only
// tell whether anything is left) of the value hi:lo · 2^(e - 127).
constexpr Teile runden(std::uint32_t s, int e, std::uint64_t hi, std::uint64_t lo) {
  // Up when above half, or at half with an odd last bit; without a branch
  // on the (unpredictable) guard bit.
  const std::uint64_t auf = (lo >> 63) & (((lo << 1) != 0 ? 1u : 0u) | (hi & 1));
  hi += auf;
  if (hi == 0) [[unlikely]] {
    hi = EINS;
    ++e;
  }
  if (e > E_MAX || e < E_MIN) [[unlikely]]
    return e > E_MAX ? unendlich(s) : Teile{0, 0, s};
  return {hi, e, s};
}

// m shifted right by d places, with 64 places below its last one:
// hi:lo = m · 2^(64 - d). What falls off below lo is kept as one bit, set in
// lo's last place when anything nonzero fell off (the sticky bit): below the
// guard bit, runden only asks whether anything is left.
constexpr void schieben(std::uint64_t m, int d, std::uint64_t& hi, std::uint64_t& lo) {
  if (d < 64) [[likely]] {
    hi = m >> d;
    lo = d == 0 ? 0 : m << (64 - d);
  } else if (d < 128) {
    hi = 0;
    lo = d == 64 ? m : (m >> (d - 64)) | ((m << (128 - d)) != 0 ? 1u : 0u);
  } else {
    hi = 0;
    lo = 1;
  }
}

// Nearest integer, halves to even (lrint in the default rounding mode).
constexpr long long ganz_gerundet(Teile a) {
  if (a.m == 0 || a.e < -1) return 0;
  std::uint64_t n;
  if (a.e == -1) {
    n = (a.m << 1) != 0 ? 1 : 0;  // in [0.5, 1): 0.5 goes to 0
  } else if (a.e >= 63) {
    return INT64_MIN;  // out of range: the FPU's "integer indefinite"
  } else {
    const int sh = 63 - a.e;
    n = a.m >> sh;
    const std::uint64_t rest = sh == 0 ? 0 : a.m << (64 - sh);
    if ((rest >> 63) != 0 && ((rest << 1) != 0 || (n & 1) != 0)) ++n;
  }
  const long long v = static_cast<long long>(n);
  return a.s != 0 ? -v : v;
}

// The value of a host long double, rounded to nearest even (exact when the
// host's long double is this format).
constexpr Teile aus_host(long double v) {
  if (v != v) return nan();
  // -0: the sign bit, where it can be read (no constant here is -0).
  const std::uint32_t s = v < 0 || (!std::is_constant_evaluated() && std::signbit(v)) ? 1u : 0u;
  if (s != 0) v = -v;
  if (v == 0) return {0, 0, s};
  if (v > LDBL_MAX) return unendlich(s);
  // Scale by powers of two (exact) into [2^63, 2^64).
  int e = 63;
  constexpr long double ZWEI64 = 18446744073709551616.0L;
  while (v >= ZWEI64 * ZWEI64) {
    v /= ZWEI64;
    e += 64;
  }
  while (v < 1.0L) {
    v *= ZWEI64;
    e -= 64;
  }
  while (v >= ZWEI64) {
    v /= 2;
    ++e;
  }
  while (v < ZWEI64 / 2) {
    v *= 2;
    --e;
  }
  std::uint64_t m = static_cast<std::uint64_t>(v);
  const long double rest = v - static_cast<long double>(m);  // exact
  if (rest > 0.5L || (rest == 0.5L && (m & 1) != 0)) {
    if (++m == 0) {
      m = EINS;
      ++e;
    }
  }
  if (e > E_MAX) return unendlich(s);
  if (e < E_MIN) return {0, 0, s};
  return {m, e, s};
}

// The exact value as a host long double (both x87 and quadruple hold it).
inline long double host(Teile a) {
  if (a.e == SONDER) {
    const long double u = a.m == EINS ? HUGE_VALL : NAN;
    return a.s != 0 ? -u : u;
  }
  const long double v = std::ldexp(static_cast<long double>(a.m), a.e - 63);
  return a.s != 0 ? -v : v;
}

// The exact value of a double (every double is one of this format).
inline Teile aus_double(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint32_t s = static_cast<std::uint32_t>(bits >> 63);
  const int be = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (be == 0x7ff) return m == 0 ? unendlich(s) : nan();
  int e;
  if (be == 0) {
    if (m == 0) return {0, 0, s};
    const int z = std::countl_zero(m);
    m <<= z;
    e = -1022 - (z - 11);
  } else {
    m = (m | (std::uint64_t{1} << 52)) << 11;
    e = be - 1023;
  }
  return {m, e, s};
}

}  // namespace wb::erweitert_detail
