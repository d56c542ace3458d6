// The grown picture in the window: the window grows the picture with itself
// while its normal size keeps the canvas's own pixels. The painter that draws
// it has its own tests (test_maler.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/bildflaeche.h"
#include "app/rasterbild.h"
#include "app/tform1.h"
#include "canvas/raster_canvas.h"
#include "canvas/skalen_canvas.h"
#include "fenster_umgebung.h"
#include "plot/bild.h"
#include "plot/steuerreihe.h"

namespace {

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::AppUmgebung);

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
  // Grown, the canvas is drawn only when asked for: the copy is the click's.
  f->Bild->Akopieren->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), frisch(*f))
      << "copied while grown";
  f->RGf_click(1);
  groesse(f.get(), {wb::CLIENT_BREITE, wb::CLIENT_HOEHE});
  EXPECT_EQ(f->Bild->massstab(), 1.0);
  EXPECT_EQ(gemalt(f->Bild), frisch(*f));
  EXPECT_EQ(wb::Rasterbild(f->Bild->canvas()), frisch(*f))
      << "the canvas follows every click, also while grown";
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
    if (s > 1) {
      EXPECT_EQ(f->Bild->skaliert().size(), bild.size());
      EXPECT_EQ(ist.copy(bild), f->Bild->skaliert().convertToFormat(QImage::Format_RGB32));
    } else {
      EXPECT_TRUE(f->Bild->skaliert().isNull());
    }
  }
}

TEST_F(Fenster, GrownEveryClickRedrawsTheGrownPicture) {
  groesse(f.get(), {1920, 1080});
  const QImage anfang = f->Bild->skaliert().copy();
  schwer(*f);
  EXPECT_NE(f->Bild->skaliert(), anfang);
  // The same settings reached at the normal size and then grown.
  auto andere = std::make_unique<wb::TForm1>(dlg);
  ASSERT_TRUE(wb_test::gezeigt(andere.get()));
  schwer(*andere);
  groesse(andere.get(), {1920, 1080});
  EXPECT_EQ(f->Bild->skaliert(), andere->Bild->skaliert());
  EXPECT_EQ(wb::Rasterbild(f->Bild->canvas()), wb::Rasterbild(andere->Bild->canvas()));
}

TEST_F(Fenster, OnASmallScreenThePictureShrinksAboveTheWholeControlRow) {
  schwer(*f);
  // 1280 x 720 and 1024 x 768 maximised, with a panel and a title bar.
  for (const QSize g : {QSize(1280, 640), QSize(1024, 700), QSize(1017, 500)}) {
    groesse(f.get(), g);
    const double s = std::min(g.width() / 1017.0, (g.height() - 22) / 686.0);
    ASSERT_LT(s, 1.0);
    EXPECT_DOUBLE_EQ(f->Bild->massstab(), s) << g.width() << "x" << g.height();
    const QRect bild = f->Bild->bildbereich();
    EXPECT_LE(bild.bottom() + 1, g.height() - 22 + 1);
    for (QWidget* w : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w == f->Bild || w->isHidden()) continue;
      EXPECT_TRUE(f->rect().contains(w->geometry()))
          << w->objectName().toStdString() << " at " << g.width() << "x" << g.height();
    }
    EXPECT_EQ(f->Bende->geometry().bottom(), g.height() - 2);
    // The step button at its spot of the shrunk picture.
    const QPointF mitte = QPointF(f->Bu3->geometry().center()) - QPointF(bild.topLeft());
    EXPECT_NEAR(mitte.y(), 646.5 * s, 1.5);
    // What the window shows there is the painter's picture at that scale.
    wb::SkalenCanvas soll(wb::CLIENT_BREITE, wb::FLAECHE_HOEHE, s, f->Bild->skaliert().width(),
                          f->Bild->skaliert().height());
    wb::Arbeitsdaten a;
    wb::Bild_zeichnen(soll, f->einstellungen(), a);
    soll.abschliessen();
    const QImage b(reinterpret_cast<const uchar*>(soll.pixels()), soll.width(), soll.height(),
                   soll.width() * 4, QImage::Format_RGB32);
    EXPECT_EQ(gemalt(f->Bild).copy(QRect(bild.topLeft(), b.size())), b);
  }
}

// The control row's widgets shown (the step buttons lie in the picture; the
// second row only while it is open), in the table's order.
std::vector<QWidget*> reihe(const wb::TForm1& f) {
  std::vector<QWidget*> w;
  for (const wb::Steuerelement& e : wb::STEUERREIHE)
    if (e.art != wb::Steuerart::Beschriftung && e.oben >= wb::REIHE_OBEN)
      if (auto* x =
              f.findChild<QWidget*>(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
          !x->isHidden())
        w.push_back(x);
  return w;
}

// Narrower than the control row (800 x 600, 1366 x 768 and 1280 x 800 at 150 %,
// each with and without a frame, and the smallest window): the row wraps, every
// control at its own size, inside the window, on no other, in the table's
// reading order; the picture shrinks into the window's width and the space
// above the row.
TEST_F(Fenster, NarrowerThanTheControlRowTheRowWrapsAndThePictureFitsAboveIt) {
  schwer(*f);
  const std::vector<QWidget*> zeile = reihe(*f);
  std::vector<QSize> normal;
  for (QWidget* w : zeile) normal.push_back(w->size());
  for (const QSize g : {QSize(800, 600), QSize(798, 575), QSize(910, 512), QSize(909, 496), QSize(853, 533),
                        QSize(851, 516), f->minimumSize(), QSize(1016, 708)}) {
    groesse(f.get(), g);
    const std::string wo = std::to_string(g.width()) + "x" + std::to_string(g.height());
    ASSERT_EQ(f->size(), g) << wo;
    int oben = g.height();
    for (std::size_t i = 0; i < zeile.size(); ++i) {
      QWidget* w = zeile[i];
      const std::string name = w->objectName().toStdString() + " at " + wo;
      EXPECT_EQ(w->size(), normal[i]) << name;
      EXPECT_TRUE(f->rect().contains(w->geometry())) << name;
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(w->geometry().intersects(zeile[j]->geometry()))
            << name << " lies on " << zeile[j]->objectName().toStdString();
      // Read line by line from the left, the controls come in the table's order.
      if (i > 0) {
        const QRect davor = zeile[i - 1]->geometry();
        EXPECT_TRUE(w->y() >= davor.bottom() - 8 || w->x() > davor.x()) << name;
      }
      oben = std::min(oben, w->y());
    }
    EXPECT_EQ(f->Bende->geometry().bottom(), g.height() - 2) << wo;
    // The picture within the window's width and above the row, as large as
    // the narrower of the two allows.
    const QRect bild = f->Bild->bildbereich();
    EXPECT_LE(f->Bild->massstab(), g.width() / 1017.0) << wo;
    EXPECT_GE(bild.left(), 0) << wo;
    EXPECT_LE(bild.right(), g.width() - 1) << wo;
    const int frei_unten = g.width() < 1015 ? oben : oben + 8;  // one line: the groups reach into its gap
    EXPECT_LE(bild.bottom() + 1, frei_unten) << wo;
    EXPECT_TRUE(bild.width() >= g.width() - 1 || bild.bottom() + 1 >= frei_unten - 1) << wo;
    // The step button at its spot of the shrunk picture.
    const QPointF mitte = QPointF(f->Bu3->geometry().center()) - QPointF(bild.topLeft());
    EXPECT_NEAR(mitte.x(), 510 * f->Bild->massstab(), 1.5) << wo;
    EXPECT_NEAR(mitte.y(), 646.5 * f->Bild->massstab(), 1.5) << wo;
  }
  // Back at the normal size: the row of the table.
  groesse(f.get(), {wb::CLIENT_BREITE, wb::CLIENT_HOEHE});
  for (const wb::Steuerelement& e : wb::STEUERREIHE) {
    if (e.art == wb::Steuerart::Beschriftung) continue;
    EXPECT_EQ(f->findChild<QWidget*>(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())))
                  ->geometry(),
              QRect(e.links, e.oben, e.breite, e.hoehe))
        << std::string(e.name);
  }
}

// With the second row open, larger and smaller: both rows along the bottom,
// wrapped where the window is narrower, every control inside it and on no
// other, the picture above them all.
TEST_F(Fenster, WithTheSecondRowOpenBothRowsStayWholeBelowThePicture) {
  schwer(*f);
  f->Bild->Aerweiterungen->trigger();
  QApplication::processEvents();
  const std::vector<QWidget*> zeile = reihe(*f);
  ASSERT_EQ(zeile.size(), 20u) << "13 controls and panels of the first row, 7 of the second";
  for (const QSize g : {QSize(1920, 1080), QSize(1017, 738), QSize(1017, 708), QSize(910, 512),
                        QSize(853, 533), QSize(800, 600), f->minimumSize()}) {
    groesse(f.get(), g);
    const std::string wo = std::to_string(g.width()) + "x" + std::to_string(g.height());
    int oben = g.height();
    for (std::size_t i = 0; i < zeile.size(); ++i) {
      QWidget* w = zeile[i];
      const std::string name = w->objectName().toStdString() + " at " + wo;
      EXPECT_TRUE(f->rect().contains(w->geometry())) << name;
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(w->geometry().intersects(zeile[j]->geometry()))
            << name << " lies on " << zeile[j]->objectName().toStdString();
      oben = std::min(oben, w->y());
    }
    // The second row below the first.
    EXPECT_GT(f->findChild<QWidget*>(QStringLiteral("Eton"))->y(), f->Bende->y()) << wo;
    const QRect bild = f->Bild->bildbereich();
    EXPECT_LE(bild.bottom() + 1, oben + 8) << wo;  // the groups reach 8 px into the picture's gap
    EXPECT_LE(bild.right(), g.width() - 1) << wo;
  }
}

TEST_F(Fenster, AtAnyPixelRatioThePictureIsDrawnAtTheDevicesPixels) {
  // Run once more with QT_SCALE_FACTOR (tests/CMakeLists.txt): at its normal
  // size the window shows the painter's picture at the ratio, not the
  // canvas's pixels stretched.
  schwer(*f);
  const qreal r = f->devicePixelRatioF();
  if (r == 1) {
    EXPECT_TRUE(f->Bild->skaliert().isNull()) << "at ratio 1 the canvas itself";
    return;
  }
  const QImage bild = f->Bild->skaliert();
  ASSERT_FALSE(bild.isNull());
  // At 2 the 1920 x 1080 screen is 960 x 540 to the toolkit: the window
  // opened smaller, its picture shrunk with it.
  const double k = f->Bild->massstab() * r;
  EXPECT_EQ(bild.width(), static_cast<int>(std::ceil(wb::CLIENT_BREITE * k)));
  EXPECT_EQ(bild.height(), static_cast<int>(std::ceil(wb::FLAECHE_HOEHE * k)));
  wb::SkalenCanvas soll(wb::CLIENT_BREITE, wb::FLAECHE_HOEHE, k, bild.width(), bild.height());
  wb::Arbeitsdaten a;
  wb::Bild_zeichnen(soll, f->einstellungen(), a);
  soll.abschliessen();
  EXPECT_TRUE(std::equal(soll.pixels(), soll.pixels() + soll.width() * soll.height(),
                         reinterpret_cast<const std::uint32_t*>(bild.constBits())));
}

TEST_F(Fenster, F11TogglesFullScreen) {
  ASSERT_FALSE(f->windowState() & Qt::WindowFullScreen);
  QTest::keyClick(f.get(), Qt::Key_F11);
  EXPECT_TRUE(f->windowState() & Qt::WindowFullScreen);
  QTest::keyClick(f->CBu, Qt::Key_F11);  // wherever the focus is
  EXPECT_FALSE(f->windowState() & Qt::WindowFullScreen);
}

}  // namespace
