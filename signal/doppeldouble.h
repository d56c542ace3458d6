#pragma once
// Double-double arithmetic: a value as the unevaluated sum hi + lo of two
// doubles, some 106 bits, from the error-free sum and product of doubles.
// Erweitert's exp, log10, sin and cos are evaluated in it and rounded once at
// the end (erweitert_funktionen.cpp). All inline: the series call these in
// their inner loops, where a call per operation would cost more than the
// operation itself.

namespace wb::dd {

// hi + lo with |lo| at most half a unit of hi.
struct DD {
  double hi, lo;
};

inline DD zwei_summe(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}
inline DD schnelle_summe(double a, double b) {  // |a| >= |b|
  const double s = a + b;
  return {s, b - (s - a)};
}
// Dekker: WebAssembly has no fused multiply-add.
inline void teilen(double a, double& h, double& l) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  h = t - (t - a);
  l = a - h;
}
inline DD zwei_produkt(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  teilen(a, ah, al);
  teilen(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
inline DD plus(DD a, DD b) {
  DD s = zwei_summe(a.hi, b.hi);
  const DD t = zwei_summe(a.lo, b.lo);
  s.lo += t.hi;
  s = schnelle_summe(s.hi, s.lo);
  s.lo += t.lo;
  return schnelle_summe(s.hi, s.lo);
}
inline DD plus(DD a, double b) {
  DD s = zwei_summe(a.hi, b);
  s.lo += a.lo;
  return schnelle_summe(s.hi, s.lo);
}
inline DD mal(DD a, DD b) {
  DD p = zwei_produkt(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return schnelle_summe(p.hi, p.lo);
}
inline DD mal(DD a, double b) {
  DD p = zwei_produkt(a.hi, b);
  p.lo += a.lo * b;
  return schnelle_summe(p.hi, p.lo);
}
inline DD neg(DD a) { return {-a.hi, -a.lo}; }

// For the series: a factor split once for all its products, and the sum
// without the second correction (exact enough where the terms do not cancel,
// as in these series, whose terms fall off by a factor of three or more).
struct Faktor {
  double hi, lo, hh, hl;
  explicit Faktor(DD x) : hi(x.hi), lo(x.lo) { teilen(x.hi, hh, hl); }
};
inline DD mal(DD a, const Faktor& f) {
  double ah, al;
  teilen(a.hi, ah, al);
  const double p = a.hi * f.hi;
  const double fehler = ((ah * f.hh - p) + ah * f.hl + al * f.hh) + al * f.hl;
  return schnelle_summe(p, fehler + (a.hi * f.lo + a.lo * f.hi));
}
inline DD plus_reihe(DD a, DD b) {
  DD s = zwei_summe(a.hi, b.hi);
  s.lo += a.lo + b.lo;
  return schnelle_summe(s.hi, s.lo);
}

// 1/f to some 106 bits, f an integer below 2^53.
inline DD kehrwert(double f) {
  const double q = 1.0 / f;
  const DD p = zwei_produkt(q, f);
  return {q, ((1.0 - p.hi) - p.lo) / f};
}

// a / b, three quotient digits.
inline DD geteilt(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  DD r = plus(a, neg(mal(b, q1)));
  const double q2 = r.hi / b.hi;
  r = plus(r, neg(mal(b, q2)));
  const double q3 = r.hi / b.hi;
  return plus(schnelle_summe(q1, q2), q3);
}

}  // namespace wb::dd
