/*
 * Draws on small surfaces and compares the result pixel by pixel with sets, text maps, a second
 * canvas or a picture painted by Qt. A typical test sets pen, brush or font, draws, and then reads
 * the surface through helpers that collect changed pixels, print it as rows of characters, or
 * measure the box of one colour. Drawing state and pen position live in the canvas, so they carry
 * over from one call to the next until set again. The last test checks a canvas that stores calls
 * together with their state instead of painting.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/rasterbild.h"
#include "canvas/glyphen.h"
#include "canvas/raster_canvas.h"
#include "qt_umgebung.h"
#include "recording_canvas.h"
#include "tools/glyphtabelle/referenzschrift.h"

namespace wb {
namespace {

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// registered environment, so it is created with new and must not be deleted here. Nothing reads
// the pointer, hence the attribute.
[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QGuiApplication>);

constexpr Farbe BLAU{0, 0, 255};

using Punkt = std::pair<int, int>;
using Punkte = std::set<Punkt>;

// Compares the full 32-bit value, so a pixel painted in exactly the background colour counts as
// untouched. Returning a set makes the order of drawing and repeated painting irrelevant to a
// comparison.
Punkte andersAls(const RasterCanvas& c, Farbe hintergrund) {
  Punkte r;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) != hintergrund.rgb()) r.insert({x, y});
  return r;
}

// The surface as text, one string a row; colours not in the legend show as '?'.
std::vector<std::string> karte(const RasterCanvas& c, const std::map<std::uint32_t, char>& legende) {
  std::vector<std::string> r;
  for (int y = 0; y < c.height(); ++y) {
    std::string zeile;
    for (int x = 0; x < c.width(); ++x) {
      // The lookup needs an exact colour match. A blended shade therefore turns into '?', which
      // occurs in no expected map and so fails the comparison.
      const auto it = legende.find(c.pixel(x, y));
      zeile += it == legende.end() ? '?' : it->second;
    }
    r.push_back(zeile);
  }
  return r;
}

// The border comes from the pen and the interior from the brush, so both get the colour. Pen style
// and width are not reset, and a patterned pen would leave gaps in the border. Callers use it on a
// new canvas and set their own pen or brush afterwards, because it overwrites both.
void flaeche(RasterCanvas& c, Farbe f) {
  c.pen.color = f;
  c.brush = {f, BrushStil::Solid};
  c.Rectangle(0, 0, c.width(), c.height());
}

void linie(Canvas& c, int x0, int y0, int x1, int y1) {
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
}

TEST(RasterCanvas, StartsWhiteInRgb32) {
  const RasterCanvas c(7, 5);
  const QImage bild = Rasterbild(c);
  EXPECT_EQ(bild.format(), QImage::Format_RGB32);
  EXPECT_EQ(bild.size(), QSize(7, 5));
  // constBits does not detach the image, so the address is that of the canvas's own pixels. The
  // image must therefore not outlive the canvas.
  EXPECT_EQ(bild.constBits(), reinterpret_cast<const uchar*>(c.pixels())) << "the same memory, no copy";
  EXPECT_EQ(andersAls(c, WEISS), Punkte{});
  // Columns run from 0 to 6 here, so x = 7 and y = -1 both lie outside. Such a read gives opaque
  // white.
  EXPECT_EQ(c.pixel(7, 0), 0xFFFFFFFFu);
  EXPECT_EQ(c.pixel(0, -1), 0xFFFFFFFFu);
}

// ---- Lines ---------------------------------------------------------------

struct LinienFall {
  const char* name;
  int x0, y0, x1, y1;
  Punkte erwartet;
};

// For the shallow case, 5 steps cover 2 rows: the exact offsets 0, 0.4, 0.8, 1.2 and 1.6 round to
// 0, 0, 1, 1 and 2. Because ties depend on the start, a line and its reverse may differ: between
// (0,0) and (4,2), column 1 is set in row 0 going forward but in row 1 coming back.
TEST(RasterCanvas, LineToDrawsBresenhamPixelsWithoutTheEndPixel) {
  const LinienFall faelle[] = {
      {"right", 2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {"left", 6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {"down", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
      {"up", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
      {"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
      {"antidiagonal", 4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}}},
      {"shallow", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"steep", 0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      // Ties stay on the start point's side, in either direction.
      {"tie forward", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"tie backward", 4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
      {"one pixel", 3, 3, 4, 4, {{3, 3}}},
      {"zero length", 3, 3, 3, 3, {}},
  };
  for (const auto& f : faelle) {
    RasterCanvas c(8, 8);
    linie(c, f.x0, f.y0, f.x1, f.y1);
    EXPECT_EQ(andersAls(c, WEISS), f.erwartet) << f.name;
    // The pen moves to the end point although that pixel is not painted. The next LineTo begins
    // there and paints it, so joined lines leave no hole and paint no joint twice.
    EXPECT_EQ(c.penX(), f.x1) << f.name;
    EXPECT_EQ(c.penY(), f.y1) << f.name;
  }
}

// Every direction from one point against the definition: pixel i of n lies i
// steps along the major axis and at the nearest minor offset, ties to the start.
TEST(RasterCanvas, LinesInAllOctantsFollowTheNearestPixelRule) {
  // Starting at the centre of a 19 x 19 surface keeps all 361 end points on it, so clipping plays
  // no part in this test.
  constexpr int kM = 9;
  for (int x1 = 0; x1 <= 2 * kM; ++x1) {
    for (int y1 = 0; y1 <= 2 * kM; ++y1) {
      RasterCanvas c(2 * kM + 1, 2 * kM + 1);
      linie(c, kM, kM, x1, y1);
      const int dx = x1 - kM, dy = y1 - kM;
      // When start and end coincide, n is 0 and the loop below does not run, so the division by n
      // is never reached with zero.
      const int n = std::max(std::abs(dx), std::abs(dy));
      const int m = std::min(std::abs(dx), std::abs(dy));
      Punkte erwartet;
      for (int i = 0; i < n; ++i) {
        // ceil(v - 0.5) rounds to the nearest whole number but takes halves down: 0.5 becomes 0
        // and 0.75 becomes 1. std::round would move a half away from the start and break the tie
        // rule.
        const int versatz = static_cast<int>(std::ceil(static_cast<double>(i) * m / n - 0.5));
        const int haupt = i, neben = versatz;
        const bool xHaupt = std::abs(dx) >= std::abs(dy);
        // The offset is worked out as a magnitude and gets its sign only here, so ties fall
        // towards the start in all octants. On exact diagonals both offsets are equal, and it does
        // not matter which axis counts as the major one.
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        erwartet.insert({kM + sx * (xHaupt ? haupt : neben), kM + sy * (xHaupt ? neben : haupt)});
      }
      EXPECT_EQ(andersAls(c, WEISS), erwartet) << "to (" << x1 << "," << y1 << ")";
    }
  }
}

struct MusterFall {
  const char* name;
  PenStil stil;
  std::vector<Punkt> pfad;  // MoveTo the first point, LineTo the others
  bool senkrecht;           // read column 1 instead of row 1
  std::string erwartet;     // along row/column 1: '#' pen, '.' background
};

// Dotted repeats every 3 pixels, one set and two left out. Dash-dot repeats every 13: six set,
// three out, one set, three out. Its 27-pixel line thus holds two full periods and the first pixel
// of a third, at x = 26. In the restart case pixel 4 is set because it begins a new line; a
// continued pattern would have a gap there.
TEST(RasterCanvas, PenPatternsStartAtEachLineAndLeaveGapsUntouched) {
  const MusterFall faelle[] = {
      {"dotted", PenStil::Dotted, {{0, 1}, {14, 1}}, false, "#..#..#..#..#................."},
      {"dotted backwards", PenStil::Dotted, {{14, 1}, {0, 1}}, false, "..#..#..#..#..#..............."},
      {"dotted vertical", PenStil::Dotted, {{1, 0}, {1, 8}}, true, "#..#..#......................."},
      {"dash-dot", PenStil::DashDot, {{0, 1}, {27, 1}}, false, "######...#...######...#...#..."},
      {"phase restarts per LineTo",
       PenStil::Dotted,
       {{0, 1}, {4, 1}, {8, 1}},
       false,
       "#..##..#......................"},
      {"solid", PenStil::Solid, {{0, 1}, {5, 1}}, false, "#####........................."},
  };
  for (const auto& f : faelle) {
    RasterCanvas c(30, 30);
    flaeche(c, GELB);
    // Set after the background, since filling overwrites the pen colour and needs an unbroken
    // border.
    c.pen = {SCHWARZ, f.stil, 1};
    c.MoveTo(f.pfad[0].first, f.pfad[0].second);
    for (std::size_t k = 1; k < f.pfad.size(); ++k) c.LineTo(f.pfad[k].first, f.pfad[k].second);
    std::string gelesen;
    for (int i = 0; i < 30; ++i) {
      const std::uint32_t p = f.senkrecht ? c.pixel(1, i) : c.pixel(i, 1);
      gelesen += p == SCHWARZ.rgb() ? '#' : p == GELB.rgb() ? '.' : '?';
    }
    EXPECT_EQ(gelesen, f.erwartet) << f.name;
  }
}

struct KartenFall {
  const char* name;
  // Receives a yellow surface, a red solid pen of width 1 and a blue solid brush, and changes only
  // what its case needs. Each case has its own canvas, so no change reaches the next one.
  std::function<void(RasterCanvas&)> zeichnen;
  std::vector<std::string> erwartet;
};

// b is the number of columns and h the number of rows, so each expected map needs h strings of b
// characters.
void pruefeKarten(const std::vector<KartenFall>& faelle, int b, int h) {
  for (const auto& f : faelle) {
    RasterCanvas c(b, h);
    flaeche(c, GELB);
    c.pen = {ROT, PenStil::Solid, 1};
    c.brush = {BLAU, BrushStil::Solid};
    f.zeichnen(c);
    EXPECT_EQ(karte(c, {{GELB.rgb(), '.'}, {ROT.rgb(), '#'}, {BLAU.rgb(), 'b'}}), f.erwartet) << f.name;
  }
}

TEST(RasterCanvas, TwoPixelPenWidensBelowOrToTheRight) {
  pruefeKarten(
      {
          {"x-major: pixel below",
           [](RasterCanvas& c) {
             // Six columns and three rows make this x-major, with pixels (1,1), (2,1), (3,2),
             // (4,2), (5,3) and (6,3). Each is repeated one row lower, which is why row 2 shows
             // four: two of its own and two from row 1.
             c.pen.width = 2;
             linie(c, 1, 1, 7, 4);
           },
           {"..........", ".##.......", ".####.....", "...####...", ".....##...", "..........", "..........",
            ".........."}},
          {"y-major: pixel to the right",
           [](RasterCanvas& c) {
             c.pen.width = 2;
             linie(c, 1, 1, 4, 7);
           },
           {"..........", ".##.......", ".##.......", "..##......", "..##......", "...##.....", "...##.....",
            ".........."}},
          {"dotted keeps its pattern on both pixels",
           [](RasterCanvas& c) {
             // The second pixel follows the on or off state of its step along the line, so the
             // dots become two-pixel columns with the gaps still open.
             c.pen = {ROT, PenStil::Dotted, 2};
             linie(c, 0, 1, 7, 1);
           },
           {"..........", "#..#..#...", "#..#..#...", "..........", "..........", "..........", "..........",
            ".........."}},
      },
      10, 8);
}

// A line partly off the surface must set exactly the pixels the same line
// sets on a larger surface, pattern phase and wide pen included.
TEST(RasterCanvas, ClippedLinesMatchTheSameLinesOnALargerSurface) {
  // The shift moves all end points to x 45..140 and y 55..131 on the 200 x 200 surface. Nothing is
  // clipped there, wide pen included, so it can serve as the reference.
  constexpr int kB = 30, kH = 20, kDx = 85, kDy = 90;
  // Both lists hold values far outside, just outside, on the first and last pixel, and inside.
  // Combined as start and end they give 2401 lines for each pen.
  const int xs[] = {-40, -1, 0, 13, 29, 30, 55};
  const int ys[] = {-35, -1, 0, 9, 19, 20, 41};
  const Pen stifte[] = {
      {SCHWARZ, PenStil::Solid, 1}, {SCHWARZ, PenStil::Dotted, 2}, {SCHWARZ, PenStil::DashDot, 1}};
  RasterCanvas klein(kB, kH), gross(200, 200);
  for (const Pen& stift : stifte) {
    for (int xa : xs)
      for (int ya : ys)
        for (int xe : xs)
          for (int ye : ys) {
            // Both surfaces are reused for all lines, so pixels left from the previous one would
            // be counted as differences.
            klein.fill(WEISS);
            gross.fill(WEISS);
            klein.pen = gross.pen = stift;
            linie(klein, xa, ya, xe, ye);
            linie(gross, xa + kDx, ya + kDy, xe + kDx, ye + kDy);
            int falsch = 0;
            for (int y = 0; y < kH; ++y)
              for (int x = 0; x < kB; ++x) falsch += klein.pixel(x, y) != gross.pixel(x + kDx, y + kDy);
            ASSERT_EQ(falsch, 0) << "(" << xa << "," << ya << ")->(" << xe << "," << ye << ") style "
                                 << static_cast<int>(stift.style) << " width " << stift.width;
          }
  }
}

struct FernFall {
  const char* name;
  int width;
  int x0, y0, x1, y1;
  // Tells for a pixel on the surface whether the line must have set it.
  std::function<bool(int, int)> gesetzt;
};

TEST(RasterCanvas, FarAwayEndpointsAreClipped) {
  const FernFall faelle[] = {
      {"row across", 1, -100000, 5, 100000, 5, [](int, int y) { return y == 5; }},
      {"column across", 1, 7, 100000, 7, -100000, [](int x, int) { return x == 7; }},
      {"diagonal", 1, -100000, -100000, 100000, 100000, [](int x, int y) { return x == y; }},
      {"diagonal backwards", 1, 100000, 100000, -100000, -100000, [](int x, int y) { return x == y; }},
      {"int extremes", 1, INT_MIN, INT_MIN, INT_MAX, INT_MAX, [](int x, int y) { return x == y; }},
      {"slight slope", 1, -100000, 7, 100000, 9, [](int, int y) { return y == 8; }},
      {"above the surface", 1, -100000, -5, 100000, -5, [](int, int) { return false; }},
      {"left of the surface", 1, -5, -5, -1, 100000, [](int, int) { return false; }},
      {"wide pen reaches in from above", 2, -100000, -1, 100000, -1, [](int, int y) { return y == 0; }},
      {"wide pen reaches in from the left", 2, -1, -100000, -1, 100000, [](int x, int) { return x == 0; }},
  };
  for (const auto& f : faelle) {
    RasterCanvas c(20, 15);
    c.pen.width = f.width;
    linie(c, f.x0, f.y0, f.x1, f.y1);
    Punkte erwartet;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        if (f.gesetzt(x, y)) erwartet.insert({x, y});
    EXPECT_EQ(andersAls(c, WEISS), erwartet) << f.name;
  }
}

// ---- Rectangles ----------------------------------------------------------

TEST(RasterCanvas, RectangleCoversRightAndBottomEdgesExclusive) {
  // Right and bottom are exclusive: (1,1,6,5) covers columns 1 to 5 and rows 1 to 4, border
  // included. A clipped rectangle keeps its border where it really lies, so (-5,2,3,100000) shows
  // its top and right edges but gets no new edge at the surface's rim.
  pruefeKarten(
      {
          {"solid brush",
           [](RasterCanvas& c) { c.Rectangle(1, 1, 6, 5); },
           {"........", ".#####..", ".#bbb#..", ".#bbb#..", ".#####..", "........", "........"}},
          {"clear brush leaves the interior",
           [](RasterCanvas& c) {
             c.brush.style = BrushStil::Clear;
             c.Rectangle(1, 1, 6, 5);
           },
           {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........", "........"}},
          {"pen width 2 adds an inner ring",
           [](RasterCanvas& c) {
             // The second ring grows inwards. The outer size stays 7 x 7 and the brush is left
             // with the 3 x 3 pixels in the middle.
             c.pen.width = 2;
             c.Rectangle(0, 0, 7, 7);
           },
           {"#######.", "#######.", "##bbb##.", "##bbb##.", "##bbb##.", "#######.", "#######."}},
          {"sample marker: 3x3 ring, centre untouched",
           [](RasterCanvas& c) {
             c.brush.style = BrushStil::Clear;
             c.Rectangle(3 - 1, 3 - 1, 3 + 2, 3 + 2);
           },
           {"........", "........", "..###...", "..#.#...", "..###...", "........", "........"}},
          {"one pixel",
           [](RasterCanvas& c) { c.Rectangle(2, 2, 3, 3); },
           {"........", "........", "..#.....", "........", "........", "........", "........"}},
          {"degenerate ones draw nothing",
           [](RasterCanvas& c) {
             // Zero width, zero height and swapped corners. The corners are not put in order
             // first, so the last one is empty too.
             c.Rectangle(3, 3, 3, 6);
             c.Rectangle(3, 3, 6, 3);
             c.Rectangle(6, 6, 2, 2);
           },
           {"........", "........", "........", "........", "........", "........", "........"}},
          {"clipped at the left and bottom",
           [](RasterCanvas& c) { c.Rectangle(-5, 2, 3, 100000); },
           {"........", "........", "###.....", "bb#.....", "bb#.....", "bb#.....", "bb#....."}},
          {"huge rectangle: only the brush is on the surface",
           [](RasterCanvas& c) { c.Rectangle(-100000, -100000, 100000, 100000); },
           {"bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb"}},
          {"int extremes",
           [](RasterCanvas& c) {
             c.pen.width = 2;
             // Width and height exceed the range of int, and the inner ring needs coordinates next
             // to the limits. The whole border lies off the surface, so only brush colour may
             // appear.
             c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
           },
           {"bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb"}},
          {"entirely off the surface",
           [](RasterCanvas& c) {
             // Column 8 is the first one past the right edge, and an exclusive end of 0 stops at
             // column and row -1. Both rectangles miss the surface by a single pixel.
             c.Rectangle(8, 0, 20, 7);
             c.Rectangle(-10, -10, 0, 0);
           },
           {"........", "........", "........", "........", "........", "........", "........"}},
      },
      8, 7);
}

// ---- Text ----------------------------------------------------------------

struct Kasten {
  // The limits start inverted so that the first pixel found replaces all four. With anzahl at 0
  // they are not coordinates, so check the count before relying on them.
  int links = INT_MAX, oben = INT_MAX, rechts = INT_MIN, unten = INT_MIN, anzahl = 0;
};

// Bounding box of the pixels of one colour.
Kasten kastenVon(const RasterCanvas& c, Farbe f) {
  Kasten k;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) == f.rgb()) {
        k.links = std::min(k.links, x);
        k.rechts = std::max(k.rechts, x);
        k.oben = std::min(k.oben, y);
        k.unten = std::max(k.unten, y);
        ++k.anzahl;
      }
  return k;
}

TEST(RasterCanvas, TextUsesTheNarrowFaceAtTheLargestSizeThatFitsTheCell) {
  if (!Referenzschrift_da()) GTEST_SKIP() << "Liberation Sans Narrow is not installed (fonts-liberation)";
  for (int h : {11, 15, 20}) {
    QFont f = Referenzschrift(h);
    // QFontInfo reports the face actually matched, while QFont itself would only repeat the name
    // asked for. A substituted font is noticed this way.
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans Narrow")) << h;
    EXPECT_EQ(f.hintingPreference(), QFont::PreferVerticalHinting) << h;
    EXPECT_LE(QFontMetrics(f).height(), h) << h;
    const glyphen::Schriftgroesse* g = glyphen::Groesse(h);
    ASSERT_NE(g, nullptr) << h;
    EXPECT_EQ(g->pixelgroesse, f.pixelSize()) << "the table is made at this size, " << h;
    EXPECT_EQ(g->oberlaenge, QFontMetrics(f).ascent()) << h;
    // Together with the earlier check that the height fits, this proves the size is the largest
    // possible: one pixel more no longer fits the cell. It changes f, so it has to come after the
    // comparisons with the table.
    f.setPixelSize(f.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(f).height(), h) << h;
  }
}

TEST(RasterCanvas, TextInkLiesInTheCellInTheFontColourOverAClearBrush) {
  for (int h : {11, 15, 20}) {
    RasterCanvas c(120, 50);
    flaeche(c, GELB);
    c.brush.style = BrushStil::Clear;
    c.font = {BLAU, h};
    constexpr int kX = 10, kY = 7;
    c.TextOut(kX, kY, "\xC3\x84gj");  // "Ägj": accent at the top, descenders at the bottom
    const Kasten tinte = kastenVon(c, BLAU);
    ASSERT_GT(tinte.anzahl, 0) << h;
    // Yellow and blue must add up to all 6000 pixels. Any smoothed edge in a mixed shade would
    // lower the sum.
    EXPECT_EQ(kastenVon(c, GELB).anzahl + tinte.anzahl, 120 * 50) << "two colours only, height " << h;
    EXPECT_GE(tinte.links, kX) << h;
    EXPECT_GE(tinte.oben, kY) << h;
    EXPECT_LE(tinte.unten, kY + h - 1) << h;
    // The cell is used from top to bottom: baseline at y + ascent.
    EXPECT_LE(tinte.oben, kY + h / 4) << h;
    // Allows a quarter of the height, rounded down, as slack: for h = 20 the lowest ink must lie
    // in rows 21 to 26.
    EXPECT_GE(tinte.unten, kY + h - 1 - h / 4) << h;
  }
}

TEST(RasterCanvas, TextOverASolidBrushFillsItsCellFirst) {
  RasterCanvas c(120, 40);
  c.brush = {GELB, BrushStil::Solid};
  c.font = {ROT, 15};
  c.TextOut(5, 3, "Wg 128");
  const Kasten zelle = kastenVon(c, GELB);
  const Kasten tinte = kastenVon(c, ROT);
  ASSERT_GT(tinte.anzahl, 0);
  EXPECT_EQ(zelle.links, 5);
  EXPECT_EQ(zelle.oben, 3);
  EXPECT_EQ(zelle.unten, 3 + 15 - 1);
  const int breite = c.textbreite("Wg 128");
  if (Referenzschrift_da()) {
    EXPECT_EQ(breite, QFontMetrics(Referenzschrift(15)).horizontalAdvance(QStringLiteral("Wg 128")));
  }
  EXPECT_EQ(zelle.rechts, 5 + breite - 1);
  // Inside the cell only background and ink; outside it nothing but ink.
  int fremd = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const bool drin = x >= 5 && x < 5 + breite && y >= 3 && y < 3 + 15;
      const std::uint32_t p = c.pixel(x, y);
      // Ink is accepted on both sides of the cell border, as a glyph may reach past its advance
      // width. What must not appear is white inside the cell or yellow outside it.
      fremd += p != ROT.rgb() && p != (drin ? GELB : WEISS).rgb();
    }
  EXPECT_EQ(fremd, 0);
}

// The boxed labels of the spectrum panels are sized for this face.
TEST(RasterCanvas, BoxedLabelsFitTheirBoxes) {
  const std::pair<const char*, int> faelle[] = {
      {"Periodendauer =   128 us", 128},
      {"Linienabstand =  7.813 kHz", 148},
  };
  for (const auto& [text, kasten] : faelle) {
    RasterCanvas c(300, 30);
    c.brush = {GELB, BrushStil::Solid};
    c.font = {SCHWARZ, 15};
    c.TextOut(4, 4, text);
    // Measures everything that is not white, so ink reaching beyond the yellow cell counts towards
    // the width as well.
    int links = INT_MAX, rechts = INT_MIN;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        if (c.pixel(x, y) != WEISS.rgb()) {
          links = std::min(links, x);
          rechts = std::max(rechts, x);
        }
    EXPECT_EQ(links, 4) << text;
    EXPECT_LE(rechts - links + 1, kasten) << text;
  }
}

TEST(RasterCanvas, TextIsReadAsUtf8) {
  const auto zeichne = [](const char* text) {
    auto c = std::make_unique<RasterCanvas>(60, 30);
    c->brush = {GELB, BrushStil::Solid};
    c->font = {SCHWARZ, 15};
    c->TextOut(2, 2, text);
    return c;
  };
  // An umlaut has its base letter's width (a Latin-1 reading would give two
  // glyphs) and more ink, above the letter.
  const std::pair<const char*, const char*> umlaute[] = {
      {"\xC3\xA4", "a"}, {"\xC3\xB6", "o"}, {"\xC3\xBC", "u"}};
  for (const auto& [umlaut, basis] : umlaute) {
    const auto mit = zeichne(umlaut), ohne = zeichne(basis);
    // Both cells start at x = 2, so equal right edges of the yellow area mean equal text widths.
    EXPECT_EQ(kastenVon(*mit, GELB).rechts, kastenVon(*ohne, GELB).rechts) << basis;
    const Kasten km = kastenVon(*mit, SCHWARZ), ko = kastenVon(*ohne, SCHWARZ);
    EXPECT_GT(km.anzahl, ko.anzahl) << basis;
    EXPECT_LT(km.oben, ko.oben) << basis;
  }
  const auto ss = zeichne("\xC3\x9F"), ss2 = zeichne("ss");
  EXPECT_GT(kastenVon(*ss, SCHWARZ).anzahl, 0);
  EXPECT_LT(kastenVon(*ss, GELB).rechts, kastenVon(*ss2, GELB).rechts);
  const auto punkt = zeichne("\xC2\xB7");  // middle dot: ink in the middle rows only
  const Kasten kp = kastenVon(*punkt, SCHWARZ);
  ASSERT_GT(kp.anzahl, 0);
  // With the cell in rows 2 to 16, the dot's ink must stay within rows 6 to 13.
  EXPECT_GT(kp.oben, 2 + 15 / 4);
  EXPECT_LT(kp.unten, 2 + 15 - 15 / 4);
}

// Labels are set once from the glyph table and cached as ink: the cached copy
// must put down exactly what the toolkit draws with the face at that place, in
// any colour, at any offset.
TEST(RasterCanvas, CachedTextEqualsTheToolkitsOwnDrawing) {
  if (!Referenzschrift_da()) GTEST_SKIP() << "Liberation Sans Narrow is not installed (fonts-liberation)";
  struct Fall {
    const char* text;
    int hoehe, x, y;
    wb::Farbe farbe;
  };
  for (const Fall& f :
       {Fall{"Linienabstand =  7.813 kHz", 15, 557, 134, wb::SCHWARZ},
        Fall{"Fourier-", 20, 479, 50, wb::WEISS}, Fall{"Sägezahnimpuls · ß", 15, 3, 2, wb::ROT},
        Fall{"Linienabstand =  7.813 kHz", 15, 101, 7, wb::GELB}}) {
    for (int wiederholung = 0; wiederholung < 2; ++wiederholung) {  // first rendered, then cached
      // The surface grows with the offset, leaving 300 columns and 60 rows from the text's origin.
      wb::RasterCanvas c(300 + f.x, 60 + f.y);
      c.brush.style = wb::BrushStil::Clear;
      c.font = {f.farbe, f.hoehe};
      c.TextOut(f.x, f.y, f.text);
      // Drawing the same text over itself must change nothing, which holds only if each ink pixel
      // replaces the one below instead of mixing with it.
      c.TextOut(f.x, f.y, f.text);

      QImage ref(c.width(), c.height(), QImage::Format_RGB32);
      ref.fill(0xFFFFFFFFu);
      QPainter p(&ref);
      // Smoothing would give mixed shades at the glyph edges, which the canvas's single-colour ink
      // could not match.
      p.setRenderHint(QPainter::TextAntialiasing, false);
      const QFont q = Referenzschrift(f.hoehe);
      p.setFont(q);
      p.setPen(QColor(f.farbe.r, f.farbe.g, f.farbe.b));
      // TextOut takes the top of the cell but drawText the baseline, so the ascent is added to y.
      p.drawText(QPoint(f.x, f.y + QFontMetrics(q).ascent()), QString::fromUtf8(f.text));
      p.end();
      EXPECT_TRUE(Rasterbild(std::as_const(c)) == ref) << f.text;
    }
  }
}

TEST(RasterCanvas, TextIsClippedAtTheSurfaceEdge) {
  // Near the int limits, adding the text's width or height to the position would overflow. The
  // last entry starts at column 30, the first one past the edge.
  const Punkt weitWeg[] = {{-100000, 5},       {100000, 5},        {5, -100000}, {5, 100000},
                           {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, 5}, {30, 5}};
  for (const auto& [x, y] : weitWeg) {
    RasterCanvas c(30, 20);
    c.brush = {GELB, BrushStil::Solid};
    c.font = {SCHWARZ, 15};
    c.TextOut(x, y, "Wellenbild");
    EXPECT_EQ(andersAls(c, WEISS), Punkte{}) << x << "," << y;
  }
  // Partly on the surface: the visible part is drawn.
  RasterCanvas c(30, 20);
  c.brush = {GELB, BrushStil::Solid};
  c.font = {SCHWARZ, 20};
  // Seven columns and nine rows of the cell are cut off. The rest must keep its place and not
  // slide to the corner.
  c.TextOut(-7, -9, "Wellenbild");
  const Kasten zelle = kastenVon(c, GELB);
  EXPECT_EQ(zelle.links, 0);
  EXPECT_EQ(zelle.oben, 0);
  EXPECT_EQ(zelle.unten, 10);  // cell rows -9..10
  EXPECT_GT(kastenVon(c, SCHWARZ).anzahl, 0);
}

// ---- Recording canvas ----------------------------------------------------

TEST(RecordingCanvas, RecordsEachCallWithTheStateAtCallTime) {
  RecordingCanvas c;
  c.pen = {ROT, PenStil::Dotted, 2};
  c.MoveTo(1, 2);
  c.LineTo(3, 4);
  // Changed only after the first line, which must still report red below: a stored call keeps its
  // own copy of the state.
  c.pen.color = GELB;
  c.LineTo(5, 6);
  c.brush.style = BrushStil::Clear;
  c.Rectangle(0, 0, 9, 9);
  c.font = {BLAU, 20};
  c.TextOut(7, 8, "\xC3\xA4");

  // MoveTo, two LineTo, Rectangle and TextOut. Assigning to pen, brush or font is not a call and
  // adds no entry.
  ASSERT_EQ(c.calls.size(), 5u) << c.dump();
  EXPECT_EQ(c.count(Call::Kind::LineTo), 2u);
  const Call* erste = c.findLine(1, 2, 3, 4);
  ASSERT_NE(erste, nullptr) << c.dump();
  EXPECT_EQ(erste->pen, (Pen{ROT, PenStil::Dotted, 2}));
  // The start (3,4) was never passed to this LineTo; it is the pen position left by the first one.
  const Call* zweite = c.findLine(3, 4, 5, 6);
  ASSERT_NE(zweite, nullptr) << c.dump();
  EXPECT_EQ(zweite->pen.color, GELB);
  const Call* rechteck = c.findRectangle(0, 0, 9, 9);
  ASSERT_NE(rechteck, nullptr);
  EXPECT_EQ(rechteck->brush.style, BrushStil::Clear);
  const Call* text = c.findText("\xC3\xA4");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->x1, 7);
  EXPECT_EQ(text->font, (Font{BLAU, 20}));
  // Rectangle and TextOut leave the pen position alone, so it is still the end of the second line.
  EXPECT_EQ(c.penX(), 5);
  EXPECT_EQ(c.penY(), 6);
  // Brush and font were first touched after this line was drawn, so the text shows their initial
  // values: solid white, and black at height 11.
  EXPECT_EQ(describe(*erste),
            "LineTo (1,2)->(3,4) pen{#FF0000 dotted w2} brush{#FFFFFF solid} font{#000000 h11}");
}

}  // namespace
}  // namespace wb
