/*
 * Forwards each drawing call to one of two canvases chosen at construction: the pixel raster at
 * exactly 1:1, or the vector canvas painting into pixel_ through maler_. Exactly one of raster_
 * and vektor_ is set, and every access to the pixels depends on which. Vector drawing needs
 * abschliessen() before the pixels are read.
 */
#include "canvas/skalen_canvas.h"

#include <cmath>
#include <cstring>

namespace wb {

SkalenCanvas::SkalenCanvas(int breite, int hoehe, double k, int geraet_breite, int geraet_hoehe,
                           Pixelformat format)
    : k_(k),
      geraet_breite_(std::max(geraet_breite, 0)),
      geraet_hoehe_(std::max(geraet_hoehe, 0)),
      format_(format) {
  // A scale of 1 with a different device size still takes the vector way, since the raster canvas
  // has no size but the picture's own.
  if (k == 1 && geraet_breite_ == breite && geraet_hoehe_ == hoehe) {
    raster_ = std::make_unique<RasterCanvas>(breite, hoehe, format);
    return;
  }
  // White, every byte 0xFF: one fill of memory, not a loop over pixels.
  pixel_.resize(static_cast<std::size_t>(geraet_breite_) * static_cast<std::size_t>(geraet_hoehe_));
  std::memset(pixel_.data(), 0xFF, pixel_.size() * sizeof pixel_[0]);
  // The painter gets the bare address of the buffer, so pixel_ must keep its size from here on.
  maler_.beginnen(pixel_.data(), geraet_breite_, geraet_hoehe_, geraet_breite_, k, format);
  vektor_ = std::make_unique<VektorCanvas>(breite, hoehe, mass_, maler_);
}

SkalenCanvas::SkalenCanvas(int breite, int hoehe, double k)
    : SkalenCanvas(breite, hoehe, k, static_cast<int>(std::lround(breite * k)),
                   static_cast<int>(std::lround(hoehe * k))) {}

Canvas& SkalenCanvas::ziel() {
  Canvas& z = raster_ ? static_cast<Canvas&>(*raster_) : static_cast<Canvas&>(*vektor_);
  // Callers set pen, brush and font on this object, so they are copied across before each call.
  z.pen = pen;
  z.brush = brush;
  z.font = font;
  return z;
}

void SkalenCanvas::Rectangle(int x1, int y1, int x2, int y2) { ziel().Rectangle(x1, y1, x2, y2); }

void SkalenCanvas::MoveTo(int x, int y) {
  Canvas::MoveTo(x, y);
  ziel().MoveTo(x, y);
}

void SkalenCanvas::LineTo(int x, int y) {
  // The position is kept here as well as in the target, which draws from its own.
  cx_ = x;
  cy_ = y;
  ziel().LineTo(x, y);
}

void SkalenCanvas::TextOut(int x, int y, std::string_view utf8) { ziel().TextOut(x, y, utf8); }

void SkalenCanvas::abschliessen() {
  // The raster canvas writes its pixels at once and has nothing left to hand over.
  if (vektor_) vektor_->abschliessen();
}

const std::uint32_t* SkalenCanvas::pixels() const { return raster_ ? raster_->pixels() : pixel_.data(); }
std::uint32_t* SkalenCanvas::pixels() { return raster_ ? raster_->pixels() : pixel_.data(); }

std::uint32_t SkalenCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0xFFFFFFFFu;
  if (raster_) return raster_->pixel(x, y);
  const std::uint32_t p =
      pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
  // Red lies in the lowest byte here, so red and blue change places: 0xFF0000FF gives 0xFF0000.
  if (format_ == Pixelformat::RGBA) return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  return p & 0xFFFFFFu;
}

}  // namespace wb
