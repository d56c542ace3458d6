#include "canvas/pixelmaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/schrift.h"

namespace wb {

namespace {

// n pixels of one value from p on, two at a time where the memory allows:
// the whole picture's background is some millions of them.
inline void reihe_fuellen(std::uint32_t* p, std::size_t n, std::uint32_t c) {
  // Four equal bytes (white): memset, the platform's fastest fill (one
  // instruction in WebAssembly).
  if (n >= 64 && (c & 0xFFu) * 0x01010101u == c) {
    std::memset(p, static_cast<int>(c & 0xFFu), n * sizeof *p);
    return;
  }
  if (n >= 16 && (reinterpret_cast<std::uintptr_t>(p) & 7) != 0) {
    *p++ = c;
    --n;
  }
  if (n >= 16 && (reinterpret_cast<std::uintptr_t>(p) & 7) == 0) {
    const std::uint64_t cc = (static_cast<std::uint64_t>(c) << 32) | c;
    std::uint64_t* q = reinterpret_cast<std::uint64_t*>(p);
    for (std::size_t i = 0, m = n / 2; i < m; ++i) q[i] = cc;
    p += n & ~std::size_t{1};
    n &= 1;
  }
  for (std::size_t i = 0; i < n; ++i) p[i] = c;
}

bool achsenparallel(VektorCanvas::Punkt a, VektorCanvas::Punkt b) { return a.x == b.x || a.y == b.y; }

// The distance of a point from the origin; sqrt is exact on every platform,
// the library's hypot is not.
inline double betrag(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace

std::uint32_t Pixelmaler::wert(Farbe f) const {
  return 0xFF000000u | (std::uint32_t{f.r} << rs_) | (std::uint32_t{f.g} << 8) | (std::uint32_t{f.b} << bs_);
}

// The colour over the pixel by a cover of a/255, rounded; integers only, so
// every platform gets the same pixel.
inline void Pixelmaler::mischen(std::uint32_t& p, Farbe f, unsigned a) const {
  if (a == 0) return;
  if (a >= 255) {
    p = wert(f);
    return;
  }
  const unsigned b = 255 - a;
  const unsigned r = (((p >> rs_) & 0xFFu) * b + f.r * a + 127) / 255;
  const unsigned g = (((p >> 8) & 0xFFu) * b + f.g * a + 127) / 255;
  const unsigned bl = (((p >> bs_) & 0xFFu) * b + f.b * a + 127) / 255;
  p = 0xFF000000u | (r << rs_) | (g << 8) | (bl << bs_);
}

void Pixelmaler::beginnen(std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeile, double k,
                          Pixelformat format) {
  rs_ = format == Pixelformat::ARGB ? 16 : 0;
  bs_ = format == Pixelformat::ARGB ? 0 : 16;
  pixel_ = pixel;
  breite_ = breite;
  hoehe_ = hoehe;
  zeile_ = zeile;
  k_ = k;
  const std::size_t n = static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe);
  if (deckung_.size() != n) deckung_.assign(n, 0.0f);
  kaesten_.clear();
  strich_.gilt = false;
}

int Pixelmaler::geraet(double v) const { return static_cast<int>(std::floor(v * k_ + 0.5)); }

int Pixelmaler::staerke(double w) const { return std::max(1, static_cast<int>(std::floor(w * k_ + 0.5))); }

void Pixelmaler::fuellen(long long x0, long long y0, long long x1, long long y1, Farbe f) {
  x0 = std::max(x0, 0LL);
  y0 = std::max(y0, 0LL);
  x1 = std::min(x1, static_cast<long long>(breite_));
  y1 = std::min(y1, static_cast<long long>(hoehe_));
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t c = wert(f);
  const long long b = x1 - x0, h = y1 - y0;
  if (b <= 4) {
    // A stroke down a column. On the known one's columns, in its colour and
    // meeting it: only the rows beyond it and those written over since.
    const int sx0 = static_cast<int>(x0), sx1 = static_cast<int>(x1);
    const int sy0 = static_cast<int>(y0), sy1 = static_cast<int>(y1);
    Strich& s = strich_;
    if (s.gilt && s.x0 == sx0 && s.x1 == sx1 && s.wert == c && sy0 <= s.y1 && sy1 >= s.y0) {
      spalten_fuellen(sx0, sx1, sy0, std::min(sy1, s.y0), c);
      spalten_fuellen(sx0, sx1, std::max(sy0, s.y1), sy1, c);
      int behalten = 0;
      for (int i = 0; i < s.loecher; ++i) {
        auto [von, bis] = s.loch[static_cast<std::size_t>(i)];
        spalten_fuellen(sx0, sx1, std::max(von, sy0), std::min(bis, sy1), c);
        // What the stroke leaves of a hole stays one (a hole it splits stays
        // whole: rows known as they are may count as written over).
        if (von >= sy0 && bis <= sy1) continue;
        if (von >= sy0 && von < sy1) von = sy1;
        if (bis <= sy1 && bis > sy0) bis = sy0;
        s.loch[static_cast<std::size_t>(behalten++)] = {von, bis};
      }
      s.loecher = behalten;
      s.y0 = std::min(s.y0, sy0);
      s.y1 = std::max(s.y1, sy1);
      return;
    }
    spalten_fuellen(sx0, sx1, sy0, sy1, c);
    // A stroke taller than wide is the one to know from now on; a short one
    // (a marker's side) writes over the known one at most.
    if (sy1 - sy0 > 2 * b) {
      s = Strich{};
      s.gilt = true;
      s.x0 = sx0, s.x1 = sx1, s.y0 = sy0, s.y1 = sy1, s.wert = c;
    } else {
      ueberschrieben(sx0, sy0, sx1, sy1, c);
    }
    return;
  }
  ueberschrieben(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), c);
  std::uint32_t* p = pixel_ + y0 * zeile_ + x0;
  if (b == zeile_) {
    reihe_fuellen(p, static_cast<std::size_t>(b * h), c);  // whole rows: one run
  } else {
    for (long long y = 0; y < h; ++y, p += zeile_) reihe_fuellen(p, static_cast<std::size_t>(b), c);
  }
}

void Pixelmaler::spalten_fuellen(int x0, int x1, int y0, int y1, std::uint32_t c) {
  if (y0 >= y1) return;
  // A few pixels a row, no call per row.
  std::uint32_t* p = pixel_ + static_cast<std::ptrdiff_t>(y0) * zeile_ + x0;
  const int b = x1 - x0;
  for (int y = y0; y < y1; ++y, p += zeile_)
    for (int x = 0; x < b; ++x) p[x] = c;
}

void Pixelmaler::ueberschrieben(int x0, int y0, int x1, int y1, std::uint32_t c) {
  Strich& s = strich_;
  if (!s.gilt || x1 <= s.x0 || x0 >= s.x1 || y1 <= s.y0 || y0 >= s.y1) return;
  if (c == s.wert && x0 <= s.x0 && x1 >= s.x1) return;  // the same colour over all its columns
  // Those rows may differ now, on all its columns; with holes to spare.
  if (s.loecher == static_cast<int>(s.loch.size())) {
    s.gilt = false;
    return;
  }
  s.loch[static_cast<std::size_t>(s.loecher++)] = {std::max(y0, s.y0), std::min(y1, s.y1)};
}

void Pixelmaler::flaeche(double x, double y, double b, double h, Farbe f) {
  const int x0 = geraet(x), y0 = geraet(y);
  // A shape of the picture keeps at least one pixel, however small the scale.
  const int x1 = std::max(geraet(x + b), x0 + 1), y1 = std::max(geraet(y + h), y0 + 1);
  fuellen(x0, y0, x1, y1, f);
}

void Pixelmaler::rahmen(double x, double y, double b, double h, Farbe f, int w,
                        std::optional<Farbe> fuellung) {
  // The outline's outer edges, and rings of the pen's whole pixels inwards.
  const double q = w / 2.0;
  const int x0 = geraet(x - q), y0 = geraet(y - q);
  const int x1 = std::max(geraet(x + b + q), x0 + 1), y1 = std::max(geraet(y + h + q), y0 + 1);
  const int t = staerke(w);
  if (2 * t >= x1 - x0 || 2 * t >= y1 - y0) {
    fuellen(x0, y0, x1, y1, f);  // the rings meet: no interior
    return;
  }
  if (fuellung) fuellen(x0 + t, y0 + t, x1 - t, y1 - t, *fuellung);
  fuellen(x0, y0, x1, y0 + t, f);
  fuellen(x0, y1 - t, x1, y1, f);
  fuellen(x0, y0 + t, x0 + t, y1 - t, f);
  fuellen(x1 - t, y0 + t, x1, y1 - t, f);
}

void Pixelmaler::linien(const VektorCanvas::Linienzuege& l, Farbe f, int w, bool /*rund*/) {
  const double q = w / 2.0;
  bool schraege = false;
  for (std::size_t i = 0; i < l.anfaenge.size(); ++i) {
    const std::size_t von = l.anfaenge[i],
                      bis = i + 1 < l.anfaenge.size() ? l.anfaenge[i + 1] : l.punkte.size();
    const VektorCanvas::Punkt* p = l.punkte.data() + von;
    const std::size_t n = bis - von - 1;  // strokes
    for (std::size_t k = 0; k < n; ++k) {
      const VektorCanvas::Punkt a = p[k], b = p[k + 1];
      if (!achsenparallel(a, b)) {
        // Smoothed; where it meets another stroke its end is round, the
        // line's own ends are butt.
        schraeg(a, b, q, k == 0, k + 1 == n);
        schraege = true;
        continue;
      }
      // Along a row or a column: whole pixels. An end inside the line is a
      // corner: there the stroke reaches over the whole pen square centred
      // on it, so the corner is filled with the pixels the stroke across
      // has; an end of the line stays where it is.
      const bool waagerecht = a.y == b.y;
      const double ca = waagerecht ? a.x : a.y, cb = waagerecht ? b.x : b.y;
      const int t = staerke(w);
      const auto ende = [&](double c, bool innen, bool hin) {
        if (!innen) return geraet(c);
        const int lo = geraet(c - q);
        return hin ? lo + t : lo;
      };
      const bool vor = cb >= ca;  // the stroke runs towards larger coordinates
      const int s = ende(ca, k > 0, !vor), e = ende(cb, k + 1 < n, vor);
      const int u = std::min(s, e), v = std::max(std::max(s, e), u + 1);
      const int a0 = geraet((waagerecht ? a.y : a.x) - q), a1 = a0 + t;
      if (waagerecht)
        fuellen(u, a0, v, a1, f);
      else
        fuellen(a0, u, a1, v, f);
    }
  }
  if (schraege) auftragen(f);
}

void Pixelmaler::schraeg(VektorCanvas::Punkt a, VektorCanvas::Punkt b, double q, bool stumpf_a,
                         bool stumpf_b) {
  // In pixels; the cover of a pixel from the distance of its centre to the
  // stroke, half a pixel either side of the edge.
  const double ax = a.x * k_, ay = a.y * k_, bx = b.x * k_, by = b.y * k_, r = q * k_;
  const double dx = bx - ax, dy = by - ay, laenge = betrag(dx, dy);
  if (!(laenge > 0)) return;
  const double ux = dx / laenge, uy = dy / laenge;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - r - 1)));
  const int x1 = std::min(breite_, static_cast<int>(std::ceil(std::max(ax, bx) + r + 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r - 1)));
  const int y1 = std::min(hoehe_, static_cast<int>(std::ceil(std::max(ay, by) + r + 1)));
  if (x1 <= x0 || y1 <= y0) return;
  const auto kante = [](double v) { return std::clamp(v, 0.0, 1.0); };
  for (int y = y0; y < y1; ++y) {
    float* d = deckung_.data() + static_cast<std::ptrdiff_t>(y) * breite_;
    const double py = y + 0.5 - ay;
    for (int x = x0; x < x1; ++x) {
      const double px = x + 0.5 - ax;
      const double entlang = px * ux + py * uy, quer = std::fabs(px * uy - py * ux);
      double c;
      if (entlang < 0 && !stumpf_a)
        c = kante(r + 0.5 - betrag(quer, entlang));
      else if (entlang > laenge && !stumpf_b)
        c = kante(r + 0.5 - betrag(quer, entlang - laenge));
      else
        c = kante(r + 0.5 - quer) * (stumpf_a ? kante(0.5 + entlang) : 1.0) *
            (stumpf_b ? kante(0.5 + laenge - entlang) : 1.0);
      // Strokes of one line overlap at their joins: the larger cover, not the sum.
      d[x] = std::max(d[x], static_cast<float>(c));
    }
  }
  kaesten_.push_back({x0, y0, x1, y1});
}

void Pixelmaler::auftragen(Farbe f) {
  strich_.gilt = false;  // blended over: unknown
  for (const Kasten& k : kaesten_) {
    for (int y = k.y0; y < k.y1; ++y) {
      float* d = deckung_.data() + static_cast<std::ptrdiff_t>(y) * breite_;
      std::uint32_t* p = pixel_ + y * zeile_;
      for (int x = k.x0; x < k.x1; ++x) {
        if (d[x] <= 0) continue;
        mischen(p[x], f, static_cast<unsigned>(d[x] * 255.0f + 0.5f));
        d[x] = 0;
      }
    }
  }
  kaesten_.clear();
}

void Pixelmaler::gestrichelt(VektorCanvas::Punkt a, VektorCanvas::Punkt b, Farbe f, int w,
                             const double* muster, int glieder) {
  double periode = 0;
  for (int i = 0; i < glieder; ++i) periode += muster[i];
  if (!(periode > 0)) return;
  const bool waagerecht = a.y == b.y;
  const double ux = b.x - a.x, uy = b.y - a.y, laenge = betrag(ux, uy);
  if (!(laenge > 0)) return;
  if (achsenparallel(a, b)) {
    // Each dash its design length times k, rounded, from its rounded start:
    // rounding both its ends made the dots of a fractional scale 1 and 2
    // pixels long by turns. So every dot is alike and the gaps differ by a
    // pixel at most; the line's rounded end cuts the last dash.
    const double von = waagerecht ? a.x : a.y, bis = waagerecht ? b.x : b.y;
    const int richtung = bis >= von ? 1 : -1, ende = geraet(bis);
    const int q0 = geraet((waagerecht ? a.y : a.x) - w / 2.0), q1 = q0 + staerke(w);
    double t = 0;
    for (int i = 0; t < laenge; i = (i + 1) % glieder) {
      if (i % 2 == 0 && muster[i] > 0) {
        const int s = geraet(von + richtung * t);
        int n = std::min(staerke(muster[i]), richtung * (ende - s));
        if (n <= 0 && t == 0) n = 1;  // a line keeps at least one pixel
        if (n > 0) {
          const int u = richtung > 0 ? s : s - n;
          if (waagerecht)
            fuellen(u, q0, u + n, q1, f);
          else
            fuellen(q0, u, q1, u + n, f);
        }
      }
      t += muster[i];
    }
    return;
  }
  double t = 0;
  for (int i = 0; t < laenge; i = (i + 1) % glieder) {
    const double ende = std::min(t + muster[i], laenge);
    if (i % 2 == 0 && ende > t) {
      const VektorCanvas::Punkt s{a.x + ux * t / laenge, a.y + uy * t / laenge};
      const VektorCanvas::Punkt e{a.x + ux * ende / laenge, a.y + uy * ende / laenge};
      schraeg(s, e, w / 2.0, true, true);
      auftragen(f);
    }
    t += muster[i];
  }
}

void Pixelmaler::text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) {
  strich_.gilt = false;  // blended over: unknown
  const int grundlinie = geraet(y);
  for (const Schrift::Gesetzt& g : Schrift::Label().setzen(utf8, pixelgroesse * k_, x * k_)) {
    const Schrift::Glyphbild& b = *g.bild;
    const int x0 = g.x + b.links, y0 = grundlinie + b.oben;
    for (int v = std::max(0, -y0); v < b.hoehe && y0 + v < hoehe_; ++v) {
      std::uint32_t* p = pixel_ + static_cast<std::ptrdiff_t>(y0 + v) * zeile_;
      const std::uint8_t* d = b.deckung.data() + static_cast<std::ptrdiff_t>(v) * b.breite;
      for (int u = std::max(0, -x0); u < b.breite && x0 + u < breite_; ++u) mischen(p[x0 + u], f, d[u]);
    }
  }
}

}  // namespace wb
