// The projector's painter (app/grossbild.h) lays the vector canvas's shapes
// down by their exact area at any scale: at whole scales the canvas scenes
// (canvas_szenen.h) are exactly the raster's pixels enlarged; between them
// every colour channel of a pixel has the share of it the shape covers; texts
// land where the raster canvas puts its labels.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/grossbild.h"
#include "app/rasterbild.h"
#include "canvas/raster_canvas.h"
#include "canvas_szenen.h"
#include "fenster_umgebung.h"
#include "tools/glyphtabelle/referenzschrift.h"

namespace {

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::AppUmgebung);

using wb::Canvas;
using wb_test::linie;
using wb_test::Szene;
constexpr int B = wb_test::SZENE_B, H = wb_test::SZENE_H;

// A surface of b x h painted at scale k onto a white image of the given size;
// the drawing starts with the default pen and a clear brush.
QImage gemalt(const std::function<void(Canvas&)>& zeichnen, double k, QSize groesse, int b = B, int h = H) {
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(Qt::white);
  wb::TabellenSchriftmass mass;
  wb::Maler m;
  m.beginnen(bild, k);
  wb::VektorCanvas v(b, h, mass, m);
  v.brush.style = wb::BrushStil::Clear;
  zeichnen(v);
  v.abschliessen();
  m.beenden();
  return bild;
}

// Nearest-neighbour enlargement: each pixel a k x k block.
QImage vergroessert(const QImage& b, int k) {
  return b.scaled(b.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

class Szenen : public ::testing::TestWithParam<Szene> {};

TEST_P(Szenen, AtWholeScalesTheyAreTheRasterPixelsEnlarged) {
  const Szene& s = GetParam();
  const wb::RasterCanvas r = wb_test::Szene_im_raster(s);
  for (int k : {1, 2, 3}) {
    const QImage soll = vergroessert(wb::Rasterbild(r), k);
    const QImage ist = gemalt(
        [&](Canvas& c) {
          wb_test::grund(c);
          s.zeichnen(c);
        },
        k, soll.size());
    int anders = 0;
    QPoint erstes;
    for (int y = 0; y < soll.height(); ++y)
      for (int x = 0; x < soll.width(); ++x)
        if ((soll.pixel(x, y) & 0xFFFFFF) != (ist.pixel(x, y) & 0xFFFFFF) && anders++ == 0) erstes = {x, y};
    EXPECT_EQ(anders, 0) << "scale " << k << ", first at (" << erstes.x() << ", " << erstes.y() << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Pixelgenau, Szenen, ::testing::ValuesIn(wb_test::SZENEN),
                         [](const auto& i) { return wb_test::Testname(i.param); });

// Area of [a0, a1) x [b0, b1) inside pixel (x, y).
double flaeche_in(double a0, double b0, double a1, double b1, int x, int y) {
  const double w = std::min(a1, x + 1.0) - std::max(a0, double(x));
  const double h = std::min(b1, y + 1.0) - std::max(b0, double(y));
  return w > 0 && h > 0 ? w * h : 0;
}

// At a scale between whole pixels, each channel of a pixel moves from the
// white ground towards the shape's colour by the share of the pixel the shape
// covers: pieces of one shape that meet leave no seam, the hole of an outline
// stays clear, and no channel takes another's value. Scale 1.53 as on a
// 1920 x 1080 screen.
TEST(Maler, AtAFractionalScaleEachPixelHasTheShapesAreaNoSeams) {
  constexpr wb::Farbe GEMISCHT{40, 150, 210};  // every channel its own
  struct Fall {
    const char* name;
    wb::Farbe farbe;
    std::function<void(Canvas&)> zeichnen;
    std::vector<std::array<double, 4>> teile;  // disjoint rectangles, surface units
  };
  const Fall faelle[] = {
      {"an outline of width 1",
       wb::SCHWARZ,
       [](Canvas& c) { c.Rectangle(3, 4, 20, 15); },
       {{3, 4, 20, 5}, {3, 14, 20, 15}, {3, 5, 4, 14}, {19, 5, 20, 14}}},
      {"an outline of width 2",
       wb::SCHWARZ,
       [](Canvas& c) {
         c.pen.width = 2;
         c.Rectangle(5, 3, 30, 21);
       },
       {{5, 3, 30, 5}, {5, 19, 30, 21}, {5, 5, 7, 19}, {28, 5, 30, 19}}},
      {"a corner of a 1-pixel polyline",
       wb::SCHWARZ,
       [](Canvas& c) {
         c.MoveTo(4, 6);
         c.LineTo(25, 6);
         c.LineTo(25, 20);
       },
       {{4, 6, 26, 7}, {25, 7, 26, 20}}},
      {"steps of a 2-pixel polyline",
       wb::SCHWARZ,
       [](Canvas& c) {
         c.pen.width = 2;
         c.MoveTo(3, 20);
         c.LineTo(12, 20);
         c.LineTo(12, 8);
         c.LineTo(30, 8);
       },
       {{3, 20, 14, 22}, {12, 8, 14, 20}, {14, 8, 30, 10}}},
      {"a red outline of width 2",
       wb::ROT,
       [](Canvas& c) {
         c.pen.width = 2;
         c.Rectangle(7, 5, 33, 24);
       },
       {{7, 5, 33, 7}, {7, 22, 33, 24}, {7, 7, 9, 22}, {31, 7, 33, 22}}},
      {"steps of a red 1-pixel polyline",
       wb::ROT,
       [](Canvas& c) {
         c.MoveTo(5, 25);
         c.LineTo(17, 25);
         c.LineTo(17, 11);
         c.LineTo(34, 11);
       },
       {{5, 25, 18, 26}, {17, 11, 18, 25}, {18, 11, 34, 12}}},
      {"an outline of width 1 in a colour of three channels",
       GEMISCHT,
       [](Canvas& c) { c.Rectangle(9, 7, 31, 26); },
       {{9, 7, 31, 8}, {9, 25, 31, 26}, {9, 8, 10, 25}, {30, 8, 31, 25}}},
  };
  const double k = 1.5306;
  for (const Fall& f : faelle) {
    const QSize g(static_cast<int>(std::ceil(B * k)), static_cast<int>(std::ceil(H * k)));
    const QImage bild = gemalt(
        [&](Canvas& c) {
          c.pen.color = f.farbe;
          f.zeichnen(c);
        },
        k, g);
    int schlecht = 0, teilweise = 0;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) {
        double a = 0;
        for (const auto& t : f.teile) a += flaeche_in(t[0] * k, t[1] * k, t[2] * k, t[3] * k, x, y);
        a = std::min(a, 1.0);
        teilweise += a > 0.05 && a < 0.95;
        const QRgb p = bild.pixel(x, y);
        const std::array<std::pair<int, int>, 3> kanaele{
            {{qRed(p), f.farbe.r}, {qGreen(p), f.farbe.g}, {qBlue(p), f.farbe.b}}};
        for (int i = 0; i < 3; ++i) {
          const double soll = 255 + (kanaele[i].second - 255) * a;
          if (std::fabs(kanaele[i].first - soll) > 2.5 && schlecht++ < 3)
            ADD_FAILURE() << f.name << ": pixel (" << x << ", " << y << ") covered " << a << ", channel "
                          << "RGB"[i] << " painted " << kanaele[i].first << ", not " << soll;
        }
      }
    EXPECT_EQ(schlecht, 0) << f.name;
    EXPECT_GT(teilweise, 20) << f.name << ": the scale must leave pixels partly covered";
  }
}

// A sloped stroke: smooth, on the raster's line, nothing far from it.
TEST(Maler, ASlopedStrokeLiesOnTheRasterLine) {
  const Szene s{"sloped", [](Canvas& c) {
                  c.pen.width = 2;
                  linie(c, 3, 25, 36, 4);
                }};
  const wb::RasterCanvas r = wb_test::Szene_im_raster(s);
  const QImage bild = gemalt(s.zeichnen, 2, QSize(2 * B, 2 * H));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) {
      int dunkel = 0;  // over the 2 x 2 block
      for (int d = 0; d < 4; ++d) dunkel += 255 - qRed(bild.pixel(2 * x + d % 2, 2 * y + d / 2));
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

// Black text on white: how dark each pixel is (0 to 1).
double dunkelheit(const QImage& bild, int x, int y) { return 1 - qGray(bild.pixel(x, y)) / 255.0; }

// The box of the pixels at least half dark, in surface units (ends exclusive).
std::array<double, 4> tintenkasten(const QImage& bild, double k) {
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
std::vector<double> tinte_je_einheit(const QImage& bild, double k, int b, int h) {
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

// Texts go through the toolkit's painter, smoothed; the raster canvas sets
// them two-colour from its glyph table. Their strokes differ a little, their
// places must not: moved by whole units against the raster's ink, the
// painter's ink matches it best where it is, at whole and fractional scales
// (so it lies less than half a unit off); the boxes of their ink agree to
// within the smoothed edge pixels.
TEST(Maler, TextLandsWhereTheRasterCanvasPutsIt) {
  if (!wb::Referenzschrift_da()) GTEST_SKIP() << "Liberation Sans Narrow is not installed (fonts-liberation)";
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
    const QImage raster = wb::Rasterbild(std::as_const(r));
    const std::array<double, 4> kasten = tintenkasten(raster, 1);
    const std::vector<double> soll = tinte_je_einheit(raster, 1, TB, TH);
    for (double k : {1.0, 2.0, 1.5306}) {
      const QSize g(static_cast<int>(std::ceil(TB * k)), static_cast<int>(std::ceil(TH * k)));
      const QImage bild = gemalt(zeichnen, k, g, TB, TH);
      const std::string wo = std::string(f.text) + " at scale " + std::to_string(k);
      const std::vector<double> ist = tinte_je_einheit(bild, k, TB, TH);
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
            for (int x = 0; x < TB; ++x)
              s += std::pow(tinte_bei(soll, x, y) - tinte_bei(ist, x + dx, y + dy), 2);
          if (s < kleinste) kleinste = s, bx = dx, by = dy;
        }
      EXPECT_TRUE(bx == 0 && by == 0)
          << wo << ": the painter's ink lies about (" << bx << ", " << by << ") units off (right, down)";
      const std::array<double, 4> ist_kasten = tintenkasten(bild, k);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(ist_kasten[i], kasten[i], 1.5) << wo << ", box side " << i;
    }
  }
}

}  // namespace
