#include "canvas/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "canvas/schrift.h"
#include "canvas/utf8.h"

namespace wb {

namespace {

// Coordinates are whole or half pixels, except where a sloped line starts half
// a step early; three decimals are far below what any renderer resolves.
void zahl(std::string& s, double v) {
  char buf[32];
#if defined(__EMSCRIPTEN__)
  // Its library has no to_chars for floating point; its printf knows no locale.
  const int n = std::snprintf(buf, sizeof buf, "%.3f", v);
  if (n <= 0 || n >= static_cast<int>(sizeof buf)) {
    s += '0';
    return;
  }
  char* ende = buf + n;
#else
  auto [ende, fehler] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  if (fehler != std::errc{}) {
    s += '0';
    return;
  }
#endif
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

// A position inside a text, in em: five decimals, a hundred-thousandth of
// an em being far below a pixel at any size.
void attribut_genau(std::string& s, const char* name, double v) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%.5f", v);
  std::string_view z(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!z.empty() && z.back() == '0') z.remove_suffix(1);
  if (!z.empty() && z.back() == '.') z.remove_suffix(1);
  s += ' ';
  s += name;
  s += "=\"";
  s += z;
  s += '"';
}

}  // namespace

// Text content for XML: markup characters escaped, malformed UTF-8 (read as
// the raster canvas reads its labels) and the characters XML forbids replaced
// by U+FFFD; control characters other than tab left out.
std::string xml_text(std::string_view t) {
  std::string s;
  s.reserve(t.size() + 8);
  std::size_t i = 0;
  while (i < t.size()) {
    char32_t c = utf8_naechstes(t, i);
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

// The text as an attribute's value: as xml_text, and the quote escaped.
std::string xml_attribut(std::string_view t) {
  std::string s;
  for (const char c : xml_text(t)) {
    if (c == '"')
      s += "&quot;";
    else
      s += c;
  }
  return s;
}

SvgCanvas::SvgCanvas(int width, int height, Schriftmass& mass)
    : VektorCanvas(width, height, mass, static_cast<VektorCanvas::Ziel&>(*this)) {}

namespace {

// The start of a rectangle: its place and size.
void rechteck(std::string& s, double x, double y, double b, double h) {
  s += "<rect";
  attribut(s, "x", x);
  attribut(s, "y", y);
  attribut(s, "width", b);
  attribut(s, "height", h);
}

}  // namespace

void SvgCanvas::flaeche(double x, double y, double b, double h, Farbe f) {
  std::string& s = koerper_;
  rechteck(s, x, y, b, h);
  s += " fill=\"" + farbe(f) + "\"/>\n";
}

void SvgCanvas::rahmen(double x, double y, double b, double h, Farbe stift, int w,
                       std::optional<Farbe> fuellung) {
  std::string& s = koerper_;
  rechteck(s, x, y, b, h);
  if (fuellung) s += " fill=\"" + farbe(*fuellung) + "\"";
  s += " stroke=\"" + farbe(stift) + "\"";
  if (w != 1) attribut(s, "stroke-width", w);
  s += "/>\n";
}

void SvgCanvas::linien(const Linienzuege& l, Farbe stift, int w, bool rund) {
  std::string& s = koerper_;
  s += "<path stroke=\"" + farbe(stift) + "\"";
  if (w != 1) attribut(s, "stroke-width", w);
  if (rund) s += " stroke-linejoin=\"round\"";
  s += " d=\"";
  for (std::size_t i = 0; i < l.anfaenge.size(); ++i) {
    const std::size_t von = l.anfaenge[i],
                      bis = i + 1 < l.anfaenge.size() ? l.anfaenge[i + 1] : l.punkte.size();
    const Punkt a = l.punkte[von];
    s += 'M';
    punkt(s, a.x, a.y);
    if (bis - von == 2 && l.punkte[von + 1].x == a.x) {
      s += 'V';
      zahl(s, l.punkte[von + 1].y);
    } else if (bis - von == 2 && l.punkte[von + 1].y == a.y) {
      s += 'H';
      zahl(s, l.punkte[von + 1].x);
    } else {
      s += 'L';
      for (std::size_t k = von + 1; k < bis; ++k) {
        if (k > von + 1) s += ' ';
        punkt(s, l.punkte[k].x, l.punkte[k].y);
      }
    }
  }
  s += "\"/>\n";
}

void SvgCanvas::gestrichelt(Punkt a, Punkt b, Farbe stift, int w, const double* muster, int glieder) {
  std::string& s = koerper_;
  s += "<path stroke=\"" + farbe(stift) + "\"";
  if (w != 1) attribut(s, "stroke-width", w);
  s += " stroke-dasharray=\"";
  for (int i = 0; i < glieder; ++i) {
    if (i) s += ' ';
    zahl(s, muster[i]);
  }
  s += "\" d=\"M";
  punkt(s, a.x, a.y);
  s += 'L';
  punkt(s, b.x, b.y);
  s += "\"/>\n";
}

void SvgCanvas::text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) {
  std::string& s = koerper_;
  // One group per text, in em units from its baseline's start.
  s += "<g fill=\"" + farbe(f) + "\" transform=\"translate(";
  punkt(s, x, y);
  s += ") scale(";
  zahl(s, pixelgroesse);
  s += ")\" aria-label=\"" + xml_attribut(utf8) + "\">";
  Schrift& schrift = Schrift::Label();
  double stift = 0;  // em
  int vorher = -1;
  for (std::size_t i = 0; i < utf8.size();) {
    const int g = schrift.glyph(utf8_naechstes(utf8, i));
    if (vorher >= 0) stift += schrift.unterschneidung_em(vorher, g);
    double vorschub = 0;
    const std::string& d = schrift.pfad(g, vorschub);
    if (!d.empty()) {  // a blank: its advance only
      glyphen_.try_emplace(g, d);
      s += "<use xlink:href=\"#g" + std::to_string(g) + "\"";
      if (stift != 0) attribut_genau(s, "x", stift);
      s += "/>";
    }
    stift += vorschub;
    vorher = g;
  }
  s += "</g>\n";
}

std::string SvgCanvas::dokument(double massstab) {
  abschliessen();
  std::string s;
  s.reserve(koerper_.size() + 400);
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
       "version=\"1.1\"";
  attribut(s, "width", width() * massstab);
  attribut(s, "height", height() * massstab);
  s += " viewBox=\"0 0 ";
  punkt(s, width(), height());
  // Butt caps and square joins: the raster's lines end and meet on pixel edges.
  s += "\" fill=\"none\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\">\n";
  if (!glyphen_.empty()) {
    // The glyphs of the label face, their outlines in em units.
    s += "<defs>\n";
    for (const auto& [g, d] : glyphen_) s += "<path id=\"g" + std::to_string(g) + "\" d=\"" + d + "\"/>\n";
    s += "</defs>\n";
  }
  s += koerper_;
  s += "</svg>\n";
  return s;
}

}  // namespace wb
