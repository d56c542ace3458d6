#pragma once
// A value of the extended computation estimated in double: the double v and a
// bound f on how far the value that the extended format computes by the same
// steps lies from it, |x - v| <= f. Each operation carries the bound on: what
// the operands' bounds allow, plus the rounding of the result once in double
// (at most 2^-53 of it) and once in the extended format (2^-64). Where long
// double is the integer extended format (the browser), a spectrum is computed
// so, some fifty times faster, and the exact format is used only where a pixel
// depends on what the bound leaves open (signal/betragsspektrum.cpp).
//
// The bounds are computed in double as well; each is a sum of a few terms,
// whose own rounding (a few parts in 2^53 per step) the factor R covers many
// times over, so the bound stays a bound over the longest chain here (the
// 4096-point transform: some ten thousand steps deep). Values are far from the
// range's ends: no overflow, and an absolute 2^-1000 covers any subnormal.
//
// No comparisons: a decision on an estimate is the caller's, with its bound.
#include <cmath>

namespace wb {

class Schaetzung {
 public:
  double v = 0.0;  // the estimate
  double f = 0.0;  // the bound: |extended value - v| <= f

  constexpr Schaetzung() = default;
  constexpr Schaetzung(double wert, double schranke) : v(wert), f(schranke) {}
  // Integers as the computation uses them: exact in both formats.
  constexpr Schaetzung(int i) : v(i) {}
  // A constant of the computation: its double, and the distance of its
  // extended value (the constant rounded to 64 bits) from that double.
  constexpr Schaetzung(long double c) : v(static_cast<double>(c)) {
    const long double d = c - static_cast<long double>(v);
    f = static_cast<double>(((d < 0 ? -d : d) + (c < 0 ? -c : c) * E) * R);
  }

  // Rounding of a result: once to double, once to the extended format, with
  // room for the result's own distance from the exact one.
  static constexpr double U = 0x1p-53;
  static constexpr double E = 0x1p-64;
  static constexpr double C = 0x1p-52;  // >= (U + E)(1 + 2U)
  // Covers the rounding of the bounds' own sums and products.
  static constexpr double R = 1.0 + 0x1p-40;
  static constexpr double WINZIG = 0x1p-1000;

  friend constexpr Schaetzung operator-(Schaetzung a) { return {-a.v, a.f}; }
  friend Schaetzung operator+(Schaetzung a, Schaetzung b) {
    const double r = a.v + b.v;
    return {r, (a.f + b.f + C * std::fabs(r) + WINZIG) * R};
  }
  friend Schaetzung operator-(Schaetzung a, Schaetzung b) { return a + -b; }
  friend Schaetzung operator*(Schaetzung a, Schaetzung b) {
    const double r = a.v * b.v;
    return {r, (std::fabs(a.v) * b.f + (std::fabs(b.v) + b.f) * a.f + C * std::fabs(r) + WINZIG) * R};
  }
  // The divisor's bound must leave it away from zero; else the bound is
  // infinite (no decision rests on it).
  friend Schaetzung operator/(Schaetzung a, Schaetzung b) {
    const double r = a.v / b.v;
    const double unten = std::fabs(b.v) - b.f;
    if (!(unten > 0.5 * std::fabs(b.v))) return {r, INFINITY};
    return {r, ((a.f + std::fabs(r) * b.f) / unten + C * std::fabs(r) + WINZIG) * R};
  }
  Schaetzung& operator+=(Schaetzung b) { return *this = *this + b; }
  Schaetzung& operator-=(Schaetzung b) { return *this = *this - b; }
  Schaetzung& operator*=(Schaetzung b) { return *this = *this * b; }

  friend Schaetzung fabs(Schaetzung a) { return {std::fabs(a.v), a.f}; }
  // Of a value >= 0 (in both formats): sqrt moves a value by at most
  // f / sqrt(v), and by at most sqrt(f) whatever v is.
  friend Schaetzung sqrt(Schaetzung a) {
    const double r = std::sqrt(a.v);
    const double wurzel = std::sqrt(a.f);
    const double weg = r > 0 && a.f / r < wurzel ? a.f / r : wurzel;
    return {r, (weg + C * std::fabs(r) + WINZIG) * R};
  }
  // cos and sin move a value by at most the argument's bound; the library's
  // own result is allowed four units in its last place, the extended one is
  // correctly rounded.
  friend Schaetzung cos(Schaetzung a) { return bibliothek(std::cos(a.v), a.f); }
  friend Schaetzung sin(Schaetzung a) { return bibliothek(std::sin(a.v), a.f); }
  // Of a value > 0: log10 moves it by at most f / (ln 10 · (v - f)).
  friend Schaetzung log10(Schaetzung a) {
    const double unten = a.v - a.f;
    const double r = std::log10(a.v);
    if (!(unten > 0.5 * a.v)) return {r, INFINITY};
    return {r, (a.f / (2.3 * unten) + 0x1p-60 + (4 * U + E) * std::fabs(r) + WINZIG) * R};
  }

 private:
  static Schaetzung bibliothek(double r, double weg) {
    return {r, (weg + (4 * U + E) * std::fabs(r) + WINZIG) * R};
  }
};

// The larger of a value and a floor, the floor where it is larger (the dB
// scale's -80 dB): the bound of the larger is at most the larger bound.
inline Schaetzung mindestens(Schaetzung c, Schaetzung boden) {
  return {boden.v > c.v ? boden.v : c.v, c.f > boden.f ? c.f : boden.f};
}

}  // namespace wb
