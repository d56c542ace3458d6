#pragma once
// The canvas on a plain pixel buffer: 0xFFRRGGBB per pixel, rows of width()
// pixels one after the other, so a QImage of Format_RGB32 can show the same
// memory (or, for a web page's canvas, the bytes R, G, B, A: Pixelformat). Every pixel is written by our own
// code (Bresenham, never anti-aliased); the labels' glyphs come from a table (canvas/glyphen.h), so the
// picture is the same on every machine and needs no font. Pure C++.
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
//  - Text: the glyph table's Liberation Sans Narrow, two-colour, at the largest
//    table size that fits the font height (see canvas/glyphen.h). With a
//    solid brush the cell (advance width x font height) is filled first. A
//    font height below the smallest table size writes nothing.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"

namespace wb {

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height, Pixelformat format = Pixelformat::ARGB);

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view utf8) override;

  // The pixels in the canvas's format, row after row without padding.
  const std::uint32_t* pixels() const { return pixel_.data(); }
  std::uint32_t* pixels() { return pixel_.data(); }
  void fill(Farbe f);
  // The size never changes; kept here so the pixel loops need no library call.
  int width() const { return breite_; }
  int height() const { return hoehe_; }
  // 0xRRGGBB of a pixel; for tests and checks. Outside the surface 0xFFFFFFFF,
  // which no colour has.
  std::uint32_t pixel(int x, int y) const;
  // Advance width of a text at the current font height, as TextOut sets it.
  int textbreite(std::string_view utf8) const;

 private:
  // A label's ink, rendered once: the same labels come back in every redraw.
  struct Textbild {
    int vorschub;                      // advance width
    std::vector<std::int32_t> punkte;  // ink pixels as (dy << 16) | (dx & 0xFFFF), relative to the cell
  };
  const Textbild& textbild(int hoehe, std::string_view utf8);
  // Fills x1..x2-1, y1..y2-1, clipped to the surface.
  void fuellen(long long x1, long long y1, long long x2, long long y2, std::uint32_t farbe);
  void linie(int x0, int y0, int x1, int y1);
  // A colour as a pixel of the canvas's format.
  std::uint32_t wert(Farbe f) const {
    return 0xFF000000u | (format_ == Pixelformat::ARGB ? f.rgb() : abgr(f));
  }
  static constexpr std::uint32_t abgr(Farbe f) {
    return (std::uint32_t{f.b} << 16) | (std::uint32_t{f.g} << 8) | f.r;
  }

  int breite_, hoehe_;
  std::ptrdiff_t zeile_;  // pixels per scan line
  Pixelformat format_;
  std::vector<std::uint32_t> pixel_;
  std::unordered_map<std::string, Textbild> textbilder_;
  std::string schluessel_;  // reused lookup key, so a cached label allocates nothing
};

}  // namespace wb
