#pragma once
// Small drawings on whole pixels that every canvas must put down as the
// raster canvas does: rectangles, lines along rows and columns, wide pens,
// patterns, chains with corners, back-and-forth runs, clipping. The SVG
// canvas (rendered by librsvg) and the projector's painter (at whole scales)
// are each compared with the raster canvas on all of them.
#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "canvas/raster_canvas.h"

namespace wb_test {

constexpr int SZENE_B = 40, SZENE_H = 30;

struct Szene {
  const char* name;
  std::function<void(wb::Canvas&)> zeichnen;
};

inline void linie(wb::Canvas& c, int x0, int y0, int x1, int y1) {
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
}

// What every scene starts from: a white surface, a black solid pen of width
// 1, a clear brush.
inline void grund(wb::Canvas& c) {
  c.pen = {wb::WEISS, wb::PenStil::Solid, 1};
  c.brush = {wb::WEISS, wb::BrushStil::Solid};
  c.Rectangle(0, 0, SZENE_B, SZENE_H);
  c.pen.color = wb::SCHWARZ;
  c.brush.style = wb::BrushStil::Clear;
}

// The scene on the raster canvas: what the others must match.
inline wb::RasterCanvas Szene_im_raster(const Szene& s) {
  wb::RasterCanvas r(SZENE_B, SZENE_H);
  grund(r);
  s.zeichnen(r);
  return r;
}

// How a failing test names its scene.
inline void PrintTo(const Szene& s, std::ostream* os) { *os << s.name; }

// The scene's name as a test name: letters and digits, the rest '_'.
inline std::string Testname(const Szene& s) {
  std::string n = s.name;
  std::replace_if(
      n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return n;
}

constexpr wb::Farbe SZENE_BLAU{0, 0, 255};

inline const Szene SZENEN[] = {
    {"rectangle outlines of width 1 and 2, clear and filled",
     [](wb::Canvas& c) {
       c.Rectangle(2, 3, 12, 11);
       c.pen.width = 2;
       c.brush = {SZENE_BLAU, wb::BrushStil::Solid};
       c.Rectangle(15, 2, 30, 14);
       c.pen.width = 1;
       c.Rectangle(32, 3, 35, 6);  // a sample marker, filled
       c.pen.color = wb::ROT;
       c.brush = {wb::ROT, wb::BrushStil::Solid};
       c.Rectangle(3, 16, 9, 27);  // pen and brush alike
     }},
    {"rectangles narrower than two rings are all pen colour",
     [](wb::Canvas& c) {
       c.pen.width = 2;
       c.brush = {SZENE_BLAU, wb::BrushStil::Solid};
       c.Rectangle(3, 3, 7, 20);
       c.Rectangle(10, 3, 25, 6);
       c.pen.width = 1;
       c.Rectangle(28, 3, 30, 9);
       c.Rectangle(32, 3, 32, 9);  // empty: nothing
     }},
    {"sample markers: 3 x 3 outlines",
     [](wb::Canvas& c) {
       for (int i = 0; i < 5; ++i) {
         c.pen.color = wb::ROT;
         linie(c, 5 + 6 * i, 25, 5 + 6 * i, 10 + 2 * i);
         c.pen.color = wb::SCHWARZ;
         c.Rectangle(4 + 6 * i, 9 + 2 * i, 7 + 6 * i, 12 + 2 * i);
       }
     }},
    {"lines in all four directions leave their end pixel out",
     [](wb::Canvas& c) {
       linie(c, 3, 3, 20, 3);
       linie(c, 20, 6, 3, 6);
       linie(c, 25, 2, 25, 20);
       linie(c, 30, 20, 30, 2);
     }},
    {"a pen of width 2 widens down and to the right",
     [](wb::Canvas& c) {
       c.pen.width = 2;
       linie(c, 3, 3, 20, 3);
       linie(c, 20, 8, 3, 8);
       linie(c, 25, 2, 25, 20);
       linie(c, 30, 20, 30, 2);
     }},
    {"a staircase polyline and stems",
     [](wb::Canvas& c) {
       c.pen.color = wb::ROT;
       c.MoveTo(2, 25);
       for (int i = 0; i < 6; ++i) {
         c.LineTo(2 + 5 * i, 20 - 3 * i);
         c.LineTo(7 + 5 * i, 20 - 3 * i);
       }
       for (int x = 4; x < 38; x += 3) linie(c, x, 28, x, 24 - x / 4);
     }},
    {"dotted and dash-dot restart at every line",
     [](wb::Canvas& c) {
       c.pen.style = wb::PenStil::Dotted;
       linie(c, 2, 2, 30, 2);
       linie(c, 30, 5, 3, 5);
       linie(c, 4, 28, 4, 8);
       c.pen.style = wb::PenStil::DashDot;
       linie(c, 10, 28, 10, 8);
       c.MoveTo(14, 8);
       c.LineTo(14, 20);
       c.LineTo(14, 28);  // a chain: the pattern starts again at y 20
       linie(c, 2, 25, 38, 25);
       c.pen.width = 2;
       linie(c, 20, 10, 38, 10);
     }},
    {"patterns run from each line's start, across the surface and backwards",
     [](wb::Canvas& c) {
       c.pen.style = wb::PenStil::Dotted;
       linie(c, 1, 2, 38, 2);
       linie(c, 3, 28, 3, 5);
       c.pen.style = wb::PenStil::DashDot;
       linie(c, 37, 8, 6, 8);
       linie(c, 36, 10, 36, 29);
     }},
    {"chains with corners, width 1 and 2",
     [](wb::Canvas& c) {
       c.MoveTo(2, 2);
       c.LineTo(15, 2);
       c.LineTo(15, 12);
       c.LineTo(4, 12);
       c.LineTo(4, 6);
       c.LineTo(9, 6);  // the chain's last pixel stays out
       // Width 2 turning so that the raster has its square corner too (where
       // the widening lies outside a corner the raster leaves a notch, the
       // vector corner does not).
       c.pen.width = 2;
       c.pen.color = wb::ROT;
       c.MoveTo(20, 26);
       c.LineTo(20, 3);
       c.LineTo(36, 3);
       c.LineTo(36, 20);
     }},
    {"back and forth along one column and one row",
     [](wb::Canvas& c) {
       c.pen.width = 2;
       c.pen.color = wb::ROT;
       c.MoveTo(5, 10);
       for (int y : {20, 4, 14, 14, 8, 26, 12}) c.LineTo(5, y);  // a repeated point draws nothing
       c.LineTo(18, 12);
       c.LineTo(10, 12);
       c.LineTo(30, 12);
       c.LineTo(30, 25);
       c.pen.width = 1;
       c.pen.color = wb::SCHWARZ;
       c.MoveTo(35, 3);
       c.LineTo(35, 25);
       c.LineTo(35, 2);  // back past the start
     }},
    {"back and forth with growing swings, and 2-pixel lines",
     [](wb::Canvas& c) {
       c.MoveTo(10, 20);
       for (int i = 0; i < 9; ++i) c.LineTo(10, i % 2 ? 20 + i : 20 - i);
       c.pen.width = 2;
       linie(c, 14, 5, 36, 5);
       linie(c, 20, 9, 20, 27);
     }},
    {"a change of pen inside a chain",
     [](wb::Canvas& c) {
       c.MoveTo(2, 4);
       c.LineTo(20, 4);
       c.pen.color = wb::ROT;
       c.LineTo(20, 20);
       c.pen.width = 2;
       c.LineTo(5, 20);
       c.pen.color = SZENE_BLAU;
       c.pen.width = 1;
       c.LineTo(5, 4);
     }},
    {"clipped at the surface's edges",
     [](wb::Canvas& c) {
       linie(c, -10, 3, 60, 3);
       linie(c, 8, -5, 8, 50);
       c.pen.width = 2;
       linie(c, 50, SZENE_H - 1, 20, SZENE_H - 1);
       c.brush = {SZENE_BLAU, wb::BrushStil::Solid};
       c.Rectangle(30, 20, 60, 50);
     }},
};

}  // namespace wb_test
