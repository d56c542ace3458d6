#pragma once
// The vector canvas written as an SVG document: every shape of the redraw
// (geometry in canvas/vektor_canvas.h) becomes one element, so the picture
// scales without blur and, rendered at 1:1, covers the same pixels. The
// document's viewport clips everything outside the surface.
//
// Texts carry their glyphs: each glyph of the label face (canvas/schrift.h)
// that the picture uses is one path in the document's <defs>, and a text is a
// group of references to them at the face's advances and kerning, with the
// text itself as the group's aria-label. So the document looks the same on a
// machine without the face.
// Pure C++: no toolkit header here.
#include <map>
#include <string>
#include <string_view>

#include "canvas/vektor_canvas.h"

namespace wb {

// Text made safe for XML (and HTML): as element content, and as the value of
// an attribute in double quotes.
std::string xml_text(std::string_view t);
std::string xml_attribut(std::string_view t);

// The Ziel base comes first: it exists before the geometry is given it.
class SvgCanvas : private VektorCanvas::Ziel, public VektorCanvas {
 public:
  SvgCanvas(int width, int height, Schriftmass& mass);

  // The complete document (UTF-8), shown at `massstab` times the surface's
  // size (the viewBox stays the surface). Drawing may go on afterwards.
  std::string dokument(double massstab = 1);

 private:
  void flaeche(double x, double y, double b, double h, Farbe f) override;
  void rahmen(double x, double y, double b, double h, Farbe stift, int w,
              std::optional<Farbe> fuellung) override;
  void linien(const Linienzuege& l, Farbe stift, int w, bool rund) override;
  void gestrichelt(Punkt a, Punkt b, Farbe stift, int w, const double* muster, int glieder) override;
  void text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) override;

  std::string koerper_;                 // the elements so far, in drawing order
  std::map<int, std::string> glyphen_;  // the paths of the glyphs used, by glyph index
};

}  // namespace wb
