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
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/raster_canvas.h"
#include "canvas/skalen_canvas.h"
#include "canvas_szenen.h"
#include "plot/bild.h"
#include "plot/listen.h"
#include "plot/optionen.h"
#include "wahl.h"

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

TEST(Pixelmaler, FillsEndAsIfEachWereWrittenInFull) {
  // A stroke down a column writes only the rows where it differs from the
  // stroke the painter knows there. Against a buffer where every fill is
  // written in full: the line spectra's pattern (a dozen lines into a column
  // from one axis, a marker's ring around each end), and fills of every
  // size and colour at random, clipped, with text blended in between.
  constexpr int B = 48, H = 64;
  std::mt19937 z(5);
  const wb::Farbe farben[] = {wb::ROT, wb::SCHWARZ, wb::WEISS, wb::GELB};
  for (int lauf = 0; lauf < 400; ++lauf) {
    std::vector<std::uint32_t> ist(B * H, 0xFF000000u), soll(B * H, 0xFF000000u);
    wb::Pixelmaler m;
    m.beginnen(ist.data(), B, H, B, 1.0);
    const auto fuellen = [&](int x, int y, int b, int h, wb::Farbe f) {
      m.flaeche(x, y, b, h, f);
      for (int v = std::max(0, y); v < std::min(H, y + h); ++v)
        for (int u = std::max(0, x); u < std::min(B, x + b); ++u)
          soll[static_cast<std::size_t>(v * B + u)] = 0xFF000000u | f.rgb();
    };
    // A stroke, something blended across it, the same stroke again.
    fuellen(10, 5, 2, 40, wb::ROT);
    if (lauf % 2 == 0) {
      m.text(2, 18, 20, wb::SCHWARZ, "WWW");
    } else {
      wb::VektorCanvas::Linienzuege l;
      l.punkte = {{0.5, 10.5 + lauf % 30}, {30.5, 20.5 + lauf % 30}};
      l.anfaenge = {0};
      m.linien(l, wb::SCHWARZ, 2, true);
    }
    soll = ist;
    fuellen(10, 5, 2, 40, wb::ROT);
    ASSERT_EQ(ist, soll) << "run " << lauf << ": the stroke again after a blend";
    for (int schritt = 0; schritt < 80; ++schritt) {
      if (lauf % 2 == 0) {
        const int x = 6 + (schritt / 12) * 3, y = static_cast<int>(z() % 62), achse = 40;
        fuellen(x, std::min(y, achse), 2, std::abs(achse - y) + 1, wb::ROT);
        fuellen(x - 2, y - 2, 6, 2, wb::SCHWARZ);
        fuellen(x - 2, y + 2, 6, 2, wb::SCHWARZ);
        fuellen(x - 2, y, 2, 2, wb::SCHWARZ);
        fuellen(x + 2, y, 2, 2, wb::SCHWARZ);
      } else if (z() % 12 == 0) {
        // Blended: text, or a sloped stroke across the columns.
        if (z() % 2 == 0) {
          m.text(static_cast<int>(z() % 30), static_cast<int>(z() % 50), 11, farben[z() % 4], "Wellenbild");
        } else {
          wb::VektorCanvas::Linienzuege l;
          l.punkte = {{0.5, static_cast<double>(z() % 60)}, {30.5, static_cast<double>(z() % 60)}};
          l.anfaenge = {0};
          m.linien(l, farben[z() % 2], 2, true);
        }
        soll = ist;  // the pixels as blended; what follows must go over them
      } else if (z() % 3 == 0) {
        const int b = 1 + static_cast<int>(z() % 20);
        fuellen(static_cast<int>(z() % 52) - 4, static_cast<int>(z() % 70) - 4, b,
                1 + static_cast<int>(z() % 40), farben[z() % 3]);
      } else {
        // Strokes down a few columns, often the same ones in the same colour.
        const int x = 4 + 8 * static_cast<int>(z() % 3), b = 1 + static_cast<int>(z() % 2);
        fuellen(x, static_cast<int>(z() % 70) - 4, b, 1 + static_cast<int>(z() % 40), farben[z() % 2]);
      }
    }
    ASSERT_EQ(ist, soll) << "run " << lauf;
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
  // with the same colours (smoothed ones included) as in 0xFFRRGGBB; at
  // scale 1 the raster canvas does, in the black scheme and the white.
  const auto a = std::make_unique<wb::Arbeitsdaten>();
  for (const auto& [k, b, h, weiss] : {std::tuple{1.53, 1556, 1083, false}, std::tuple{1.0, 1017, 708, false},
                                       std::tuple{1.0, 1017, 708, true}}) {
    const wb::Einstellungen e = wb_test::Wahl(6, 500, 32, 3, false, true, weiss);
    wb::SkalenCanvas argb(wb::BILD_BREITE, wb::BILD_HOEHE, k, b, h);
    wb::SkalenCanvas rgba(wb::BILD_BREITE, wb::BILD_HOEHE, k, b, h, wb::Pixelformat::RGBA);
    wb::Bild_zeichnen(argb, e, *a);
    wb::Bild_neu_zeichnen(rgba, e, *a);
    argb.abschliessen();
    rgba.abschliessen();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rgba.pixels());
    int anders = 0, farbig = 0;
    for (int i = 0; i < argb.width() * argb.height(); ++i) {
      const std::uint32_t p = argb.pixels()[i];
      anders += bytes[4 * i] != ((p >> 16) & 0xFF) || bytes[4 * i + 1] != ((p >> 8) & 0xFF) ||
                bytes[4 * i + 2] != (p & 0xFF) || bytes[4 * i + 3] != 255;
      farbig += bytes[4 * i] != bytes[4 * i + 2];  // red and blue told apart
    }
    EXPECT_EQ(anders, 0) << "scale " << k;
    EXPECT_GT(farbig, 1000) << "scale " << k;
    EXPECT_EQ(rgba.pixel(700, 300), argb.pixel(700, 300)) << "scale " << k;
  }
}

TEST(SkalenCanvas, AtScaleOneItIsTheRasterCanvasForEverySetting) {
  // Every signal, rate and length with all rows, on both scales and axes:
  // the same pixels as the raster canvas draws.
  wb::RasterCanvas r(wb::BILD_BREITE, wb::BILD_HOEHE);
  wb::SkalenCanvas s(wb::BILD_BREITE, wb::BILD_HOEHE, 1.0);
  const auto a = std::make_unique<wb::Arbeitsdaten>();
  int bilder = 0;
  for (int signal = 1; signal <= wb::SIGNALE_ANZAHL; ++signal)
    for (int fs : wb::RATEN_KHZ)
      for (int n : wb::LAENGEN_N) {
        const bool fest = (signal + n) % 2 == 0, linear = (signal + fs) % 2 == 0;
        const wb::Einstellungen e = wb_test::Wahl(signal, fs, n, 3, linear, fest, signal % 3 != 0);
        wb::Bild_zeichnen_sparsam(r, e, *a);
        wb::Bild_neu_zeichnen(s, e, *a);
        s.abschliessen();
        ASSERT_TRUE(std::equal(r.pixels(), r.pixels() + r.width() * r.height(), s.pixels()))
            << wb::Fragment(e);
        ++bilder;
      }
  EXPECT_EQ(bilder, 17 * 7 * 5);
}

}  // namespace
