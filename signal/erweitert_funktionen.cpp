// exp, log10, sin and cos of Erweitert: evaluated in double-double
// (doppeldouble.h), some 106 bits, and rounded once at the end, which gives
// the correctly rounded value (see erweitert.h). A file of their own: unlike
// + - * / and sqrt, which are exact integer arithmetic, these are series,
// tables and argument reductions in doubles.
//
// exp, sin and cos first try a shorter series (fewer terms in double-double,
// good to some 72 bits) and keep its result where every value within that
// error rounds to the same extended value; only about one argument in fifty
// lies so close to a rounding step that the full series decides.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "signal/doppeldouble.h"
#include "signal/erweitert.h"

namespace wb {

namespace {

using dd::DD;
using dd::Faktor;
using dd::geteilt;
using dd::kehrwert;
using dd::mal;
using dd::neg;
using dd::plus;
using dd::plus_reihe;
using dd::schnelle_summe;
using dd::zwei_produkt;
using dd::zwei_summe;

double zwei_hoch(int k) {  // k in [-1022, 1023]
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// pi/2, ln 2 and 1/ln 10 in three doubles each (some 160 bits).
constexpr double PI2[3] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, -0x1.f1976b7ed8fbcp-110};
constexpr double LN2[3] = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56, 0x1.7b57a079a1934p-111};
constexpr DD EINS_DURCH_LN10 = {0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};
constexpr double ZWEI_DURCH_PI = 0x1.45f306dc9c883p-1;

// The exact value as a double-double (values this program passes to its
// functions lie well inside the range of double).
DD zu_dd(Erweitert x) {
  const std::uint64_t m = x.mantisse();
  const int e = x.exponent();
  double hi = static_cast<double>(m >> 11) * zwei_hoch(e - 52);
  double lo = static_cast<double>(m & 0x7ff) * zwei_hoch(e - 63);
  if (x.negativ()) {
    hi = -hi;
    lo = -lo;
  }
  return schnelle_summe(hi, lo);
}

// The nearest extended value of hi + lo: both exact, summed with one rounding.
Erweitert gerundet(DD a) { return Erweitert::aus_double(a.hi) + Erweitert::aus_double(a.lo); }

// The same where hi + lo lies within fehler·|hi| of the true value: kept when
// no rounding step of the extended format (halfway between two neighbours)
// lies that close to hi + lo, so that the true value rounds alike; else false.
bool sicher_gerundet(DD a, double fehler, Erweitert& e) {
  e = gerundet(a);
  if (e.ist_null() || !e.endlich() || e.exponent() < -900 || e.exponent() > 900) return false;
  // hi + lo - e, some 2^-100 of e off: e's leading 53 bits lie within a
  // unit of hi's last place, so that difference is exact.
  const DD ed = zu_dd(e);
  const double rest = (a.hi - ed.hi) + (a.lo - ed.lo);
  // Half a unit in e's last place; below a power of two the step down lies
  // at a quarter, as the unit below is half as large.
  const bool unten_kleiner = e.mantisse() == (std::uint64_t{1} << 63) && (rest < 0) != e.negativ();
  const double halb = zwei_hoch(e.exponent() - (unten_kleiner ? 65 : 64));
  return std::fabs(rest) + fehler * std::fabs(a.hi) + zwei_hoch(-1000) < halb;
}

// The error of the shorter series below, relative to the result: the
// rounding of their terms in double leaves below 2^-71, what they leave off
// below 2^-80, the double-double steps some 2^-100.
constexpr double SCHNELL_FEHLER = 0x1p-70;

// x - k·c for a small integer k and a constant c in three doubles, with the
// cancellation kept exact: near a multiple of c the result is far smaller
// than x (the two leading products are exact).
DD ohne_vielfaches(DD x, double k, double c0, double c1, double c2) {
  const DD a = zwei_produkt(k, c0);
  const DD b = zwei_produkt(k, c1);
  DD r = zwei_summe(x.hi, -a.hi);
  for (const double t : {x.lo, -a.lo, -b.hi, -b.lo, -k * c2}) r = plus(r, t);
  return r;
}

// Taylor coefficients 1/n!: the leading ones in double-double, the tail,
// which adds less than 2^-54 of the result, in double.
struct Koeffizienten {
  DD kw[16];        // 1/n! for n < 16
  double rest[32];  // 1/n! for n < 32
  Koeffizienten() {
    double f = 1.0;
    for (int n = 0; n < 32; ++n) {
      if (n > 0) f *= n;
      if (n < 16) kw[n] = kehrwert(f);  // n! exact in double up to 18!
      rest[n] = 1.0 / f;
    }
  }
};
const Koeffizienten& koeff() {
  static const Koeffizienten k;
  return k;
}

// sin r and cos r for |r| <= pi/4 (a little more is fine).
DD sin_kern(DD r) {
  const Koeffizienten& k = koeff();
  const DD x2 = mal(r, r);
  const Faktor f(x2);
  // r·(1 - x2/3! + x2^2/5! - ...): x2^n/(2n+1)! for n >= 8 in double.
  double t = 0.0;
  for (int n = 14; n >= 8; --n) t = t * x2.hi + ((n & 1) != 0 ? -k.rest[2 * n + 1] : k.rest[2 * n + 1]);
  DD p{t, 0.0};
  for (int n = 7; n >= 0; --n) {
    const DD c = (n & 1) != 0 ? neg(k.kw[2 * n + 1]) : k.kw[2 * n + 1];
    p = plus_reihe(mal(p, f), c);
  }
  return mal(p, r);
}
DD cos_kern(DD r) {
  const Koeffizienten& k = koeff();
  const DD x2 = mal(r, r);
  const Faktor f(x2);
  double t = 0.0;
  for (int n = 14; n >= 8; --n) t = t * x2.hi + ((n & 1) != 0 ? -k.rest[2 * n] : k.rest[2 * n]);
  DD p{t, 0.0};
  for (int n = 7; n >= 0; --n) {
    const DD c = (n & 1) != 0 ? neg(k.kw[2 * n]) : k.kw[2 * n];
    p = plus_reihe(mal(p, f), c);
  }
  return p;
}

// The shorter series for |r| <= pi/4 (a little more is fine): sin to the
// term in r^21, cos to r^22, the terms below some 2^-19 of the result in
// double (r^9/9! and x2^5/10! on). Each double term is within 2^-50 of
// itself, their sum below 2^-18 of the result; what the series leaves off is
// below 2^-77.
DD sin_kern_schnell(DD r) {
  const Koeffizienten& k = koeff();
  const DD x2 = mal(r, r);
  const Faktor f(x2);
  double t = 0.0;
  for (int n = 10; n >= 4; --n) t = t * x2.hi + ((n & 1) != 0 ? -k.rest[2 * n + 1] : k.rest[2 * n + 1]);
  DD p{t, 0.0};
  for (int n = 3; n >= 0; --n) {
    const DD c = (n & 1) != 0 ? neg(k.kw[2 * n + 1]) : k.kw[2 * n + 1];
    p = plus_reihe(mal(p, f), c);
  }
  return mal(p, r);
}
DD cos_kern_schnell(DD r) {
  const Koeffizienten& k = koeff();
  const DD x2 = mal(r, r);
  const Faktor f(x2);
  double t = 0.0;
  for (int n = 11; n >= 5; --n) t = t * x2.hi + ((n & 1) != 0 ? -k.rest[2 * n] : k.rest[2 * n]);
  DD p{t, 0.0};
  for (int n = 4; n >= 0; --n) {
    const DD c = (n & 1) != 0 ? neg(k.kw[2 * n]) : k.kw[2 * n];
    p = plus_reihe(mal(p, f), c);
  }
  return p;
}

// sin(x + viertel·pi/2), rounded once.
Erweitert sin_viertel(Erweitert x, int viertel) {
  if (!x.endlich()) return x - x;  // NaN
  if (x.ist_null()) return viertel == 0 ? x : Erweitert(1);
  const DD xd = zu_dd(x);
  const double k = std::nearbyint(xd.hi * ZWEI_DURCH_PI);
  const DD r = k == 0.0 ? xd : ohne_vielfaches(xd, k, PI2[0], PI2[1], PI2[2]);
  const int v = static_cast<int>((static_cast<long long>(k) + viertel) & 3);
  const bool minus = (v & 2) != 0;
  DD y = (v & 1) != 0 ? cos_kern_schnell(r) : sin_kern_schnell(r);
  Erweitert e;
  if (sicher_gerundet(minus ? neg(y) : y, SCHNELL_FEHLER, e)) return e;
  y = (v & 1) != 0 ? cos_kern(r) : sin_kern(r);
  return gerundet(minus ? neg(y) : y);
}

// exp(r) - 1 for |r| <= ln2/128: 1..r^5 in double-double, the rest in
// double; the shorter series to r^9 with r^3/3! on (below 2^-25) in double.
DD expm1_kern(DD r, bool schnell = false) {
  const Koeffizienten& k = koeff();
  const int doppelt_bis = schnell ? 2 : 5;
  double t = 0.0;
  for (int n = schnell ? 9 : 12; n > doppelt_bis; --n) t = t * r.hi + k.rest[n];
  DD p{t, 0.0};
  const Faktor f(r);
  for (int n = doppelt_bis; n >= 1; --n) p = plus_reihe(mal(p, f), k.kw[n]);
  return mal(p, f);
}

// 2^(j/64), j = 0..63, from the plain series once.
struct Zweierpotenzen {
  DD t[64];
  Zweierpotenzen() {
    const Koeffizienten& k = koeff();
    for (int j = 0; j < 64; ++j) {
      // j·ln2/64 <= 0.69: the series to n = 31 reaches 2^-110.
      const DD x = mal(plus(plus(DD{LN2[0], 0.0}, LN2[1]), LN2[2]), j / 64.0);
      DD p{k.rest[31], 0.0};
      for (int n = 30; n >= 16; --n) p = plus(mal(p, x), k.rest[n]);
      for (int n = 15; n >= 0; --n) p = plus(mal(p, x), k.kw[n]);
      t[j] = p;
    }
  }
};
const Zweierpotenzen& zweierpotenzen() {
  static const Zweierpotenzen z;
  return z;
}

// exp of a double-double: x = (64·q + j)·ln2/64 + r.
DD exp_dd(DD x, int& zweier, bool schnell = false) {
  const double kd = std::nearbyint(x.hi * (64.0 / LN2[0]));
  const long long k = static_cast<long long>(kd);
  const DD r = ohne_vielfaches(x, kd, LN2[0] / 64.0, LN2[1] / 64.0, LN2[2] / 64.0);
  const int j = static_cast<int>(k & 63);
  zweier = static_cast<int>((k - j) / 64);
  const DD t = zweierpotenzen().t[j];
  return plus(t, mal(t, expm1_kern(r, schnell)));
}

// ln(1 + j/64), j = -16..32, once: one Newton step from the double log,
// L + c·exp(-L) - 1, leaves an error of the order of 2^-106 of the result.
struct Logarithmen {
  DD t[49];
  Logarithmen() {
    t[16] = {0.0, 0.0};
    for (int j = -16; j <= 32; ++j) {
      if (j == 0) continue;
      const double c = 1.0 + j / 64.0;
      const double L = std::log(c);
      int zweier = 0;
      DD g = exp_dd(DD{-L, 0.0}, zweier);
      g.hi *= zwei_hoch(zweier);
      g.lo *= zwei_hoch(zweier);
      t[j + 16] = plus(plus(mal(g, c), -1.0), L);
    }
  }
};
const Logarithmen& logarithmen() {
  static const Logarithmen l;
  return l;
}

// ln f for f in [0.75, 1.5]: ln c + 2·atanh((f - c)/(f + c)) with c the
// nearest 1 + j/64, so the series sees |s| <= 1/200 and keeps its relative
// precision next to f = 1, where ln f is tiny.
DD ln_nahe_eins(DD f) {
  const double j = std::nearbyint((f.hi - 1.0) * 64.0);
  const double c = 1.0 + j / 64.0;
  const DD s = geteilt(plus(f, -c), plus(f, c));
  const DD s2 = mal(s, s);
  // 1 + s2/3 + s2^2/5 + ...: from s2^3/7 on in double.
  double t = 0.0;
  for (int n = 7; n >= 3; --n) t = t * s2.hi + 1.0 / (2 * n + 1);
  DD p{t, 0.0};
  p = plus(mal(p, s2), kehrwert(5));
  p = plus(mal(p, s2), kehrwert(3));
  p = plus(mal(p, s2), 1.0);
  const DD atanh2 = mal(mal(s, p), 2.0);
  return plus(logarithmen().t[static_cast<int>(j) + 16], atanh2);
}

Erweitert mal_zweier(Erweitert a, int zweier) {
  // Exact scaling by a power of two, in steps that doubles can hold.
  while (zweier > 1000) {
    a = a * Erweitert::aus_double(zwei_hoch(1000));
    zweier -= 1000;
  }
  while (zweier < -1000) {
    a = a * Erweitert::aus_double(zwei_hoch(-1000));
    zweier += 1000;
  }
  return a * Erweitert::aus_double(zwei_hoch(zweier));
}

}  // namespace

Erweitert exp(Erweitert a) {
  if (a.ist_nan()) return a;
  if (!a.endlich()) return a.s_ != 0 ? Erweitert{} : a;
  if (a.m_ == 0) return Erweitert(1);
  // Beyond the format's range either way (|a| > 11357).
  if (a.e_ > 13) return a.s_ != 0 ? Erweitert{} : Erweitert::unendlich(0);
  int zweier = 0;
  const DD x = zu_dd(a);
  // The power of two scales exactly: the rounding is decided before it.
  Erweitert e;
  if (sicher_gerundet(exp_dd(x, zweier, true), SCHNELL_FEHLER, e)) return mal_zweier(e, zweier);
  return mal_zweier(gerundet(exp_dd(x, zweier)), zweier);
}

Erweitert log10(Erweitert a) {
  if (a.ist_nan()) return a;
  if (a.m_ == 0) return -Erweitert::unendlich(0);
  if (a.s_ != 0) return Erweitert::nan();
  if (!a.endlich()) return a;
  // a = f·2^E with f in [0.75, 1.5): no cancellation between the two logs.
  int E = a.e_;
  Erweitert f{a.m_, 0, 0};
  if (a.m_ >= 0xc000000000000000u) {
    f.e_ = -1;
    ++E;
  }
  DD ln = ln_nahe_eins(zu_dd(f));
  if (E != 0) {
    const double ed = E;
    DD eln2 = zwei_produkt(ed, LN2[0]);
    eln2 = plus(eln2, zwei_produkt(ed, LN2[1]));
    eln2 = plus(eln2, ed * LN2[2]);
    ln = plus(eln2, ln);
  }
  return gerundet(mal(ln, EINS_DURCH_LN10));
}

Erweitert sin(Erweitert a) { return sin_viertel(a, 0); }
Erweitert cos(Erweitert a) { return sin_viertel(a, 1); }

}  // namespace wb
