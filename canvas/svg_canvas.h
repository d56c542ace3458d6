#pragma once
// The vector canvas written as an SVG document: every shape of the redraw
// (geometry in canvas/vektor_canvas.h) becomes one element, so the picture
// scales without blur and, rendered at 1:1, covers the same pixels. The
// document's viewport clips everything outside the surface.
// Pure C++: no toolkit header here.
#include <string>
#include <string_view>

#include "canvas/vektor_canvas.h"

namespace wb {

// The Ziel base comes first: it exists before the geometry is given it.
class SvgCanvas : private VektorCanvas::Ziel, public VektorCanvas {
 public:
  SvgCanvas(int width, int height, Schriftmass& mass);

  // The complete document (UTF-8). Drawing may go on afterwards.
  std::string dokument();

 private:
  void flaeche(double x, double y, double b, double h, Farbe f) override;
  void rahmen(double x, double y, double b, double h, Farbe stift, int w,
              std::optional<Farbe> fuellung) override;
  void linien(const Linienzuege& l, Farbe stift, int w, bool rund) override;
  void gestrichelt(Punkt a, Punkt b, Farbe stift, int w, const double* muster, int glieder) override;
  void text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) override;

  std::string koerper_;  // the elements so far, in drawing order
};

}  // namespace wb
