#include "canvas/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "canvas/glyphen.h"

namespace wb {

namespace {

// Coordinates are whole or half pixels, except where a sloped line starts half
// a step early; three decimals are far below what any renderer resolves.
void zahl(std::string& s, double v) {
  char buf[32];
  auto [ende, fehler] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  if (fehler != std::errc{}) {
    s += '0';
    return;
  }
  while (ende > buf && ende[-1] == '0') --ende;
  if (ende > buf && ende[-1] == '.') --ende;
  if (ende - buf == 2 && buf[0] == '-' && buf[1] == '0') {
    s += '0';
    return;
  }
  s.append(buf, ende);
}

void punkt(std::string& s, double x, double y) {
  zahl(s, x);
  s += ' ';
  zahl(s, y);
}

std::string farbe(Farbe f) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string s = "#";
  for (std::uint8_t k : {f.r, f.g, f.b}) {
    s += HEX[k >> 4];
    s += HEX[k & 15];
  }
  return s;
}

void attribut(std::string& s, const char* name, double v) {
  s += ' ';
  s += name;
  s += "=\"";
  zahl(s, v);
  s += '"';
}

void utf8_anhaengen(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Text content for XML: markup characters escaped, malformed UTF-8 and the
// characters XML forbids replaced by U+FFFD, as the raster canvas's decoder
// shows them; control characters other than tab left out.
std::string xml_text(std::string_view t) {
  std::string s;
  s.reserve(t.size() + 8);
  std::size_t i = 0;
  while (i < t.size()) {
    const auto b0 = static_cast<unsigned char>(t[i]);
    char32_t c = 0xFFFD;
    std::size_t laenge = 1;
    if (b0 < 0x80) {
      c = b0;
    } else {
      // Lead byte: how many continuation bytes follow, and the smallest value
      // that needs this many (shorter forms are malformed).
      const int folge = b0 >= 0xC2 && b0 <= 0xDF   ? 1
                        : b0 >= 0xE0 && b0 <= 0xEF ? 2
                        : b0 >= 0xF0 && b0 <= 0xF4 ? 3
                                                   : 0;
      const char32_t kleinste[4] = {0, 0x80, 0x800, 0x10000};
      char32_t v = b0 & (0x3F >> folge);
      bool gut = folge > 0 && t.size() - i > static_cast<std::size_t>(folge);
      for (int k = 1; gut && k <= folge; ++k) {
        const auto b = static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]);
        gut = (b & 0xC0) == 0x80;
        v = (v << 6) | (b & 0x3F);
      }
      if (gut && v >= kleinste[folge] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
        c = v;
        laenge = static_cast<std::size_t>(folge) + 1;
      }
    }
    i += laenge;
    if (c == 0xFFFE || c == 0xFFFF) c = 0xFFFD;
    switch (c) {
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '&':
        s += "&amp;";
        break;
      default:
        if (c < 0x20 && c != '\t') break;
        utf8_anhaengen(s, c);
    }
  }
  return s;
}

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

SvgCanvas::SvgCanvas(int width, int height, Schriftmass& mass)
    : breite_(width), hoehe_(height), mass_(mass) {}

int SvgCanvas::stiftbreite() const { return std::max(pen.width, 1); }

void SvgCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  pfad_schliessen();
  if (x2 <= x1 || y2 <= y1) return;
  const int w = stiftbreite();
  const double b = static_cast<double>(x2) - x1, h = static_cast<double>(y2) - y1;
  std::string& s = koerper_;
  const bool voll = b <= 2.0 * w || h <= 2.0 * w;  // the rings meet: no interior
  if (voll || (brush.style == BrushStil::Solid && brush.color == pen.color)) {
    s += "<rect";
    attribut(s, "x", x1);
    attribut(s, "y", y1);
    attribut(s, "width", b);
    attribut(s, "height", h);
    s += " fill=\"" + farbe(voll ? pen.color : brush.color) + "\"/>\n";
    return;
  }
  s += "<rect";
  attribut(s, "x", x1 + w / 2.0);
  attribut(s, "y", y1 + w / 2.0);
  attribut(s, "width", b - w);
  attribut(s, "height", h - w);
  if (brush.style == BrushStil::Solid) s += " fill=\"" + farbe(brush.color) + "\"";
  s += " stroke=\"" + farbe(pen.color) + "\"";
  if (w != 1) attribut(s, "stroke-width", w);
  s += "/>\n";
}

void SvgCanvas::MoveTo(int x, int y) {
  if (x != cx_ || y != cy_) kette_beenden();
  Canvas::MoveTo(x, y);
}

void SvgCanvas::LineTo(int x, int y) {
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
    d_.clear();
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

void SvgCanvas::lauf_beenden() {
  const Lauf l = *lauf_;
  lauf_.reset();
  const Pt s = kette_[l.anfang], e = kette_.back();
  const int a = l.senkrecht ? s.y : s.x, b = l.senkrecht ? e.y : e.x;
  const auto [von, bis] = a == b ? std::pair{1, 0} : intervall(a, b);
  if (von == l.von && bis == l.bis) return;  // the polyline covers it already
  // The run went back and forth: one extra stroke over all its pixels.
  const double q = (std::max(pfad_pen_.width, 1) - 1) / 2.0;
  d_ += 'M';
  if (l.senkrecht) {
    punkt(d_, s.x + 0.5 + q, l.von);
    d_ += 'V';
    zahl(d_, l.bis + 1.0);
  } else {
    punkt(d_, l.von, s.y + 0.5 + q);
    d_ += 'H';
    zahl(d_, l.bis + 1.0);
  }
}

void SvgCanvas::kette_beenden() {
  if (lauf_) lauf_beenden();
  std::vector<Pt> v;
  v.reserve(kette_.size());
  for (const Pt& p : kette_)
    if (v.empty() || !(v.back() == p)) v.push_back(p);
  kette_.clear();
  if (v.size() < 2) return;
  const int w = std::max(pfad_pen_.width, 1);
  const double q = (w - 1) / 2.0;
  const Strecke erste = strecke(v[0].x, v[0].y, v[1].x, v[1].y, w);
  const std::size_t k = v.size() - 1;
  const Strecke letzte = strecke(v[k - 1].x, v[k - 1].y, v[k].x, v[k].y, w);
  d_ += 'M';
  punkt(d_, erste.ax, erste.ay);
  d_ += 'L';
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
    punkt(d_, v[i].x + 0.5 + qx, v[i].y + 0.5 + qy);
    d_ += ' ';
  }
  punkt(d_, letzte.bx, letzte.by);
}

void SvgCanvas::pfad_schliessen() {
  kette_beenden();
  if (pfad_offen_ && !d_.empty()) {
    koerper_ += "<path stroke=\"" + farbe(pfad_pen_.color) + "\"";
    if (std::max(pfad_pen_.width, 1) != 1) attribut(koerper_, "stroke-width", pfad_pen_.width);
    // Sloped strokes meet in round joins: a miter would be cut off at a sharp
    // tip, where the raster keeps the tip's pixel.
    if (schraeg_) koerper_ += " stroke-linejoin=\"round\"";
    koerper_ += " d=\"" + d_ + "\"/>\n";
  }
  pfad_offen_ = false;
  schraeg_ = false;
  d_.clear();
}

void SvgCanvas::gestrichelt(Pt a, Pt b) {
  // Pattern lengths in pixels of the major axis: 1 on 2 off, 6 on 3 off 1 on 3 off.
  static constexpr double PUNKTE[] = {1, 2};
  static constexpr double STRICHPUNKT[] = {6, 3, 1, 3};
  const bool punktiert = pen.style == PenStil::Dotted;
  const double* muster = punktiert ? PUNKTE : STRICHPUNKT;
  const int glieder = punktiert ? 2 : 4;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double massstab = std::hypot(dx, dy) / std::max(std::fabs(dx), std::fabs(dy));
  const int w = stiftbreite();
  const Strecke s = strecke(a.x, a.y, b.x, b.y, w);
  std::string& k = koerper_;
  k += "<path stroke=\"" + farbe(pen.color) + "\"";
  if (w != 1) attribut(k, "stroke-width", w);
  k += " stroke-dasharray=\"";
  for (int i = 0; i < glieder; ++i) {
    if (i) k += ' ';
    zahl(k, muster[i] * massstab);
  }
  k += "\" d=\"M";
  punkt(k, s.ax, s.ay);
  k += 'L';
  punkt(k, s.bx, s.by);
  k += "\"/>\n";
}

int SvgCanvas::TabellenSchriftmass::pixelgroesse(int h) {
  const glyphen::Schriftgroesse* g = glyphen::Groesse(h);
  return g ? g->pixelgroesse : 0;
}

int SvgCanvas::TabellenSchriftmass::oberlaenge(int h) {
  const glyphen::Schriftgroesse* g = glyphen::Groesse(h);
  return g ? g->oberlaenge : 0;
}

int SvgCanvas::TabellenSchriftmass::breite(int h, std::string_view utf8) { return glyphen::Breite(h, utf8); }

void SvgCanvas::TextOut(int x, int y, std::string_view utf8) {
  pfad_schliessen();
  const int h = font.height;
  if (h < 1 || utf8.empty()) return;
  std::string& s = koerper_;
  if (brush.style == BrushStil::Solid) {
    const int b = mass_.breite(h, utf8);
    if (b > 0) {
      s += "<rect";
      attribut(s, "x", x);
      attribut(s, "y", y);
      attribut(s, "width", b);
      attribut(s, "height", h);
      s += " fill=\"" + farbe(brush.color) + "\"/>\n";
    }
  }
  s += "<text xml:space=\"preserve\"";
  attribut(s, "x", x);
  attribut(s, "y", static_cast<double>(y) + mass_.oberlaenge(h));
  attribut(s, "font-size", mass_.pixelgroesse(h));
  s += " fill=\"" + farbe(font.color) + "\">" + xml_text(utf8) + "</text>\n";
}

std::string SvgCanvas::dokument() {
  pfad_schliessen();
  std::string s;
  s.reserve(koerper_.size() + 400);
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  attribut(s, "width", breite_);
  attribut(s, "height", hoehe_);
  s += " viewBox=\"0 0 ";
  punkt(s, breite_, hoehe_);
  s += "\" font-family=\"";
  s += SCHRIFTART;
  // Butt caps and square joins: the raster's lines end and meet on pixel edges.
  s += "\" fill=\"none\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\">\n";
  s += koerper_;
  s += "</svg>\n";
  return s;
}

}  // namespace wb
