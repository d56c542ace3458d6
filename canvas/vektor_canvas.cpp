#include "canvas/vektor_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/glyphen.h"

namespace wb {

namespace {

// One straight stroke of a line from a to b: where it starts and ends.
struct Strecke {
  double ax, ay, bx, by;
};

Strecke strecke(int x0, int y0, int x1, int y1, int w) {
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  const double n = std::max(std::fabs(dx), std::fabs(dy));
  const bool xHaupt = std::fabs(dx) >= std::fabs(dy);
  const double q = (w - 1) / 2.0;
  // Half a step back along the line: from the pixel's near edge on the major
  // axis, and the end pixel left out.
  const double vx = 0.5 - 0.5 * dx / n + (xHaupt ? 0 : q);
  const double vy = 0.5 - 0.5 * dy / n + (xHaupt ? q : 0);
  return {x0 + vx, y0 + vy, x1 + vx, y1 + vy};
}

// Pixels a LineTo from a to b covers on their common row or column
// (end excluded), as [von, bis].
std::pair<int, int> intervall(int a, int b) { return b > a ? std::pair{a, b - 1} : std::pair{b + 1, a}; }

}  // namespace

VektorCanvas::VektorCanvas(int width, int height, Schriftmass& mass, Ziel& ziel)
    : breite_(width), hoehe_(height), mass_(mass), ziel_(ziel) {}

int VektorCanvas::stiftbreite() const { return std::max(pen.width, 1); }

void VektorCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  pfad_schliessen();
  if (x2 <= x1 || y2 <= y1) return;
  const int w = stiftbreite();
  const double b = static_cast<double>(x2) - x1, h = static_cast<double>(y2) - y1;
  const bool voll = b <= 2.0 * w || h <= 2.0 * w;  // the rings meet: no interior
  if (voll || (brush.style == BrushStil::Solid && brush.color == pen.color)) {
    ziel_.flaeche(x1, y1, b, h, voll ? pen.color : brush.color);
    return;
  }
  std::optional<Farbe> fuellung;
  if (brush.style == BrushStil::Solid) fuellung = brush.color;
  ziel_.rahmen(x1 + w / 2.0, y1 + w / 2.0, b - w, h - w, pen.color, w, fuellung);
}

void VektorCanvas::MoveTo(int x, int y) {
  if (x != cx_ || y != cy_) kette_beenden();
  Canvas::MoveTo(x, y);
}

void VektorCanvas::LineTo(int x, int y) {
  const Pt a{cx_, cy_}, b{x, y};
  cx_ = x;
  cy_ = y;
  if (a == b) return;
  if (pen.style != PenStil::Solid) {
    pfad_schliessen();
    gestrichelt(a, b);
    return;
  }
  if (pfad_offen_ && (pfad_pen_.color != pen.color || std::max(pfad_pen_.width, 1) != stiftbreite()))
    pfad_schliessen();
  if (!pfad_offen_) {
    pfad_offen_ = true;
    pfad_pen_ = pen;
    zuege_.punkte.clear();
    zuege_.anfaenge.clear();
  }
  if (kette_.empty()) kette_.push_back(a);

  const bool senkrecht = a.x == b.x, waagerecht = a.y == b.y;
  if (lauf_ && (lauf_->senkrecht ? senkrecht : waagerecht)) {
    // Along the same row or column: the polyline jumps to the new end, the
    // run remembers every pixel passed on the way.
    const auto [von, bis] = senkrecht ? intervall(a.y, b.y) : intervall(a.x, b.x);
    lauf_->von = std::min(lauf_->von, von);
    lauf_->bis = std::max(lauf_->bis, bis);
    kette_.back() = b;
    return;
  }
  if (lauf_) lauf_beenden();
  const std::size_t n = kette_.size();
  const bool weiter = n >= 2 && [&] {
    const long long ux = static_cast<long long>(a.x) - kette_[n - 2].x,
                    uy = static_cast<long long>(a.y) - kette_[n - 2].y;
    const long long vx = static_cast<long long>(b.x) - a.x, vy = static_cast<long long>(b.y) - a.y;
    return ux * vy == uy * vx && ux * vx + uy * vy > 0;
  }();
  if (weiter)
    kette_.back() = b;  // straight on: one stroke
  else
    kette_.push_back(b);
  if (senkrecht || waagerecht) {
    const auto [von, bis] = senkrecht ? intervall(a.y, b.y) : intervall(a.x, b.x);
    lauf_ = Lauf{senkrecht, kette_.size() - 2, von, bis};
  }
}

void VektorCanvas::zug(std::initializer_list<Punkt> p) {
  zuege_.anfaenge.push_back(zuege_.punkte.size());
  zuege_.punkte.insert(zuege_.punkte.end(), p);
}

void VektorCanvas::lauf_beenden() {
  const Lauf l = *lauf_;
  lauf_.reset();
  const Pt s = kette_[l.anfang], e = kette_.back();
  const int a = l.senkrecht ? s.y : s.x, b = l.senkrecht ? e.y : e.x;
  const auto [von, bis] = a == b ? std::pair{1, 0} : intervall(a, b);
  if (von == l.von && bis == l.bis) return;  // the polyline covers it already
  // The run went back and forth: one extra stroke over all its pixels.
  const double q = (std::max(pfad_pen_.width, 1) - 1) / 2.0;
  if (l.senkrecht)
    zug({{s.x + 0.5 + q, static_cast<double>(l.von)}, {s.x + 0.5 + q, l.bis + 1.0}});
  else
    zug({{static_cast<double>(l.von), s.y + 0.5 + q}, {l.bis + 1.0, s.y + 0.5 + q}});
}

void VektorCanvas::kette_beenden() {
  if (lauf_) lauf_beenden();
  std::vector<Pt>& v = bereinigt_;
  v.clear();
  for (const Pt& p : kette_)
    if (v.empty() || !(v.back() == p)) v.push_back(p);
  kette_.clear();
  if (v.size() < 2) return;
  const int w = std::max(pfad_pen_.width, 1);
  const double q = (w - 1) / 2.0;
  const Strecke erste = strecke(v[0].x, v[0].y, v[1].x, v[1].y, w);
  const std::size_t k = v.size() - 1;
  const Strecke letzte = strecke(v[k - 1].x, v[k - 1].y, v[k].x, v[k].y, w);
  zuege_.anfaenge.push_back(zuege_.punkte.size());
  zuege_.punkte.push_back({erste.ax, erste.ay});
  // An inner vertex moves across like the strokes that meet there; where an
  // x-major and a y-major stroke meet, to the centre of the pen's square, so
  // the corner is the raster's square one.
  const auto xHaupt = [&](std::size_t i) {
    return std::abs(static_cast<long long>(v[i + 1].x) - v[i].x) >=
           std::abs(static_cast<long long>(v[i + 1].y) - v[i].y);
  };
  for (std::size_t i = 0; i < k; ++i) schraeg_ = schraeg_ || (v[i].x != v[i + 1].x && v[i].y != v[i + 1].y);
  for (std::size_t i = 1; i < k; ++i) {
    const bool ein = xHaupt(i - 1), aus = xHaupt(i);
    const double qx = ein && aus ? 0 : q, qy = !ein && !aus ? 0 : q;
    zuege_.punkte.push_back({v[i].x + 0.5 + qx, v[i].y + 0.5 + qy});
  }
  zuege_.punkte.push_back({letzte.bx, letzte.by});
}

void VektorCanvas::pfad_schliessen() {
  kette_beenden();
  // Sloped strokes meet in round joins: a miter would be cut off at a sharp
  // tip, where the raster keeps the tip's pixel.
  if (pfad_offen_ && !zuege_.leer())
    ziel_.linien(zuege_, pfad_pen_.color, std::max(pfad_pen_.width, 1), schraeg_);
  pfad_offen_ = false;
  schraeg_ = false;
  zuege_.punkte.clear();
  zuege_.anfaenge.clear();
}

void VektorCanvas::abschliessen() { pfad_schliessen(); }

void VektorCanvas::gestrichelt(Pt a, Pt b) {
  // Pattern lengths in pixels of the major axis: 1 on 2 off, 6 on 3 off 1 on 3 off.
  static constexpr double PUNKTE[] = {1, 2};
  static constexpr double STRICHPUNKT[] = {6, 3, 1, 3};
  const bool punktiert = pen.style == PenStil::Dotted;
  const double* muster = punktiert ? PUNKTE : STRICHPUNKT;
  const int glieder = punktiert ? 2 : 4;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double massstab = std::hypot(dx, dy) / std::max(std::fabs(dx), std::fabs(dy));
  double laengen[4];
  for (int i = 0; i < glieder; ++i) laengen[i] = muster[i] * massstab;
  const int w = stiftbreite();
  const Strecke s = strecke(a.x, a.y, b.x, b.y, w);
  ziel_.gestrichelt({s.ax, s.ay}, {s.bx, s.by}, pen.color, w, laengen, glieder);
}

int VektorCanvas::TabellenSchriftmass::pixelgroesse(int h) {
  const glyphen::Schriftgroesse* g = glyphen::Groesse(h);
  return g ? g->pixelgroesse : 0;
}

int VektorCanvas::TabellenSchriftmass::oberlaenge(int h) {
  const glyphen::Schriftgroesse* g = glyphen::Groesse(h);
  return g ? g->oberlaenge : 0;
}

int VektorCanvas::TabellenSchriftmass::breite(int h, std::string_view utf8) {
  return glyphen::Breite(h, utf8);
}

void VektorCanvas::TextOut(int x, int y, std::string_view utf8) {
  pfad_schliessen();
  const int h = font.height;
  if (h < 1 || utf8.empty()) return;
  if (brush.style == BrushStil::Solid) {
    const int b = mass_.breite(h, utf8);
    if (b > 0) ziel_.flaeche(x, y, b, h, brush.color);
  }
  ziel_.text(x, static_cast<double>(y) + mass_.oberlaenge(h), mass_.pixelgroesse(h), font.color, utf8);
}

}  // namespace wb
