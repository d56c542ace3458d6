#include "app/grossbild.h"

#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>

namespace wb {

namespace {

QColor qfarbe(Farbe f) { return QColor(f.r, f.g, f.b); }

QPen stift(Farbe f, int w, Qt::PenJoinStyle ecke) {
  QPen p(qfarbe(f), w, Qt::SolidLine, Qt::FlatCap, ecke);
  p.setMiterLimit(4);  // as SVG: square corners are never cut
  return p;
}

bool achsenparallel(VektorCanvas::Punkt a, VektorCanvas::Punkt b) { return a.x == b.x || a.y == b.y; }

// How much of pixel i the interval [a0, a1) covers.
double deckt(double a0, double a1, int i) {
  return std::max(0.0, std::min(a1, i + 1.0) - std::max(a0, double(i)));
}

// The colour over the pixel in proportion to the cover.
inline void mischen(std::uint32_t& p, Farbe f, std::uint32_t voll, double a) {
  if (a >= 0.998) {
    p = voll;
    return;
  }
  if (a <= 0.002) return;
  const int t = static_cast<int>(a * 256 + 0.5);  // in 1/256
  const std::uint32_t g = p;
  const int r0 = static_cast<int>((g >> 16) & 0xFF), g0 = static_cast<int>((g >> 8) & 0xFF),
            b0 = static_cast<int>(g & 0xFF);
  const int r = r0 + (((f.r - r0) * t) >> 8), gr = g0 + (((f.g - g0) * t) >> 8),
            b = b0 + (((f.b - b0) * t) >> 8);
  p = 0xFF000000u | static_cast<std::uint32_t>(r << 16 | gr << 8 | b);
}

}  // namespace

Maler::Maler() : schrift_(QString::fromLatin1(VektorCanvas::SCHRIFTART)) {
  // The face of the raster canvas's glyph table, hinted as it is; its
  // two-colour glyphs are made for whole pixels, scaled the outlines are
  // smoothed like every other edge.
  schrift_.setHintingPreference(QFont::PreferVerticalHinting);
  schrift_.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferMatch));
}

void Maler::beginnen(QImage& bild, double k) {
  // Device pixels: no further scaling by the image's pixel ratio.
  bild.setDevicePixelRatio(1);
  pixel_ = reinterpret_cast<std::uint32_t*>(bild.bits());
  breite_ = bild.width();
  hoehe_ = bild.height();
  zeile_ = bild.bytesPerLine() / 4;
  k_ = k;
  const std::size_t n = static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_);
  if (deckung_.size() != n) deckung_.assign(n, 0.0f);
  kaesten_.clear();
  streifen_.clear();
  p_.begin(&bild);
  p_.setRenderHint(QPainter::Antialiasing);
  p_.setRenderHint(QPainter::TextAntialiasing);
  p_.scale(k, k);
}

void Maler::beenden() {
  p_.end();
  pixel_ = nullptr;
}

void Maler::direkt(double x0, double y0, double x1, double y1, Farbe f, const double* loch) {
  const double X0 = std::max(x0 * k_, 0.0), X1 = std::min(x1 * k_, static_cast<double>(breite_));
  const double Y0 = std::max(y0 * k_, 0.0), Y1 = std::min(y1 * k_, static_cast<double>(hoehe_));
  if (!(X1 > X0 && Y1 > Y0)) return;
  const int ix0 = static_cast<int>(X0), ix1 = static_cast<int>(std::ceil(X1));
  const int iy0 = static_cast<int>(Y0), iy1 = static_cast<int>(std::ceil(Y1));
  const std::uint32_t voll = 0xFF000000u | f.rgb();
  const double L0 = loch ? loch[0] * k_ : 0, L1 = loch ? loch[1] * k_ : 0;
  const double L2 = loch ? loch[2] * k_ : 0, L3 = loch ? loch[3] * k_ : 0;
  // Columns wholly inside the hole: no cover where the hole covers the row
  // as much as the rectangle does.
  const int h0 = static_cast<int>(std::ceil(L0)), h1 = static_cast<int>(std::floor(L2));
  const double links = deckt(X0, X1, ix0), rechts = deckt(X0, X1, ix1 - 1);
  for (int y = iy0; y < iy1; ++y) {
    const double cy = deckt(Y0, Y1, y), cl = loch ? deckt(L1, L3, y) : 0;
    std::uint32_t* p = pixel_ + y * zeile_;
    const auto rand = [&](int x, double cx) {
      mischen(p[x], f, voll, cx * cy - (loch ? deckt(L0, L2, x) * cl : 0));
    };
    rand(ix0, links);
    if (ix1 - 1 <= ix0) continue;
    if (!loch && cy >= 0.998) {
      std::fill(p + ix0 + 1, p + ix1 - 1, voll);
    } else if (!loch || cl <= 0) {
      for (int x = ix0 + 1; x < ix1 - 1; ++x) mischen(p[x], f, voll, cy);
    } else {
      const bool ganz = cl >= cy;
      for (int x = ix0 + 1; x < ix1 - 1; ++x) {
        if (ganz && x >= h0 && x < h1) {
          x = h1 - 1;
          continue;
        }
        rand(x, 1);
      }
    }
    rand(ix1 - 1, rechts);
  }
}

void Maler::decken(double x0, double y0, double x1, double y1) {
  const double X0 = std::max(x0 * k_, 0.0), X1 = std::min(x1 * k_, static_cast<double>(breite_));
  const double Y0 = std::max(y0 * k_, 0.0), Y1 = std::min(y1 * k_, static_cast<double>(hoehe_));
  if (!(X1 > X0 && Y1 > Y0)) return;
  const int ix0 = static_cast<int>(X0), ix1 = static_cast<int>(std::ceil(X1));
  const int iy0 = static_cast<int>(Y0), iy1 = static_cast<int>(std::ceil(Y1));
  const auto links = static_cast<float>(deckt(X0, X1, ix0)),
             rechts = static_cast<float>(deckt(X0, X1, ix1 - 1));
  for (int y = iy0; y < iy1; ++y) {
    const auto cy = static_cast<float>(deckt(Y0, Y1, y));
    float* d = deckung_.data() + static_cast<std::ptrdiff_t>(y) * breite_;
    d[ix0] += links * cy;
    if (ix1 - 1 <= ix0) continue;
    for (int x = ix0 + 1; x < ix1 - 1; ++x) d[x] += cy;
    d[ix1 - 1] += rechts * cy;
  }
  kaesten_.push_back({ix0, iy0, ix1, iy1});
}

void Maler::auftragen(Farbe f) {
  const std::uint32_t voll = 0xFF000000u | f.rgb();
  // Each pixel once: its cover is used up where boxes overlap.
  for (const Kasten& k : kaesten_) {
    for (int y = k.y0; y < k.y1; ++y) {
      float* d = deckung_.data() + static_cast<std::ptrdiff_t>(y) * breite_;
      std::uint32_t* p = pixel_ + y * zeile_;
      for (int x = k.x0; x < k.x1; ++x) {
        if (d[x] <= 0) continue;
        mischen(p[x], f, voll, d[x]);
        d[x] = 0;
      }
    }
  }
  kaesten_.clear();
}

void Maler::flaeche(double x, double y, double b, double h, Farbe f) { direkt(x, y, x + b, y + h, f); }

void Maler::rahmen(double x, double y, double b, double h, Farbe f, int w, std::optional<Farbe> fuellung) {
  if (fuellung) flaeche(x, y, b, h, *fuellung);
  // The stroke: the rectangle grown by half the pen, less the one shrunk by it.
  const double q = w / 2.0;
  const double loch[4] = {x + q, y + q, x + b - q, y + h - q};
  direkt(x - q, y - q, x + b + q, y + h + q, f, loch);
}

void Maler::linien(const VektorCanvas::Linienzuege& l, Farbe f, int w, bool /*rund*/) {
  // Sloped strokes always meet round here, strokes along rows and columns square.
  const double q = w / 2.0;
  for (std::size_t i = 0; i < l.anfaenge.size(); ++i) {
    const std::size_t von = l.anfaenge[i],
                      bis = i + 1 < l.anfaenge.size() ? l.anfaenge[i + 1] : l.punkte.size();
    const VektorCanvas::Punkt* p = l.punkte.data() + von;
    const std::size_t n = bis - von - 1;  // strokes
    bool gerade = true;
    for (std::size_t k = 0; k < n && gerade; ++k) gerade = achsenparallel(p[k], p[k + 1]);
    if (!gerade) {
      for (std::size_t k = 0; k < n; ++k) schraeg(p[k], p[k + 1], q, k == 0, k + 1 == n);
      continue;
    }
    // Along rows and columns: each stroke a rectangle. A square corner
    // belongs to the stroke that ends there, the next starts beyond it.
    const auto streifen = [&](double x0, double y0, double x1, double y1) {
      streifen_.insert(streifen_.end(), {x0, y0, x1, y1});
    };
    for (std::size_t k = 0; k < n; ++k) {
      const VektorCanvas::Punkt a = p[k], b = p[k + 1];
      if (a.y == b.y) {
        const double r = b.x > a.x ? 1 : -1;
        const double s = a.x + (k > 0 ? q * r : 0), e = b.x + (k + 1 < n ? q * r : 0);
        if ((e - s) * r > 0) streifen(std::min(s, e), a.y - q, std::max(s, e), a.y + q);
      } else {
        const double r = b.y > a.y ? 1 : -1;
        const double s = a.y + (k > 0 ? q * r : 0), e = b.y + (k + 1 < n ? q * r : 0);
        if ((e - s) * r > 0) streifen(a.x - q, std::min(s, e), a.x + q, std::max(s, e));
      }
    }
  }
  // One rectangle alone is laid down at once; more may meet or overlap, and
  // are gathered first so that every pixel gets the colour once.
  if (streifen_.size() == 4 && kaesten_.empty()) {
    direkt(streifen_[0], streifen_[1], streifen_[2], streifen_[3], f);
  } else {
    for (std::size_t i = 0; i < streifen_.size(); i += 4)
      decken(streifen_[i], streifen_[i + 1], streifen_[i + 2], streifen_[i + 3]);
  }
  streifen_.clear();
  auftragen(f);
}

void Maler::schraeg(VektorCanvas::Punkt a, VektorCanvas::Punkt b, double q, bool stumpf_a, bool stumpf_b) {
  // In pixels; the cover of a pixel from the distance of its centre to the
  // stroke, half a pixel either side of the edge. Inner vertices are round
  // (the ends of the two strokes meeting there), the line's own ends butt.
  const double ax = a.x * k_, ay = a.y * k_, bx = b.x * k_, by = b.y * k_, r = q * k_;
  const double dx = bx - ax, dy = by - ay, laenge = std::hypot(dx, dy);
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
        c = kante(r + 0.5 - std::hypot(quer, entlang));
      else if (entlang > laenge && !stumpf_b)
        c = kante(r + 0.5 - std::hypot(quer, entlang - laenge));
      else
        c = kante(r + 0.5 - quer) * (stumpf_a ? kante(0.5 + entlang) : 1.0) *
            (stumpf_b ? kante(0.5 + laenge - entlang) : 1.0);
      // Strokes of one line overlap at their joins: the larger cover, not the sum.
      d[x] = std::max(d[x], static_cast<float>(c));
    }
  }
  kaesten_.push_back({x0, y0, x1, y1});
}

void Maler::gestrichelt(VektorCanvas::Punkt a, VektorCanvas::Punkt b, Farbe f, int w, const double* muster,
                        int glieder) {
  if (!achsenparallel(a, b)) {
    QPen p = stift(f, w, Qt::MiterJoin);
    // The painter counts pattern lengths in pen widths.
    QList<qreal> laengen;
    for (int i = 0; i < glieder; ++i) laengen.append(muster[i] / w);
    p.setDashPattern(laengen);
    p_.setPen(p);
    p_.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    return;
  }
  const bool waagerecht = a.y == b.y;
  const double von = waagerecht ? a.x : a.y, bis = waagerecht ? b.x : b.y;
  const double r = bis > von ? 1 : -1, laenge = std::fabs(bis - von), q = w / 2.0;
  double periode = 0;
  for (int i = 0; i < glieder; ++i) periode += muster[i];
  if (!(periode > 0)) return;
  double t = 0;
  for (int i = 0; t < laenge; i = (i + 1) % glieder) {
    const double ende = std::min(t + muster[i], laenge);
    if (i % 2 == 0 && ende > t) {
      const double s = von + r * t, e = von + r * ende;
      // Dashes lie at least a pixel apart: each is laid down at once.
      if (waagerecht)
        direkt(std::min(s, e), a.y - q, std::max(s, e), a.y + q, f);
      else
        direkt(a.x - q, std::min(s, e), a.x + q, std::max(s, e), f);
    }
    t += muster[i];
  }
}

void Maler::text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) {
  schrift_.setPixelSize(pixelgroesse);
  p_.setFont(schrift_);
  p_.setPen(qfarbe(f));
  p_.drawText(QPointF(x, y), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace wb
