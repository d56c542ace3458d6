#pragma once
// The canvas on a QImage (RGB32). Pixels of rectangles and lines are written by
// our own code (Bresenham, never anti-aliased); text is rendered by QPainter
// once per label and cached as its ink pixels, with a named narrow face so the picture is the same on every
// machine.
//
// Pixel rules beyond the contract in canvas.h:
//  - A line steps along its major axis (x when |dx| >= |dy|); at a tie the
//    minor coordinate stays with the start point's side.
//  - A pen of width w puts w pixels across the line: for x-major lines the
//    extra pixels lie below (y+1, ...), for y-major lines to the right
//    (x+1, ...). Rectangle outlines of width w are w rings growing inwards.
//    Widths below 1 count as 1.
//  - Dotted: 1 pixel on, 2 off. Dash-dot: 6 on, 3 off, 1 on, 3 off. The
//    pattern starts anew at the first pixel of every LineTo and runs along the
//    major axis. Rectangle outlines are always solid.
//  - Text uses Liberation Sans Narrow, two-colour (no anti-aliasing), at the
//    largest pixel size whose ascent + descent fits the font height. With a
//    solid brush the cell (advance width x font height) is filled first.
//    A font height below 1 writes nothing. TextOut needs a QGuiApplication
//    (the font database lives there).
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"

namespace wb {

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height);

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view utf8) override;

  const QImage& image() const { return img_; }
  QImage& image() { return img_; }
  // The size never changes; kept here so the pixel loops need no library call.
  int width() const { return breite_; }
  int height() const { return hoehe_; }
  // 0xRRGGBB of a pixel; for tests and checks. Outside the surface 0xFFFFFFFF,
  // which no colour has.
  std::uint32_t pixel(int x, int y) const;

  // The face TextOut uses for a cell height in pixels (cached).
  const QFont& qfont(int cellHeight);

 private:
  struct Schrift {
    int hoehe;
    QFont font;
    QFontMetrics metrik;
    int ascent;
  };
  const Schrift& schrift(int hoehe);
  // A label's ink, rendered once: the same labels come back in every redraw.
  struct Textbild {
    int vorschub;                      // advance width
    std::vector<std::int32_t> punkte;  // ink pixels as (dy << 16) | (dx & 0xFFFF), relative to the cell
  };
  const Textbild& textbild(int hoehe, std::string_view utf8);
  // Fills x1..x2-1, y1..y2-1, clipped to the surface.
  void fuellen(long long x1, long long y1, long long x2, long long y2, std::uint32_t farbe);
  void linie(int x0, int y0, int x1, int y1);

  QImage img_;
  int breite_, hoehe_;
  std::ptrdiff_t zeile_;  // pixels per scan line
  // Start of the pixels, detached from any copy a caller holds of image().
  std::uint32_t* pixel_() { return reinterpret_cast<std::uint32_t*>(img_.bits()); }
  std::deque<Schrift> schriften_;  // few heights in use: a linear search wins; stable references
  std::unordered_map<std::string, Textbild> textbilder_;
  std::string schluessel_;  // reused lookup key, so a cached label allocates nothing
};

}  // namespace wb
