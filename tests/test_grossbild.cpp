// The grown picture: its painter lays shapes down by their exact area at any
// scale (at whole scales exactly the raster's pixels, enlarged), and the
// window grows the picture with itself while its normal size keeps the
// canvas's own pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/bildflaeche.h"
#include "app/grossbild.h"
#include "app/rasterbild.h"
#include "app/tform1.h"
#include "canvas/raster_canvas.h"
#include "fenster_umgebung.h"
#include "plot/bild.h"

namespace {

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::AppUmgebung);

using wb::Canvas;
constexpr int B = 40, H = 30;
constexpr wb::Farbe BLAU{0, 0, 255};

void linie(Canvas& c, int x0, int y0, int x1, int y1) {
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
}

struct Szene {
  const char* name;
  std::function<void(Canvas&)> zeichnen;
};

// Pixel-aligned drawings: along rows and columns, as the picture has them.
const Szene SZENEN[] = {
    {"outlines of width 1 and 2, clear and filled",
     [](Canvas& c) {
       c.Rectangle(2, 3, 12, 11);
       c.pen.width = 2;
       c.brush = {BLAU, wb::BrushStil::Solid};
       c.Rectangle(15, 2, 30, 14);
       c.pen.width = 1;
       c.Rectangle(32, 3, 35, 6);  // a sample marker
     }},
    {"lines in four directions leave their end pixel out",
     [](Canvas& c) {
       linie(c, 3, 3, 20, 3);
       linie(c, 20, 6, 3, 6);
       linie(c, 25, 2, 25, 20);
       linie(c, 30, 20, 30, 2);
     }},
    {"a staircase polyline and stems",
     [](Canvas& c) {
       c.pen.color = wb::ROT;
       c.MoveTo(2, 25);
       for (int i = 0; i < 6; ++i) {
         c.LineTo(2 + 5 * i, 20 - 3 * i);
         c.LineTo(7 + 5 * i, 20 - 3 * i);
       }
       for (int x = 4; x < 38; x += 3) linie(c, x, 28, x, 24 - x / 4);
     }},
    {"back and forth along one column, and a 2-pixel line",
     [](Canvas& c) {
       c.MoveTo(10, 20);
       for (int i = 0; i < 9; ++i) c.LineTo(10, i % 2 ? 20 + i : 20 - i);
       c.pen.width = 2;
       linie(c, 14, 5, 36, 5);
       linie(c, 20, 9, 20, 27);
     }},
    {"dotted and dash-dot keep their phase from each line's start",
     [](Canvas& c) {
       c.pen.style = wb::PenStil::Dotted;
       linie(c, 1, 2, 38, 2);
       linie(c, 3, 28, 3, 5);
       c.pen.style = wb::PenStil::DashDot;
       linie(c, 37, 8, 6, 8);
       linie(c, 36, 10, 36, 29);
     }},
};

class Szenen : public ::testing::TestWithParam<Szene> {};

// Nearest-neighbour enlargement: each pixel a k x k block.
QImage vergroessert(const QImage& b, int k) {
  return b.scaled(b.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage gemalt(const Szene& s, double k, QSize groesse) {
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(Qt::white);
  wb::TabellenSchriftmass mass;
  wb::Maler m;
  m.beginnen(bild, k);
  wb::VektorCanvas v(B, H, mass, m);
  v.brush.style = wb::BrushStil::Clear;
  s.zeichnen(v);
  v.abschliessen();
  m.beenden();
  return bild;
}

TEST_P(Szenen, AtWholeScalesTheyAreTheRasterPixelsEnlarged) {
  wb::RasterCanvas r(B, H);
  r.pen.color = wb::WEISS;
  r.brush = {wb::WEISS, wb::BrushStil::Solid};
  r.Rectangle(0, 0, B, H);
  r.pen = {};
  r.brush = {wb::WEISS, wb::BrushStil::Clear};
  GetParam().zeichnen(r);
  for (int k : {1, 2, 3}) {
    const QImage soll = vergroessert(wb::Rasterbild(std::as_const(r)), k);
    const QImage ist = gemalt(GetParam(), k, soll.size());
    int anders = 0;
    QPoint erstes;
    for (int y = 0; y < soll.height(); ++y)
      for (int x = 0; x < soll.width(); ++x)
        if ((soll.pixel(x, y) & 0xFFFFFF) != (ist.pixel(x, y) & 0xFFFFFF) && anders++ == 0) erstes = {x, y};
    EXPECT_EQ(anders, 0) << "scale " << k << ", first at (" << erstes.x() << ", " << erstes.y() << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Pixelgenau, Szenen, ::testing::ValuesIn(SZENEN), [](const auto& i) {
  std::string n = i.param.name;
  std::replace_if(
      n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return n;
});

// Area of [a0, a1) x [b0, b1) inside pixel (x, y).
double flaeche_in(double a0, double b0, double a1, double b1, int x, int y) {
  const double w = std::min(a1, x + 1.0) - std::max(a0, double(x));
  const double h = std::min(b1, y + 1.0) - std::max(b0, double(y));
  return w > 0 && h > 0 ? w * h : 0;
}

// At a scale between whole pixels, a pixel's darkness is the share of it the
// shape covers: pieces of one shape that meet leave no seam, the hole of an
// outline stays clear. Black on white, scale 1.53 as on a 1920 x 1080 screen.
TEST(Maler, AtAFractionalScaleEachPixelHasTheShapesAreaNoSeams) {
  struct Fall {
    const char* name;
    std::function<void(Canvas&)> zeichnen;
    std::vector<std::array<double, 4>> teile;  // disjoint rectangles, surface units
  };
  const Fall faelle[] = {
      {"an outline of width 1",
       [](Canvas& c) { c.Rectangle(3, 4, 20, 15); },
       {{3, 4, 20, 5}, {3, 14, 20, 15}, {3, 5, 4, 14}, {19, 5, 20, 14}}},
      {"an outline of width 2",
       [](Canvas& c) {
         c.pen.width = 2;
         c.Rectangle(5, 3, 30, 21);
       },
       {{5, 3, 30, 5}, {5, 19, 30, 21}, {5, 5, 7, 19}, {28, 5, 30, 19}}},
      {"a corner of a 1-pixel polyline",
       [](Canvas& c) {
         c.MoveTo(4, 6);
         c.LineTo(25, 6);
         c.LineTo(25, 20);
       },
       {{4, 6, 26, 7}, {25, 7, 26, 20}}},
      {"steps of a 2-pixel polyline",
       [](Canvas& c) {
         c.pen.width = 2;
         c.MoveTo(3, 20);
         c.LineTo(12, 20);
         c.LineTo(12, 8);
         c.LineTo(30, 8);
       },
       {{3, 20, 14, 22}, {12, 8, 14, 20}, {14, 8, 30, 10}}},
  };
  const double k = 1.5306;
  for (const Fall& f : faelle) {
    const QSize g(static_cast<int>(std::ceil(B * k)), static_cast<int>(std::ceil(H * k)));
    const QImage bild = gemalt({f.name, f.zeichnen}, k, g);
    int schlecht = 0;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) {
        double a = 0;
        for (const auto& t : f.teile) a += flaeche_in(t[0] * k, t[1] * k, t[2] * k, t[3] * k, x, y);
        const double ist = 1 - qRed(bild.pixel(x, y)) / 255.0;
        if (std::fabs(std::min(a, 1.0) - ist) > 2.5 / 255 && schlecht++ < 3)
          ADD_FAILURE() << f.name << ": pixel (" << x << ", " << y << ") covered " << a << ", painted "
                        << ist;
      }
    EXPECT_EQ(schlecht, 0) << f.name;
  }
}

// A sloped stroke: smooth, on the raster's line, nothing far from it.
TEST(Maler, ASlopedStrokeLiesOnTheRasterLine) {
  const Szene s{"sloped", [](Canvas& c) {
                  c.pen.width = 2;
                  linie(c, 3, 25, 36, 4);
                }};
  wb::RasterCanvas r(B, H);
  r.pen.color = wb::WEISS;
  r.brush = {wb::WEISS, wb::BrushStil::Solid};
  r.Rectangle(0, 0, B, H);
  r.pen = {};
  r.brush.style = wb::BrushStil::Clear;
  s.zeichnen(r);
  const QImage bild = gemalt(s, 2, QSize(2 * B, 2 * H));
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

// ---------------------------------------------------------------------------
// The window.

using Fenster = wb_test::FensterTest;

// The window's own painting, without its controls.
QImage gemalt(QWidget* w) {
  QImage bild(w->size(), QImage::Format_RGB32);
  bild.fill(Qt::magenta);
  w->render(&bild, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return bild;
}

QImage frisch(const wb::TForm1& f) {
  wb::RasterCanvas c(wb::CLIENT_BREITE, wb::CLIENT_HOEHE);
  wb::Arbeitsdaten a;
  wb::Bild_zeichnen(c, f.einstellungen(), a);
  return wb::Rasterbild(std::as_const(c)).copy();
}

void schwer(wb::TForm1& f) {
  f.CBu->setCurrentIndex(6);
  f.CBu_click(6);
  f.CBfabt->setCurrentIndex(6);
  f.CBfabt_click(6);
  f.RGlinear_knopf(1)->click();
  f.RGf_knopf(1)->click();
  f.Bu1Click();
  f.Bu2Click();
}

void groesse(QWidget* w, QSize s) {
  w->resize(s);
  QApplication::processEvents();
}

TEST_F(Fenster, AtTheNormalSizeItShowsTheCanvasPixelsAlsoAfterGrowing) {
  schwer(*f);
  std::vector<std::pair<QWidget*, QRect>> orte;
  for (QWidget* w : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    orte.push_back({w, w->geometry()});
  const QImage vorher = frisch(*f);
  EXPECT_EQ(gemalt(f->Bild), vorher);
  groesse(f.get(), {1920, 1080});
  f->Bhintergrund_click();  // a click while grown
  groesse(f.get(), {wb::CLIENT_BREITE, wb::CLIENT_HOEHE});
  EXPECT_EQ(f->Bild->massstab(), 1.0);
  EXPECT_EQ(gemalt(f->Bild), frisch(*f));
  EXPECT_EQ(wb::Rasterbild(f->Bild->canvas()), frisch(*f)) << "the canvas follows every click, also while grown";
  for (const auto& [w, r] : orte) EXPECT_EQ(w->geometry(), r) << w->objectName().toStdString();
}

TEST_F(Fenster, GrownThePictureFillsTheWindowAboveTheControlRow) {
  for (const QSize g : {QSize(1920, 1080), QSize(1280, 1024), QSize(3840, 2160), QSize(1400, 720)}) {
    groesse(f.get(), g);
    const double s = std::max(1.0, std::min(g.width() / 1017.0, (g.height() - 30) / 686.0));
    EXPECT_DOUBLE_EQ(f->Bild->massstab(), s) << g.width() << "x" << g.height();
    const QRect bild = f->Bild->bildbereich();
    // Centred, from the top; its whole width or its whole height used.
    EXPECT_LE(std::abs(bild.left() - (g.width() - bild.right() - 1)), 1);
    EXPECT_EQ(bild.top(), 0);
    EXPECT_TRUE(bild.width() >= g.width() - 1 || bild.height() >= g.height() - 31 || s == 1.0);
    // The control row along the bottom, whole, below the picture.
    for (QWidget* w :
         {static_cast<QWidget*>(f->CBu), static_cast<QWidget*>(f->Bende), static_cast<QWidget*>(f->RGlinear),
          static_cast<QWidget*>(f->Pu), static_cast<QWidget*>(f->RGf)}) {
      EXPECT_TRUE(f->rect().contains(w->geometry())) << w->objectName().toStdString();
      EXPECT_GE(w->y(), bild.bottom() + 1 - 8) << w->objectName().toStdString();
    }
    EXPECT_EQ(f->Bende->geometry().bottom(), g.height() - 2);  // as at the normal size
    // The step button at its spot of the grown picture, between the columns.
    const QPointF mitte = QPointF(f->Bu1->geometry().center()) - QPointF(bild.topLeft());
    EXPECT_NEAR(mitte.x(), 510 * s, 1.5);
    EXPECT_NEAR(mitte.y(), 291.5 * s, 1.5);
    // The grown picture is what the window shows there, at its pixels.
    const QImage ist = gemalt(f->Bild);
    EXPECT_EQ(f->Bild->grossbild().size(), bild.size());
    if (s > 1) {
      EXPECT_EQ(ist.copy(bild), f->Bild->grossbild().convertToFormat(QImage::Format_RGB32));
    }
  }
}

TEST_F(Fenster, GrownEveryClickRedrawsTheGrownPicture) {
  groesse(f.get(), {1920, 1080});
  const QImage anfang = f->Bild->grossbild();
  schwer(*f);
  EXPECT_NE(f->Bild->grossbild(), anfang);
  // The same settings reached at the normal size and then grown.
  auto andere = std::make_unique<wb::TForm1>(dlg);
  ASSERT_TRUE(wb_test::gezeigt(andere.get()));
  schwer(*andere);
  groesse(andere.get(), {1920, 1080});
  EXPECT_EQ(f->Bild->grossbild(), andere->Bild->grossbild());
  EXPECT_EQ(wb::Rasterbild(f->Bild->canvas()), wb::Rasterbild(andere->Bild->canvas()));
}

TEST_F(Fenster, F11TogglesFullScreen) {
  ASSERT_FALSE(f->windowState() & Qt::WindowFullScreen);
  QTest::keyClick(f.get(), Qt::Key_F11);
  EXPECT_TRUE(f->windowState() & Qt::WindowFullScreen);
  QTest::keyClick(f->CBu, Qt::Key_F11);  // wherever the focus is
  EXPECT_FALSE(f->windowState() & Qt::WindowFullScreen);
}

}  // namespace
