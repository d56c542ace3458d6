// The painter for every scale (canvas/skalen_canvas.h, canvas/pixelmaler.h):
// at k = 1 it is the raster canvas; at whole scales the canvas scenes
// (canvas_szenen.h) are exactly the raster's pixels enlarged; between them
// every stroke along a row or a column lies on whole device pixels, as wide
// everywhere and equally spaced to a pixel; sloped strokes are smoothed in
// all three channels alike; texts land where the raster canvas puts its
// labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "alle_einstellungen.h"
#include "canvas/raster_canvas.h"
#include "canvas/schrift.h"
#include "canvas/skalen_canvas.h"
#include "canvas/svg_canvas.h"
#include "canvas_szenen.h"
#include "plot/bild.h"
#include "plot/optionen.h"
#include "wahl.h"

// The face's tables, read without the program's own text code.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace {

using wb::Canvas;
using wb_test::linie;
using wb_test::Szene;
constexpr int B = wb_test::SZENE_B, H = wb_test::SZENE_H;
constexpr double BRUECHE[] = {0.75, 1.006, 1.25, 1.5, 1.53};

// A drawing on a b x h surface painted at scale k, from the scenes' ground.
std::unique_ptr<wb::SkalenCanvas> gemalt(const std::function<void(Canvas&)>& zeichnen, double k, int b = B,
                                         int h = H) {
  auto c = std::make_unique<wb::SkalenCanvas>(b, h, k, static_cast<int>(std::ceil(b * k)),
                                              static_cast<int>(std::ceil(h * k)));
  c->pen = {wb::WEISS, wb::PenStil::Solid, 1};
  c->brush = {wb::WEISS, wb::BrushStil::Solid};
  c->Rectangle(0, 0, b, h);
  c->pen.color = wb::SCHWARZ;
  c->brush.style = wb::BrushStil::Clear;
  zeichnen(*c);
  c->abschliessen();
  return c;
}

class Szenen : public ::testing::TestWithParam<Szene> {};

TEST_P(Szenen, AtWholeScalesTheyAreTheRasterPixelsEnlarged) {
  const Szene& s = GetParam();
  const wb::RasterCanvas r = wb_test::Szene_im_raster(s);
  for (int k : {1, 2, 3}) {
    const auto ist = gemalt(s.zeichnen, k);
    ASSERT_EQ(ist->width(), B * k);
    int anders = 0, ex = -1, ey = -1;
    for (int y = 0; y < ist->height(); ++y)
      for (int x = 0; x < ist->width(); ++x)
        if (ist->pixel(x, y) != r.pixel(x / k, y / k) && anders++ == 0) ex = x, ey = y;
    EXPECT_EQ(anders, 0) << "scale " << k << ", first at (" << ex << ", " << ey << ")";
  }
}

TEST_P(Szenen, BetweenWholeScalesNoPixelIsPartlyCovered) {
  // The scenes lie on whole pixels: at any scale their pixels are the
  // colours they draw with, never a blend with the ground.
  const Szene& s = GetParam();
  const wb::RasterCanvas r = wb_test::Szene_im_raster(s);
  std::set<std::uint32_t> farben;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) farben.insert(r.pixel(x, y));
  for (double k : BRUECHE) {
    const auto ist = gemalt(s.zeichnen, k);
    int fremd = 0;
    for (int y = 0; y < ist->height(); ++y)
      for (int x = 0; x < ist->width(); ++x) fremd += !farben.count(ist->pixel(x, y));
    EXPECT_EQ(fremd, 0) << "scale " << k << ": pixels in colours the scene does not draw with";
  }
}

INSTANTIATE_TEST_SUITE_P(Pixelgenau, Szenen, ::testing::ValuesIn(wb_test::SZENEN),
                         [](const auto& i) { return wb_test::Testname(i.param); });

// Runs of pen pixels across a row (or down a column) of the picture: their
// starts and lengths.
struct Lauf {
  int anfang, laenge;
};
std::vector<Lauf> laeufe(const wb::SkalenCanvas& c, bool in_zeile, int i, std::uint32_t farbe) {
  std::vector<Lauf> r;
  const int n = in_zeile ? c.width() : c.height();
  for (int j = 0; j < n;) {
    if ((in_zeile ? c.pixel(j, i) : c.pixel(i, j)) != farbe) {
      ++j;
      continue;
    }
    const int a = j;
    while (j < n && (in_zeile ? c.pixel(j, i) : c.pixel(i, j)) == farbe) ++j;
    r.push_back({a, j - a});
  }
  return r;
}

TEST(Pixelmaler, StrokesAreRoundedWholePixelsWideAndEquallySpacedToAPixel) {
  // A grid as the spectrum panels have it: lines every 100 units (here 9),
  // of widths 1 and 2, across and down, solid and dotted.
  for (const int w : {1, 2}) {
    for (const double k : {0.75, 1.006, 1.25, 1.5, 1.53, 2.0, 3.0}) {
      const int b = 200, h = 120;
      const auto c = gemalt(
          [&](Canvas& c) {
            c.pen.width = w;
            for (int i = 0; i < 20; ++i) linie(c, 10 + 9 * i, 5, 10 + 9 * i, 60);
            for (int i = 0; i < 6; ++i) linie(c, 5, 65 + 9 * i, 195, 65 + 9 * i);
          },
          k, b, h);
      const std::string wo = "width " + std::to_string(w) + ", scale " + std::to_string(k);
      const int dicke = std::max(1, static_cast<int>(std::floor(w * k + 0.5)));
      const auto quer = laeufe(*c, true, static_cast<int>(30 * k), 0);
      const auto runter = laeufe(*c, false, static_cast<int>(190 * k), 0);
      ASSERT_EQ(quer.size(), 20u) << wo;
      ASSERT_EQ(runter.size(), 6u) << wo;
      for (const auto* l : {&quer, &runter}) {
        int kleinster = INT_MAX, groesster = 0;
        for (std::size_t i = 0; i < l->size(); ++i) {
          EXPECT_EQ((*l)[i].laenge, dicke) << wo << ", line " << i;
          if (i == 0) continue;
          const int abstand = (*l)[i].anfang - (*l)[i - 1].anfang;
          kleinster = std::min(kleinster, abstand);
          groesster = std::max(groesster, abstand);
        }
        EXPECT_LE(groesster - kleinster, 1) << wo << ": spacings " << kleinster << " to " << groesster;
      }
    }
  }
}

TEST(Pixelmaler, DotsAndDashesAreWholePixels) {
  // A dotted line (1 on, 2 off) and a dash-dot line (6, 3, 1, 3) along a row:
  // every dash at least one whole pixel, the gaps never closed.
  for (const double k : BRUECHE) {
    const auto c = gemalt(
        [](Canvas& c) {
          c.pen.style = wb::PenStil::Dotted;
          linie(c, 2, 5, 38, 5);
          c.pen.style = wb::PenStil::DashDot;
          linie(c, 2, 15, 38, 15);
        },
        k);
    const int y5 = static_cast<int>(5.5 * k), y15 = static_cast<int>(15.5 * k);
    EXPECT_EQ(laeufe(*c, true, y5, 0).size(), 12u) << "dots at scale " << k;  // x = 2, 5, ..., 35
    EXPECT_EQ(laeufe(*c, true, y15, 0).size(), 6u)
        << "dashes at scale " << k;  // 6,1 | 6,1 | 6,1 from 2 to 38
  }
}

// A dotted or dash-dot line along a row or a column at any scale: every dot
// (and every long and short dash) alike, its design length times k rounded;
// the gaps within one device pixel of each other; the first dash starting
// within half a device pixel of k times the line's first pixel edge.
TEST(Pixelmaler, DotsAreAlikeAndTheirGapsEqualToAPixelAtEveryScale) {
  struct Fall {
    const char* name;
    wb::PenStil stil;
    int x0, y0, x1, y1;
  };
  const Fall faelle[] = {
      {"dotted right", wb::PenStil::Dotted, 2, 5, 38, 5},
      {"dotted left", wb::PenStil::Dotted, 37, 5, 1, 5},
      {"dotted down", wb::PenStil::Dotted, 5, 1, 5, 29},
      {"dotted up", wb::PenStil::Dotted, 5, 28, 5, 0},
      {"dash-dot right", wb::PenStil::DashDot, 2, 5, 38, 5},
      {"dash-dot up", wb::PenStil::DashDot, 5, 28, 5, 1},
  };
  for (const Fall& f : faelle)
    for (const double k : {0.75, 1.006, 1.25, 1.5, 1.53, 1.75, 2.0, 2.5, 3.0}) {
      const auto c = gemalt(
          [&](Canvas& c) {
            c.pen.style = f.stil;
            linie(c, f.x0, f.y0, f.x1, f.y1);
          },
          k);
      const bool waagerecht = f.y0 == f.y1;
      const std::string wo = std::string(f.name) + " at scale " + std::to_string(k);
      // Along the line's middle, in the direction it is drawn.
      std::vector<Lauf> l =
          laeufe(*c, waagerecht, static_cast<int>(((waagerecht ? f.y0 : f.x0) + 0.5) * k), 0);
      const int a = waagerecht ? f.x0 : f.y0, b = waagerecht ? f.x1 : f.y1;
      const bool zurueck = b < a;
      if (zurueck) {
        const int n = waagerecht ? c->width() : c->height();
        for (Lauf& r : l) r.anfang = n - r.anfang - r.laenge;
        std::reverse(l.begin(), l.end());
      }
      // The design's dashes: 1 on 2 off, or 6 on 3 off 1 on 3 off.
      const std::vector<int> muster =
          f.stil == wb::PenStil::Dotted ? std::vector<int>{1, 2} : std::vector<int>{6, 3, 1, 3};
      // The design length of each dash that ends before the line does (one
      // that reaches its end may be cut by it).
      std::vector<int> striche;
      for (int t = 0, i = 0, n = std::abs(b - a); t < n; t += muster[i], i = (i + 1) % muster.size())
        if (i % 2 == 0 && t + muster[i] < n) striche.push_back(muster[i]);
      ASSERT_GE(l.size(), striche.size()) << wo;
      ASSERT_LE(l.size(), striche.size() + 1) << wo;
      std::set<int> luecken;
      for (std::size_t i = 0; i < striche.size(); ++i) {
        EXPECT_EQ(l[i].laenge, std::max(1, static_cast<int>(std::lround(striche[i] * k))))
            << wo << ", dash " << i;
        if (i > 0) luecken.insert(l[i].anfang - l[i - 1].anfang - l[i - 1].laenge);
      }
      if (f.stil == wb::PenStil::Dotted && !luecken.empty()) {
        EXPECT_LE(*luecken.rbegin() - *luecken.begin(), 1)
            << wo << ": gaps " << *luecken.begin() << " to " << *luecken.rbegin();
      }
      // The first pixel edge of the line: a for a line drawn forwards, a + 1
      // (mirrored) for one drawn backwards.
      const int n = waagerecht ? c->width() : c->height();
      const double anfang = zurueck ? n - (a + 1) * k : a * k;
      EXPECT_LE(std::fabs(l[0].anfang - anfang), 0.5) << wo << ": starts at " << l[0].anfang;
    }
}

// Where a line's or an outline's ink begins and ends, at x1.53 and x2:
// within half a device pixel of k times the raster canvas's ink at 1:1,
// along every line and on all four sides of a rectangle; across a line the
// far edge may move by one pixel more (the pen's width is rounded as a whole).
TEST(Pixelmaler, InkEndsWithinHalfADevicePixelOfTheEnds) {
  struct Fall {
    const char* name;
    std::function<void(Canvas&)> zeichnen;
    bool waagerecht, senkrecht;  // along which axes both ends are exact
  };
  const auto strich = [](wb::PenStil stil, int w, int x0, int y0, int x1, int y1) {
    return [=](Canvas& c) {
      c.pen.style = stil;
      c.pen.width = w;
      linie(c, x0, y0, x1, y1);
    };
  };
  const Fall faelle[] = {
      {"right", strich(wb::PenStil::Solid, 1, 3, 7, 31, 7), true, false},
      {"left, width 2", strich(wb::PenStil::Solid, 2, 33, 9, 4, 9), true, false},
      {"down, width 2", strich(wb::PenStil::Solid, 2, 11, 2, 11, 27), false, true},
      {"up", strich(wb::PenStil::Solid, 1, 13, 26, 13, 3), false, true},
      {"dotted right, ending in a dot", strich(wb::PenStil::Dotted, 1, 3, 7, 31, 7), true, false},
      {"dotted up, ending in a dot", strich(wb::PenStil::Dotted, 1, 13, 26, 13, 4), false, true},
      {"dash-dot down", strich(wb::PenStil::DashDot, 1, 17, 3, 17, 27), false, true},
      {"outline", [](Canvas& c) { c.Rectangle(5, 4, 33, 25); }, true, true},
      {"outline, width 2",
       [](Canvas& c) {
         c.pen.width = 2;
         c.Rectangle(6, 3, 29, 26);
       },
       true, true},
      {"filled box",
       [](Canvas& c) {
         c.brush = {wb::SCHWARZ, wb::BrushStil::Solid};
         c.Rectangle(7, 5, 30, 21);
       },
       true, true},
  };
  for (const Fall& f : faelle) {
    const Szene sz{f.name, f.zeichnen};
    const wb::RasterCanvas r = wb_test::Szene_im_raster(sz);
    int rx0 = INT_MAX, ry0 = INT_MAX, rx1 = INT_MIN, ry1 = INT_MIN;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < B; ++x)
        if (r.pixel(x, y) == 0)
          rx0 = std::min(rx0, x), ry0 = std::min(ry0, y), rx1 = std::max(rx1, x + 1),
          ry1 = std::max(ry1, y + 1);
    ASSERT_LT(rx0, rx1) << f.name;
    for (const double k : {1.53, 2.0}) {
      const auto c = gemalt(f.zeichnen, k);
      int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
      for (int y = 0; y < c->height(); ++y)
        for (int x = 0; x < c->width(); ++x)
          if (c->pixel(x, y) == 0)
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
      const std::string wo = std::string(f.name) + " at scale " + std::to_string(k);
      EXPECT_LE(std::fabs(x0 - rx0 * k), 0.5) << wo << ": left " << x0;
      EXPECT_LE(std::fabs(y0 - ry0 * k), 0.5) << wo << ": top " << y0;
      EXPECT_LE(std::fabs(x1 - rx1 * k), f.waagerecht ? 0.5 : 1.0) << wo << ": right " << x1;
      EXPECT_LE(std::fabs(y1 - ry1 * k), f.senkrecht ? 0.5 : 1.0) << wo << ": bottom " << y1;
    }
  }
}

// Blends at any scale lie between the two colours they blend, in every
// channel by one cover: a red stroke over a pink pixel stays on the line
// from pink to red, never orange (a channel of the ground read from another
// byte passed every test on white ground).
TEST(Pixelmaler, ABlendLiesBetweenItsTwoColours) {
  const wb::Farbe grund{250, 120, 30};
  for (const wb::Farbe farbe : {wb::ROT, wb::GELB, wb::Farbe{40, 150, 210}})
    for (const double k : {0.75, 1.53}) {
      const auto c = gemalt(
          [&](Canvas& c) {
            c.brush = {grund, wb::BrushStil::Solid};
            c.pen.color = grund;
            c.Rectangle(0, 0, B, H);
            c.pen = {farbe, wb::PenStil::Solid, 2};
            linie(c, 3, 25, 36, 4);
          },
          k);
      const int g[3] = {grund.r, grund.g, grund.b}, z[3] = {farbe.r, farbe.g, farbe.b};
      int teilweise = 0;
      // Over the ground's device pixels.
      for (int y = 0; y < static_cast<int>(std::lround(H * k)); ++y)
        for (int x = 0; x < static_cast<int>(std::lround(B * k)); ++x) {
          const std::uint32_t p = c->pixel(x, y);
          const int kanal[3] = {static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 0xFF),
                                static_cast<int>(p & 0xFF)};
          int weiteste = 0;  // the cover from the channel that moves furthest
          for (int i = 1; i < 3; ++i)
            if (std::abs(z[i] - g[i]) > std::abs(z[weiteste] - g[weiteste])) weiteste = i;
          const double a = double(kanal[weiteste] - g[weiteste]) / (z[weiteste] - g[weiteste]);
          teilweise += a > 0.05 && a < 0.95;
          for (int i = 0; i < 3; ++i) {
            EXPECT_GE(kanal[i], std::min(g[i], z[i])) << "(" << x << ", " << y << ") "
                                                      << "RGB"[i];
            EXPECT_LE(kanal[i], std::max(g[i], z[i])) << "(" << x << ", " << y << ") "
                                                      << "RGB"[i];
            EXPECT_NEAR(kanal[i], g[i] + (z[i] - g[i]) * a, 1.5) << "(" << x << ", " << y << ") "
                                                                 << "RGB"[i];
          }
        }
      EXPECT_GT(teilweise, 10) << "scale " << k;
    }
}

// A sloped stroke smoothed: each channel moves from the white ground towards
// the pen's colour by one and the same cover (a fault that mixed the
// channels passed every black-on-white test).
TEST(Pixelmaler, ASlopedStrokeBlendsAllThreeChannelsByOneCover) {
  for (const wb::Farbe farbe : {wb::ROT, wb::Farbe{40, 150, 210}}) {
    const auto c = gemalt(
        [&](Canvas& c) {
          c.pen = {farbe, wb::PenStil::Solid, 2};
          linie(c, 3, 25, 36, 4);
        },
        1.53);
    int teilweise = 0;
    for (int y = 0; y < c->height(); ++y)
      for (int x = 0; x < c->width(); ++x) {
        const std::uint32_t p = c->pixel(x, y);
        const int kanal[3] = {static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>(p & 0xFF)};
        const int ziel[3] = {farbe.r, farbe.g, farbe.b};
        double a = -1;  // the cover, from the channel that moves furthest
        int weiteste = 0;
        for (int i = 0; i < 3; ++i)
          if (255 - ziel[i] > 255 - ziel[weiteste]) weiteste = i;
        a = (255.0 - kanal[weiteste]) / (255.0 - ziel[weiteste]);
        teilweise += a > 0.05 && a < 0.95;
        for (int i = 0; i < 3; ++i) {
          const double soll = 255 + (ziel[i] - 255) * a;
          EXPECT_NEAR(kanal[i], soll, 1.5) << "pixel (" << x << ", " << y << ") channel "
                                           << "RGB"[i];
        }
      }
    EXPECT_GT(teilweise, 20) << "a sloped stroke is smoothed";
  }
}

// A sloped stroke: on the raster's line, nothing far from it.
TEST(Pixelmaler, ASlopedStrokeLiesOnTheRasterLine) {
  const Szene s{"sloped", [](Canvas& c) {
                  c.pen.width = 2;
                  linie(c, 3, 25, 36, 4);
                }};
  const wb::RasterCanvas r = wb_test::Szene_im_raster(s);
  const auto bild = gemalt(s.zeichnen, 2);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) {
      int dunkel = 0;  // over the 2 x 2 block
      for (int d = 0; d < 4; ++d)
        dunkel += 255 - static_cast<int>(bild->pixel(2 * x + d % 2, 2 * y + d / 2) >> 16);
      bool nah = false;  // a raster pixel of the line within one pixel
      for (int v = -1; v <= 1; ++v)
        for (int u = -1; u <= 1; ++u) nah = nah || r.pixel(x + u, y + v) == 0;
      if (r.pixel(x, y) == 0) {
        EXPECT_GE(dunkel, 2 * 255) << x << "," << y << " lies on the line";
      }
      if (!nah) {
        EXPECT_EQ(dunkel, 0) << x << "," << y << " lies away from the line";
      }
    }
}

// Black text on white: how dark a pixel is (0 to 1).
template <class C>
double dunkelheit(const C& bild, int x, int y) {
  const std::uint32_t p = bild.pixel(x, y);
  return 1 - (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / (3 * 255.0);
}

// The box of the pixels at least half dark, in surface units (ends exclusive).
template <class C>
std::array<double, 4> tintenkasten(const C& bild, double k) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (dunkelheit(bild, x, y) >= 0.5) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return {x0 / k, y0 / k, (x1 + 1) / k, (y1 + 1) / k};
}

// The ink over each unit square of a b x h surface, from an image of it at
// scale k: the darkness of the image's pixels by the area they share.
template <class C>
std::vector<double> tinte_je_einheit(const C& bild, double k, int b, int h) {
  std::vector<double> t(static_cast<std::size_t>(b) * static_cast<std::size_t>(h), 0.0);
  const auto teil = [k](int u, int x) {  // image pixel u's share of unit x, in image pixels
    return std::max(0.0, std::min(u + 1.0, (x + 1) * k) - std::max(double(u), x * k));
  };
  for (int v = 0; v < bild.height(); ++v)
    for (int u = 0; u < bild.width(); ++u) {
      const double d = dunkelheit(bild, u, v);
      if (d <= 0) continue;
      for (int y = static_cast<int>(v / k); y < std::min(h, static_cast<int>((v + 1) / k) + 1); ++y)
        for (int x = static_cast<int>(u / k); x < std::min(b, static_cast<int>((u + 1) / k) + 1); ++x)
          t[static_cast<std::size_t>(y * b + x)] += d * teil(u, x) * teil(v, y) / (k * k);
    }
  return t;
}

// The painter sets texts from the face's outlines, smoothed; the raster
// canvas two-colour from its glyph table. Their strokes differ a little,
// their places must not: moved by whole units against the raster's ink, the
// painter's ink matches it best where it is, at whole and fractional scales;
// the boxes of their ink agree to within the smoothed edge pixels.
TEST(Pixelmaler, TextLandsWhereTheRasterCanvasPutsIt) {
  constexpr int TB = 170, TH = 30, R = 2;
  struct Fall {
    const char* text;
    int hoehe, x, y;
  };
  const Fall faelle[] = {
      {"Linienabstand =  7.813 kHz", 15, 4, 6},
      {"Wg 128", 20, 31, 3},
      {"0.5 ms", 11, 97, 13},
      {"|X(f)| in dB", 15, 60, 9},
  };
  for (const Fall& f : faelle) {
    const auto zeichnen = [&](Canvas& c) {
      c.font = {wb::SCHWARZ, f.hoehe};
      c.brush.style = wb::BrushStil::Clear;
      c.TextOut(f.x, f.y, f.text);
    };
    wb::RasterCanvas r(TB, TH);
    zeichnen(r);
    const std::array<double, 4> kasten = tintenkasten(r, 1);
    const std::vector<double> soll = tinte_je_einheit(r, 1, TB, TH);
    for (double k : {2.0, 1.53, 1.25}) {
      const auto bild = gemalt(zeichnen, k, TB, TH);
      const std::string wo = std::string(f.text) + " at scale " + std::to_string(k);
      const std::array<double, 4> ist_kasten = tintenkasten(*bild, k);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(ist_kasten[i], kasten[i], 1.5) << wo << ", box side " << i;
      // The baseline on a whole device pixel moves the text by up to half a
      // device pixel: at 1.25 that is 0.4 units, too near half a unit for
      // the search below.
      if (k < 1.5) continue;
      const std::vector<double> ist = tinte_je_einheit(*bild, k, TB, TH);
      // The offset (dx, dy) at which the painter's ink, read from (x + dx,
      // y + dy), differs least from the raster's at (x, y).
      const auto tinte_bei = [&](const std::vector<double>& t, int x, int y) {
        return x >= 0 && y >= 0 && x < TB && y < TH ? t[static_cast<std::size_t>(y * TB + x)] : 0.0;
      };
      double kleinste = INFINITY;
      int bx = 0, by = 0;
      for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
          double s = 0;
          for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TB; ++x) {
              const double d = tinte_bei(soll, x, y) - tinte_bei(ist, x + dx, y + dy);
              s += d * d;
            }
          if (s < kleinste) kleinste = s, bx = dx, by = dy;
        }
      EXPECT_TRUE(bx == 0 && by == 0)
          << wo << ": the painter's ink lies about (" << bx << ", " << by << ") units off (right, down)";
    }
  }
}

TEST(SkalenCanvas, TheBytesInRgbaOrderAreTheSamePicture) {
  // The page's canvas takes R, G, B, A in memory: the painter writes them so,
  // with the same colours (smoothed ones included) as in 0xFFRRGGBB.
  const wb::Einstellungen e = wb_test::Wahl(6, 500, 32, 3, false, true, false);
  const auto a = std::make_unique<wb::Arbeitsdaten>();
  wb::SkalenCanvas argb(wb::BILD_BREITE, wb::BILD_HOEHE, 1.53, 1556, 1083);
  wb::SkalenCanvas rgba(wb::BILD_BREITE, wb::BILD_HOEHE, 1.53, 1556, 1083, wb::Pixelformat::RGBA);
  wb::Bild_zeichnen(argb, e, *a);
  wb::Bild_neu_zeichnen(rgba, e, *a);
  argb.abschliessen();
  rgba.abschliessen();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(rgba.pixels());
  int anders = 0;
  for (int i = 0; i < argb.width() * argb.height(); ++i) {
    const std::uint32_t p = argb.pixels()[i];
    anders += bytes[4 * i] != ((p >> 16) & 0xFF) || bytes[4 * i + 1] != ((p >> 8) & 0xFF) ||
              bytes[4 * i + 2] != (p & 0xFF) || bytes[4 * i + 3] != 255;
  }
  EXPECT_EQ(anders, 0);
  EXPECT_EQ(rgba.pixel(700, 300), argb.pixel(700, 300));
}

// A raster canvas that notes where the painter may rightly differ from it:
// texts (smoothed outlines against the glyph table), sloped strokes
// (smoothed against Bresenham) and the corners of wide pens (whole in the
// painter, notched on the raster), each with a pixel around it.
class Vermerkt : public wb::RasterCanvas {
 public:
  Vermerkt() : wb::RasterCanvas(wb::BILD_BREITE, wb::BILD_HOEHE), frei_(width() * height()) {}
  void beginnen() { std::fill(frei_.begin(), frei_.end(), true); }
  bool frei(int x, int y) const { return frei_[static_cast<std::size_t>(y * width() + x)]; }

  void LineTo(int x, int y) override {
    const int x0 = penX(), y0 = penY();
    if (x0 != x && y0 != y) {
      sperren(std::min(x0, x) - 1, std::min(y0, y) - 1, std::max(x0, x) + 2, std::max(y0, y) + 2);
    } else if (pen.width > 1) {
      sperren(x0 - 2, y0 - 2, x0 + pen.width + 2, y0 + pen.width + 2);
      sperren(x - 2, y - 2, x + pen.width + 2, y + pen.width + 2);
    }
    wb::RasterCanvas::LineTo(x, y);
  }
  void TextOut(int x, int y, std::string_view utf8) override {
    sperren(x - 2, y - 2, x + textbreite(utf8) + 3, y + font.height + 2);
    wb::RasterCanvas::TextOut(x, y, utf8);
  }

 private:
  void sperren(int x0, int y0, int x1, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, height()); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width()); ++x)
        frei_[static_cast<std::size_t>(y * width() + x)] = false;
  }
  std::vector<bool> frei_;
};

// At k = 1 the canvas is the raster canvas itself; the painter drawing the
// same redraw at k = 1 (the page's byte order makes it paint) must cover the
// raster's pixels exactly, except where texts and sloped strokes are
// smoothed; there its colours are blends of the scheme's.
struct MalerGegenRaster {
  Vermerkt r;
  wb::SkalenCanvas s{wb::BILD_BREITE, wb::BILD_HOEHE, 1.0};
  wb::SkalenCanvas m{wb::BILD_BREITE, wb::BILD_HOEHE, 1.0,
                     wb::BILD_BREITE, wb::BILD_HOEHE, wb::Pixelformat::RGBA};
  std::unique_ptr<wb::Arbeitsdaten> a = std::make_unique<wb::Arbeitsdaten>();
  void pruefen(const wb::Einstellungen& e) {
    r.beginnen();
    wb::Bild_zeichnen_sparsam(r, e, *a);
    wb::Bild_neu_zeichnen(s, e, *a);
    wb::Bild_neu_zeichnen(m, e, *a);
    s.abschliessen();
    m.abschliessen();
    ASSERT_TRUE(std::equal(r.pixels(), r.pixels() + r.width() * r.height(), s.pixels())) << wb::Fragment(e);
    int anders = 0, ex = -1, ey = -1, frei = 0;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) {
        if (!r.frei(x, y)) continue;
        ++frei;
        if (m.pixel(x, y) != r.pixel(x, y) && anders++ == 0) ex = x, ey = y;
      }
    ASSERT_EQ(anders, 0) << wb::Fragment(e) << ": first at (" << ex << ", " << ey << ")";
    ASSERT_GT(frei, r.width() * r.height() / 2) << wb::Fragment(e);
  }
};

TEST(SkalenCanvas, AtScaleOneThePainterPutsDownTheRasterCanvasPixels) {
  // Every seventh setting of the sweep of every signal, rate and length with
  // all rows: each signal, rate and length at least once, on both scales,
  // axes and schemes in turn.
  MalerGegenRaster p;
  long k = 0, bilder = 0;
  wb_test::Alle_einstellungen({{"rows", "3"}}, [&](const wb::Einstellungen& e) {
    if (k++ % 7 != 0 || HasFatalFailure()) return;
    p.pruefen(e);
    ++bilder;
  });
  EXPECT_EQ(bilder, (wb_test::Einstellungen_anzahl({{"rows", "3"}}) + 6) / 7);
}

TEST(SkalenCanvas, AtScaleOneThePainterPutsDownTheRasterCanvasPixelsWithTheExtensions) {
  // The windows' outlines, and row 3 of a longer DFT by pixel column, sparse
  // and dense (up to some 400 lines a column), in both schemes.
  MalerGegenRaster p;
  for (const char* f :
       {"signal=18&n=64&ton=164.0625&rows=3&scale=db&window=hann",
        "signal=18&n=64&ton=164.0625&rows=3&scale=db&dft=4096&window=blackman",
        "signal=18&fs=50&n=128&rows=3&scale=db&axis=fest&dft=4096&window=hamming&scheme=black",
        "signal=6&fs=400&n=8&rows=3&dft=16&window=hann", "signal=18&fs=50&ton=30&rows=3&dft=512"}) {
    wb::Einstellungen e;
    ASSERT_TRUE(wb::Fragment_lesen(f, e).empty()) << f;
    p.pruefen(e);
    if (HasFatalFailure()) return;
  }
}

// The picture at any scale holds only blends of its scheme's colours: on
// white, of white, black and red, so green equals blue in every pixel (and
// red is at least green); on black, of black, white and yellow, so red
// equals green (and green is at least blue). An orange speck on a red curve
// breaks it.
TEST(SkalenCanvas, EveryPixelIsABlendOfItsSchemesColours) {
  const auto a = std::make_unique<wb::Arbeitsdaten>();
  for (const bool weiss : {true, false})
    for (const wb::Einstellungen& e :
         {wb_test::Wahl(6, 500, 32, 3, false, true, weiss), wb_test::Wahl(17, 100, 8, 3, true, false, weiss),
          wb_test::Wahl(1, 1000, 128, 3, true, false, weiss)})
      for (const double k : {0.75, 1.25, 1.53, 2.0, 3.0}) {
        wb::SkalenCanvas c(wb::BILD_BREITE, wb::BILD_HOEHE, k);
        wb::Bild_zeichnen(c, e, *a);
        c.abschliessen();
        int falsch = 0, ex = -1, ey = -1, gemischt = 0;
        std::uint32_t erste = 0;
        for (int y = 0; y < c.height(); ++y)
          for (int x = 0; x < c.width(); ++x) {
            const std::uint32_t p = c.pixel(x, y);
            const unsigned r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const bool gut = weiss ? g == b && r >= g : r == g && g >= b;
            gemischt +=
                weiss ? r == 255 && g > 0 && g < 255 : b == 0 && r > 0 && r < 255;  // partly the curve's
            if (!gut && falsch++ == 0) ex = x, ey = y, erste = p;
          }
        EXPECT_EQ(falsch, 0) << wb::Fragment(e) << " at scale " << k << ": first at (" << ex << ", " << ey
                             << "), #" << std::hex << erste;
        EXPECT_GT(gemischt, 0) << wb::Fragment(e) << " at scale " << k << ": no blend of the curve's colour";
      }
}

// The same label at two places has the same ink: the text's layout is the
// same wherever it stands (a layout kept for one place and reused at another
// moved the spectrum axis's "0" onto the time axis's).
TEST(Pixelmaler, TheSameLabelAtTwoPlacesHasTheSameInk) {
  // The picture's two "0" labels at row 0: the time axis's at (52, 157) and
  // the spectrum axis's at (782, 154), both 15 pixels high.
  const auto a = std::make_unique<wb::Arbeitsdaten>();
  for (const double k : {1.25, 1.53, 2.0}) {
    wb::SkalenCanvas c(wb::BILD_BREITE, wb::BILD_HOEHE, k);
    wb::Bild_zeichnen(c, wb::Einstellungen{}, *a);
    c.abschliessen();
    const auto tinte = [&](int x, int y) {  // over the digit's part of the label's cell
      double t = 0;
      for (int v = static_cast<int>(std::ceil((y + 1) * k)); v < static_cast<int>((y + 15) * k); ++v)
        for (int u = static_cast<int>((x - 1) * k); u < static_cast<int>((x + 9) * k); ++u)
          t += dunkelheit(c, u, v);
      return t;
    };
    const double zeit = tinte(52, 157), spektrum = tinte(782, 154);
    EXPECT_GT(zeit, 5 * k * k) << "scale " << k;
    EXPECT_NEAR(spektrum, zeit, 0.01 * zeit) << "scale " << k;
  }
  // A label repeated along a row, at fractional places of the device.
  for (const double k : {1.25, 1.53}) {
    const auto c = gemalt(
        [](Canvas& c) {
          c.font = {wb::SCHWARZ, 15};
          for (int i = 0; i < 4; ++i) c.TextOut(3 + 9 * i, 6, "0");
        },
        k);
    std::vector<double> t(4, 0.0);
    for (int y = 0; y < c->height(); ++y)
      for (int x = 0; x < c->width(); ++x) {
        const int i = static_cast<int>((x / k - 1) / 9);  // label i from 1 + 9i to 10 + 9i
        if (x / k >= 1 && i < 4) t[static_cast<std::size_t>(i)] += dunkelheit(*c, x, y);
      }
    for (int i = 1; i < 4; ++i)
      EXPECT_NEAR(t[static_cast<std::size_t>(i)], t[0], 0.01 * t[0]) << "scale " << k << ", label " << i;
    EXPECT_GT(t[0], 5.0) << "scale " << k;
  }
}

}  // namespace

// The label face set as its own tables say: each glyph's pen position the
// sum of the advances and kerning pairs before it, read here from the face
// file with stb_truetype directly.
namespace schrift_referenz {

struct Gesetzt {
  int glyph;
  double stift_em;  // the pen position in em, from the text's start
};

std::vector<Gesetzt> setzen(const stbtt_fontinfo& f, std::string_view text) {
  const double em = 1.0 / stbtt_ScaleForMappingEmToPixels(&f, 1.0f);
  std::vector<Gesetzt> r;
  double stift = 0;
  int vorher = -1;
  for (const char ch : text) {  // ASCII texts only
    int g = stbtt_FindGlyphIndex(&f, static_cast<unsigned char>(ch));
    if (vorher >= 0) stift += stbtt_GetGlyphKernAdvance(&f, vorher, g) / std::round(em);
    r.push_back({g, stift});
    int vorschub = 0, links = 0;
    stbtt_GetGlyphHMetrics(&f, g, &vorschub, &links);
    stift += vorschub / std::round(em);
    vorher = g;
  }
  return r;
}

const char* const TEXTE[] = {
    "Tau = 40us", "Wa Te LT Yo", "AVAT", "Periodendauer =   128 us", " 6: Abkl. Sinus, 20 kHz, Tau = 40us",
    "-f s / 2"};

TEST(Schrift, KernedPlacesFollowTheFacesAdvancesAndKerning) {
  std::FILE* d = std::fopen(WB_SCHRIFT_DATEI, "rb");
  ASSERT_NE(d, nullptr) << WB_SCHRIFT_DATEI;
  std::vector<unsigned char> bytes(1 << 20);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), d));
  std::fclose(d);
  stbtt_fontinfo f;
  ASSERT_TRUE(stbtt_InitFont(&f, bytes.data(), 0));
  int paare = 0;
  for (const char* t : TEXTE) {
    const std::vector<Gesetzt> soll = setzen(f, t);
    for (std::size_t i = 1; i < soll.size(); ++i)
      paare += stbtt_GetGlyphKernAdvance(&f, soll[i - 1].glyph, soll[i].glyph) != 0;
    // The painter's layout: each glyph on the whole pixel below its pen
    // position, at several sizes and fractional starts.
    for (const double em : {13.0, 19.89, 26.0})
      for (const double x0 : {0.0, 3.3, 101.7}) {
        const auto& ist = wb::Schrift::Label().setzen(t, em, x0);
        ASSERT_EQ(ist.size(), soll.size()) << t;
        for (std::size_t i = 0; i < soll.size(); ++i) {
          // The painter scales in single precision: at a hair from a whole
          // pixel either neighbour is right.
          const double stift = x0 + soll[i].stift_em * em;
          EXPECT_TRUE(ist[i].x == static_cast<int>(std::floor(stift - 1e-4)) ||
                      ist[i].x == static_cast<int>(std::floor(stift + 1e-4)))
              << t << " at em " << em << " from " << x0 << ", glyph " << i << ": " << ist[i].x << " for "
              << stift;
        }
      }
    // The SVG's: each glyph's x in em, for the glyphs that have ink.
    wb::TabellenSchriftmass mass;
    wb::SvgCanvas svg(200, 40, mass);
    svg.font = {wb::SCHWARZ, 15};
    svg.brush.style = wb::BrushStil::Clear;
    svg.TextOut(0, 0, t);
    const std::string doc = svg.dokument();
    std::vector<double> xe;
    for (std::size_t p = doc.find("<use "); p != std::string::npos; p = doc.find("<use ", p + 1)) {
      const std::size_t e = doc.find("/>", p), x = doc.find(" x=\"", p);
      xe.push_back(x < e ? std::stod(doc.substr(x + 4)) : 0.0);
    }
    std::vector<double> mit_tinte;
    for (const Gesetzt& g : soll)
      if (!stbtt_IsGlyphEmpty(&f, g.glyph)) mit_tinte.push_back(g.stift_em);
    ASSERT_EQ(xe.size(), mit_tinte.size()) << t;
    for (std::size_t i = 0; i < xe.size(); ++i)
      EXPECT_NEAR(xe[i], mit_tinte[i], 1e-5) << t << ", glyph " << i;
  }
  EXPECT_GE(paare, 8) << "the texts hold kerned pairs";
}

}  // namespace schrift_referenz
