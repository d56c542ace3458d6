#pragma once
// The picture at any scale into a pixel buffer of its own, for the screens,
// files and prints that are not one device pixel per picture pixel: at
// k = 1 the raster canvas itself (the picture's own pixels), at any other
// scale the redraw's vector shapes painted by the Pixelmaler (strokes along
// rows and columns on whole device pixels, sloped ones smoothed, text from
// the face's outlines). Every front end that is not at 1:1 draws with it.
// Pure C++: no toolkit here.
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/pixelmaler.h"
#include "canvas/raster_canvas.h"
#include "canvas/vektor_canvas.h"

namespace wb {

class SkalenCanvas : public Canvas {
 public:
  // A picture of breite x hoehe (its own pixels) at scale k (0.5 to 8):
  // geraet_breite x geraet_hoehe device pixels, usually the product rounded,
  // in either pixel format.
  SkalenCanvas(int breite, int hoehe, double k, int geraet_breite, int geraet_hoehe,
               Pixelformat format = Pixelformat::ARGB);
  // The same with the device size breite·k x hoehe·k, rounded.
  SkalenCanvas(int breite, int hoehe, double k);

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view utf8) override;

  // Hands what is still open to the pixels; call after the redraw (more
  // drawing may follow).
  void abschliessen();

  // The device pixels in the canvas's format, rows of width() pixels.
  const std::uint32_t* pixels() const;
  std::uint32_t* pixels();
  int width() const { return geraet_breite_; }
  int height() const { return geraet_hoehe_; }
  double massstab() const { return k_; }
  // 0xRRGGBB of a device pixel; outside 0xFFFFFFFF.
  std::uint32_t pixel(int x, int y) const;

 private:
  Canvas& ziel();

  double k_;
  int geraet_breite_, geraet_hoehe_;
  Pixelformat format_;
  std::unique_ptr<RasterCanvas> raster_;  // k = 1
  std::vector<std::uint32_t> pixel_;      // otherwise
  Pixelmaler maler_;
  VektorCanvas::TabellenSchriftmass mass_;
  std::unique_ptr<VektorCanvas> vektor_;
};

}  // namespace wb
