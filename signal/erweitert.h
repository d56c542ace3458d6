#pragma once
// A number in the x87 extended format (64-bit mantissa, 15-bit exponent),
// computed with integers. The window's long double is this format, and the
// pictures depend on how its results round: 75·u(t) of the triangle is
// exactly 25.5 in the window at one sample, and a wider type rounds it the
// other way. Where long double is wider (WebAssembly's is IEEE quadruple),
// this type stands in for it and gives the FPU's results bit for bit:
// + - * / and sqrt are rounded once, to nearest even, as the FPU rounds them.
//
// exp, log10, sin and cos are computed with some 100 bits and then rounded:
// the correctly rounded value, which the library's and the FPU's results
// miss by one unit in the last place now and then. No picture depends on that
// last bit (tested over every setting).
//
// Not modelled, because no value of this program comes near them: results
// below the smallest normal number (about 3.4e-4932) become zero instead of
// subnormal; above the largest they become infinite.
//
// Here the arithmetic and the comparisons; the rounding and the packing to
// and from the host's types are in gerade_runden.h, sqrt in erweitert.cpp,
// exp, log10, sin and cos in erweitert_funktionen.cpp.
#include <bit>
#include <cstdint>

#include "signal/gerade_runden.h"

namespace wb {

namespace erweitert_detail {
__extension__ typedef unsigned __int128 u128;
}

class Erweitert {
 public:
  constexpr Erweitert() = default;  // +0: all bytes zero
  constexpr Erweitert(int v) : Erweitert(static_cast<long long>(v)) {}
  constexpr Erweitert(long v) : Erweitert(static_cast<long long>(v)) {}
  constexpr Erweitert(long long v) {
    if (v == 0) return;
    s_ = v < 0 ? 1u : 0u;
    const std::uint64_t u = v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const int z = std::countl_zero(u);
    m_ = u << z;
    e_ = 63 - z;
  }
  // Only constants: a long double that is not one would be computed in the
  // host's own format, which is what this type is here to avoid.
  consteval Erweitert(long double v) : Erweitert(aus_host(v)) {}

  // The value of a host long double, rounded to nearest even (exact when the
  // host's long double is this format).
  static constexpr Erweitert aus_host(long double v) { return erweitert_detail::aus_host(v); }
  // The exact value as a host long double (both x87 and quadruple hold it).
  long double host() const;
  // The exact value of a double.
  static Erweitert aus_double(double v);

  constexpr bool ist_null() const { return m_ == 0; }
  constexpr bool negativ() const { return s_ != 0; }
  constexpr bool endlich() const { return e_ != SONDER; }
  constexpr bool ist_nan() const { return e_ == SONDER && m_ != EINS; }
  // The parts: value = (-1)^vorzeichen · mantisse · 2^(exponent - 63).
  constexpr std::uint64_t mantisse() const { return m_; }
  constexpr int exponent() const { return e_; }

  friend constexpr Erweitert operator-(Erweitert a) {
    a.s_ ^= 1u;
    return a;
  }
  friend constexpr Erweitert operator+(Erweitert a, Erweitert b) { return summe(a, b); }
  friend constexpr Erweitert operator-(Erweitert a, Erweitert b) { return summe(a, -b); }
  friend constexpr Erweitert operator*(Erweitert a, Erweitert b) { return produkt(a, b); }
  friend constexpr Erweitert operator/(Erweitert a, Erweitert b) { return quotient(a, b); }
  constexpr Erweitert& operator+=(Erweitert b) { return *this = *this + b; }
  constexpr Erweitert& operator-=(Erweitert b) { return *this = *this - b; }
  constexpr Erweitert& operator*=(Erweitert b) { return *this = *this * b; }
  constexpr Erweitert& operator/=(Erweitert b) { return *this = *this / b; }

  friend constexpr bool operator==(Erweitert a, Erweitert b) {
    if (a.ist_nan() || b.ist_nan()) return false;
    if (a.m_ == 0 && b.m_ == 0) return true;  // -0 == +0
    return a.m_ == b.m_ && a.e_ == b.e_ && a.s_ == b.s_;
  }
  friend constexpr bool operator<(Erweitert a, Erweitert b) { return vergleich(a, b) < 0; }
  friend constexpr bool operator>(Erweitert a, Erweitert b) { return vergleich(b, a) < 0; }
  friend constexpr bool operator<=(Erweitert a, Erweitert b) { return a < b || a == b; }
  friend constexpr bool operator>=(Erweitert a, Erweitert b) { return b < a || a == b; }

  // Nearest integer, halves to even (lrint in the default rounding mode).
  friend constexpr long lrint(Erweitert a) {
    return static_cast<long>(erweitert_detail::ganz_gerundet(a.teile()));
  }
  friend constexpr Erweitert fabs(Erweitert a) {
    a.s_ = 0;
    return a;
  }
  friend constexpr bool isfinite(Erweitert a) { return a.endlich(); }
  friend constexpr bool isnan(Erweitert a) { return a.ist_nan(); }
  friend Erweitert sqrt(Erweitert a);
  friend Erweitert exp(Erweitert a);
  friend Erweitert log10(Erweitert a);
  friend Erweitert sin(Erweitert a);
  friend Erweitert cos(Erweitert a);

 private:
  static constexpr int SONDER = erweitert_detail::SONDER;
  static constexpr std::uint64_t EINS = erweitert_detail::EINS;

  constexpr Erweitert(std::uint64_t m, int e, std::uint32_t s) : m_(m), e_(e), s_(s) {}
  // From the parts the rounding and packing hand back.
  constexpr Erweitert(erweitert_detail::Teile t) : m_(t.m), e_(t.e), s_(t.s) {}
  constexpr erweitert_detail::Teile teile() const { return {m_, e_, s_}; }
  static constexpr Erweitert unendlich(std::uint32_t s) { return erweitert_detail::unendlich(s); }
  static constexpr Erweitert nan() { return erweitert_detail::nan(); }

  // The product of two 64-bit numbers as 128 bits.
  static constexpr void mal64(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
    const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mitte = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    lo = (mitte << 32) | (p00 & 0xffffffffu);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (mitte >> 32);
  }

  static constexpr Erweitert sonder_summe(Erweitert a, Erweitert b) {
    if (a.ist_nan() || b.ist_nan()) return nan();
    if (!a.endlich() && !b.endlich()) return a.s_ == b.s_ ? a : nan();
    return a.endlich() ? b : a;
  }

  static constexpr Erweitert summe(Erweitert a, Erweitert b) {
    if (a.e_ == SONDER || b.e_ == SONDER || a.m_ == 0 || b.m_ == 0) [[unlikely]] {
      if (a.e_ == SONDER || b.e_ == SONDER) return sonder_summe(a, b);
      if (b.m_ == 0) return a.m_ != 0 || a.s_ == b.s_ ? a : Erweitert{};
      return b;
    }
    // a the larger in magnitude, chosen without a branch.
    const bool tausch = a.e_ < b.e_ || (a.e_ == b.e_ && a.m_ < b.m_);
    const std::uint64_t am = tausch ? b.m_ : a.m_, bm = tausch ? a.m_ : b.m_;
    const int ae = tausch ? b.e_ : a.e_;
    const std::uint32_t as = tausch ? b.s_ : a.s_;
    const int d = ae - (tausch ? a.e_ : b.e_);
    // b's mantissa shifted to a's exponent, what falls off kept as one bit.
    std::uint64_t bhi, blo;
    erweitert_detail::schieben(bm, d, bhi, blo);
    std::uint64_t hi, lo;
    int e = ae;
    if (a.s_ == b.s_) {
      const std::uint64_t h = am + bhi;
      // A carry out of bit 127 (half the time) shifts right by one, by selects.
      const std::uint64_t c = h < am ? 1u : 0u;
      lo = c != 0 ? (blo >> 1) | (h << 63) | (blo & 1) : blo;
      hi = c != 0 ? (h >> 1) | EINS : h;
      e += static_cast<int>(c);
    } else {
      lo = 0 - blo;
      hi = am - bhi - (blo != 0 ? 1u : 0u);
      if (hi == 0 && lo == 0) return {};  // x - x = +0
      // Cancellation: more than one place only when nothing fell off.
      if (hi == 0) [[unlikely]] {
        hi = lo;
        lo = 0;
        e -= 64;
      }
      // Normalize; z may be 0 (the double shift keeps that defined).
      const int z = std::countl_zero(hi);
      hi = (hi << z) | ((lo >> 1) >> (63 - z));
      lo <<= z;
      e -= z;
    }
    return erweitert_detail::runden(as, e, hi, lo);
  }

  static constexpr Erweitert produkt(Erweitert a, Erweitert b) {
    const std::uint32_t s = a.s_ ^ b.s_;
    if (a.e_ == SONDER || b.e_ == SONDER) {
      if (a.ist_nan() || b.ist_nan() || a.m_ == 0 || b.m_ == 0) return nan();
      return unendlich(s);
    }
    if (a.m_ == 0 || b.m_ == 0) return {0, 0, s};
    std::uint64_t hi, lo;
    mal64(a.m_, b.m_, hi, lo);
    // The product lies in [2^126, 2^128): one place to normalize, or none.
    const int n = static_cast<int>(1 - (hi >> 63));
    hi = (hi << n) | ((lo >> 63) & static_cast<std::uint64_t>(n));
    lo <<= n;
    return erweitert_detail::runden(s, a.e_ + b.e_ + 1 - n, hi, lo);
  }

  static constexpr Erweitert quotient(Erweitert a, Erweitert b) {
    const std::uint32_t s = a.s_ ^ b.s_;
    if (a.e_ == SONDER || b.e_ == SONDER) {
      if (a.ist_nan() || b.ist_nan() || a.e_ == b.e_) return nan();
      return a.e_ == SONDER ? unendlich(s) : Erweitert{0, 0, s};
    }
    if (b.m_ == 0) return a.m_ == 0 ? nan() : unendlich(s);
    if (a.m_ == 0) return {0, 0, s};
    // a.m·2^64 / b.m lies in (2^63, 2^65): 64 or 65 bits of quotient. Both
    // mantissas lie in [2^63, 2^64), so a.m < 2·b.m: the 65th bit, then 64
    // bits of a.m - b.m (or a.m) over b.m.
    const bool oben = a.m_ >= b.m_;
    std::uint64_t r;
    const std::uint64_t q = teilen(oben ? a.m_ - b.m_ : a.m_, b.m_, r);
    std::uint64_t hi, lo;
    int e;
    if (oben) {
      hi = (q >> 1) | EINS;
      lo = (q << 63) | (r != 0 ? 1u : 0u);
      e = a.e_ - b.e_;
    } else {
      // One more bit from the remainder: 2r against the divisor.
      hi = q;
      const bool halb = r >= b.m_ - r;
      lo = (halb ? EINS : 0u) | (r != 0 && r != b.m_ - r ? 1u : 0u);
      e = a.e_ - b.e_ - 1;
    }
    return erweitert_detail::runden(s, e, hi, lo);
  }

  // u·2^64 / v for u < v and v >= 2^63: the quotient (64 bits) and the
  // remainder r, by two steps of 32-bit digits (Knuth's algorithm D, after
  // Hacker's Delight's divlu), each one 64-bit division: in WebAssembly a
  // 128-bit division is a slow library call, a 64-bit one an instruction.
  static constexpr std::uint64_t teilen(std::uint64_t u, std::uint64_t v, std::uint64_t& r) {
    constexpr std::uint64_t B = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = v >> 32, vn0 = v & 0xffffffffu;
    std::uint64_t q1 = u / vn1, rhat = u - q1 * vn1;
    while (q1 >= B || q1 * vn0 > (rhat << 32)) {
      --q1;
      rhat += vn1;
      if (rhat >= B) break;
    }
    const std::uint64_t u21 = (u << 32) - q1 * v;  // modulo 2^64: the true value is below v
    std::uint64_t q0 = u21 / vn1;
    rhat = u21 - q0 * vn1;
    while (q0 >= B || q0 * vn0 > (rhat << 32)) {
      --q0;
      rhat += vn1;
      if (rhat >= B) break;
    }
    r = (u21 << 32) - q0 * v;
    return (q1 << 32) | q0;
  }

  // <0, 0 or >0 as a < b, a == b (or unordered), a > b.
  static constexpr int vergleich(Erweitert a, Erweitert b) {
    if (a.ist_nan() || b.ist_nan()) return 0;
    if (a.m_ == 0 && b.m_ == 0) return 0;
    if (a.s_ != b.s_) return a.s_ != 0 ? -1 : 1;
    // Same sign: compare magnitudes (zero below everything).
    int betrag;
    if (a.m_ == 0) {
      betrag = -1;
    } else if (b.m_ == 0) {
      betrag = 1;
    } else if (a.e_ != b.e_) {
      betrag = a.e_ < b.e_ ? -1 : 1;
    } else {
      betrag = a.m_ < b.m_ ? -1 : a.m_ > b.m_ ? 1 : 0;
    }
    return a.s_ != 0 ? -betrag : betrag;
  }

  std::uint64_t m_ = 0;  // mantissa, leading one at bit 63; 0 for zero
  std::int32_t e_ = 0;   // value = m_ · 2^(e_ - 63)
  std::uint32_t s_ = 0;  // 1: negative
};

}  // namespace wb
