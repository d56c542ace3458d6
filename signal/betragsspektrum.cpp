#include "signal/betragsspektrum.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "signal/fft.h"

#ifdef WELLENBILD_REELL_ERWEITERT
#include <cstdint>

#include "signal/betragshoehe.h"
#include "signal/schaetzung.h"
#endif

namespace wb {

namespace {

// +0.0 is all zero bytes: one plain 16-byte store instead of an 80-bit one,
// which costs several cycles.
inline void null_setzen(reell& x) { std::memset(static_cast<void*>(&x), 0, sizeof x); }

// Magnitudes over 1..bis into re, zeros into im; returns the largest. The
// start value lies below every magnitude, so the first one always wins.
reell Betraege(Spektrum& re, Spektrum& im, int bis) {
  reell max = MINUS_1E500;
  for (int k = 1; k <= bis; ++k) {
    const reell r = re[k], i = im[k];
    const reell m = sqrt(r * r + i * i);
    re[k] = m;
    null_setzen(im[k]);
    if (m > max) max = m;
  }
  return max;
}

reell exakt(int m, Spektrum& re, Spektrum& im, int bis) {
  FFT(m, re, im);
  return Betraege(re, im, bis);
}

bool nur_genau = false;

}  // namespace

Genaue_betraege::Genaue_betraege() : vorher_(nur_genau) { nur_genau = true; }
Genaue_betraege::~Genaue_betraege() { nur_genau = vorher_; }

#ifdef WELLENBILD_REELL_ERWEITERT

namespace {

// The larger of two values (std::fmax is a library call on some platforms). A
// NaN among the values is caught where the heights are checked.
inline double groesser(double a, double b) { return a > b ? a : b; }

// An extended value as a double (its leading 53 bits) and the exact rest.
Schaetzung geschaetzt(Erweitert x) {
  if (x.ist_null()) return {};
  if (!x.endlich()) return {0.0, INFINITY};
  const std::uint64_t m = x.mantisse();
  const double v = std::ldexp(static_cast<double>(m >> 11), x.exponent() - 52);
  return {x.negativ() ? -v : v, std::ldexp(static_cast<double>(m & 0x7ff), x.exponent() - 63)};
}

// A complex product y·u as the FFT forms it, (yr ur - yi ui, yr ui + yi ur),
// each part within
//   (|yr| + |yi|)·(fu + 2.02·C·(|ur| + |ui|)) + fy·(|ur| + |ui| + 2·fu)
// of the extended format's: the operands' bounds through the products, and
// three roundings in either format of terms no larger than
// (|yr| + |yi|)(|ur| + |ui|). Here the two factors of that sum, for a given u.
struct Drehung {
  double fuer_y_betrag, fuer_fy;
  Drehung(double ur, double ui, double fu) {
    const double su = std::fabs(ur) + std::fabs(ui);
    fuer_y_betrag = fu + 2.02 * Schaetzung::C * su;
    fuer_fy = su + 2 * fu;
  }
  double schranke(double yr, double yi, double fy) const {
    return ((std::fabs(yr) + std::fabs(yi)) * fuer_y_betrag + fy * fuer_fy) * Schaetzung::R;
  }
};

// Whether the pixel row of a height is sure: rounded to the nearest integer
// (halves to even), every value within the bound gives the same row.
bool sicher(Schaetzung h) {
  if (!(h.f < 0.125) || !std::isfinite(h.v)) return false;
  const double rest = h.v - std::floor(h.v);  // exact
  return std::fabs(rest - 0.5) > 2 * h.f;
}

}  // namespace

// The steps of FFT (fft.cpp) on the estimates: the sum or difference x ± t
// moves by the bounds of x and t and its own rounding.
void FFT_geschaetzt(int m, const Spektrum& re, const Spektrum& im, Schaetzspektrum& s) {
  const Schaetzung pi = 3.14159265358979323846264338327950288L;
  const int n = 1 << m;
  const int h = n / 2;
  for (int k = 1; k <= n; ++k) {
    const Schaetzung r = geschaetzt(re[k]), i = geschaetzt(im[k]);
    s.re[k] = r.v;
    s.im[k] = i.v;
    s.f[k] = groesser(r.f, i.f);
  }
  int r = 1;
  for (int i = 1; i <= n - 1; ++i) {
    if (i < r) {
      std::swap(s.re[i], s.re[r]);
      std::swap(s.im[i], s.im[r]);
      std::swap(s.f[i], s.f[r]);
    }
    int b = h;
    while (b < r) {
      r -= b;
      b /= 2;
    }
    r += b;
  }
  constexpr double C = Schaetzung::C, R = Schaetzung::R;
  for (int l = 1; l <= m; ++l) {
    const int le = 1 << l;
    const int le1 = le / 2;
    const Schaetzung swr = cos(pi / Schaetzung(le1));
    const Schaetzung swi = -sin(pi / Schaetzung(le1));
    const double wr = swr.v, wi = swi.v, fw = groesser(swr.f, swi.f);
    double ur = 1.0, ui = 0.0, fu = 0.0;
    for (int p = 1; p <= le1; ++p) {
      const Drehung d(ur, ui, fu);
      for (int i = p; i <= n; i += le) {
        const int q = i + le1;
        const double xr = s.re[i], xi = s.im[i], yr = s.re[q], yi = s.im[q];
        const double tr = yr * ur - yi * ui;
        const double ti = yr * ui + yi * ur;
        const double ft = d.schranke(yr, yi, s.f[q]);
        const double fx = s.f[i];
        s.re[q] = xr - tr;
        s.im[q] = xi - ti;
        s.re[i] = xr + tr;
        s.im[i] = xi + ti;
        s.f[q] = (fx + ft + C * groesser(std::fabs(s.re[q]), std::fabs(s.im[q]))) * R;
        s.f[i] = (fx + ft + C * groesser(std::fabs(s.re[i]), std::fabs(s.im[i]))) * R;
      }
      // The rotation u·w is such a product too.
      const double ur_alt = ur, ui_alt = ui;
      ur = ur_alt * wr - ui_alt * wi;
      ui = ur_alt * wi + ui_alt * wr;
      fu = Drehung(wr, wi, fw).schranke(ur_alt, ui_alt, fu);
    }
  }
}

bool Betragshoehe_sicher(reell c, reell b, bool Linear, int& zeile) {
  const Schaetzung sb = geschaetzt(b);
  if (!(sb.v - sb.f > 0) || !std::isfinite(sb.v)) return false;
  const Schaetzung h = Betragshoehe(geschaetzt(c), sb, Linear);
  if (!sicher(h)) return false;
  zeile = static_cast<int>(std::lround(h.v));  // sure: not near a half
  return true;
}

reell Betragsspektrum(int m, Spektrum& re, Spektrum& im, int bis) {
  if (nur_genau) return exakt(m, re, im, bis);
  // Scratch for the estimates, 96 KB: kept, so a run allocates nothing.
  static Schaetzspektrum s;
  FFT_geschaetzt(m, re, im, s);
  // The magnitudes; the largest estimate lies within the largest bound of
  // the largest value.
  Schaetzung b{-INFINITY, 0.0};
  for (int k = 1; k <= bis; ++k) {
    const Schaetzung r{s.re[k], s.f[k]}, i{s.im[k], s.f[k]};
    const Schaetzung betrag = sqrt(r * r + i * i);
    s.re[k] = betrag.v;
    s.f[k] = betrag.f;
    b.v = groesser(b.v, betrag.v);
    b.f = groesser(b.f, betrag.f);
  }
  // The picture divides by the largest: it must be surely above zero. Then
  // every pixel row, on either scale.
  bool sicher_alle = b.v - b.f > 0 && std::isfinite(b.v);
  for (int k = 1; k <= bis && sicher_alle; ++k) {
    const Schaetzung c{s.re[k], s.f[k]};
    sicher_alle = sicher(Betragshoehe(c, b, true)) && sicher(Betragshoehe(c, b, false));
  }
  if (!sicher_alle) return exakt(m, re, im, bis);
  for (int k = 1; k <= bis; ++k) {
    re[k] = Erweitert::aus_double(s.re[k]);
    null_setzen(im[k]);
  }
  return Erweitert::aus_double(b.v);
}

#else

reell Betragsspektrum(int m, Spektrum& re, Spektrum& im, int bis) { return exakt(m, re, im, bis); }

#endif

}  // namespace wb
