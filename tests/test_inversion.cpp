// "Invertieren" on the offscreen platform: both colour schemes in the picture
// and the radio groups, and what an inversion must leave alone.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/bildflaeche.h"
#include "app/rasterbild.h"
#include "app/tform1.h"
#include "fenster_umgebung.h"
#include "plot/farbschema.h"

namespace {

using wb_test::Antworter;

// Places in the client area (row 0 of the picture, the first signal):
struct Stellen {
  static constexpr QPoint hintergrund{465, 156};  // just outside the time frame
  static constexpr QPoint rahmen{4, 5};           // top-left corner of the time frame
  static constexpr QPoint kurve{100, 12};         // top of the rectangle pulse
  static constexpr QPoint raster{254, 32};        // a dot of the grid at t = 50 us
  static constexpr QPoint rasterluecke{254, 33};  // the gap after it
};

std::uint32_t rgb(wb::Farbe f) { return static_cast<std::uint32_t>(f.r) << 16 | f.g << 8 | f.b; }

class Inversion : public wb_test::FensterTest {
 protected:
  long invertieren() {
    const long vorher = f->redraws();
    QTest::mouseClick(f->Bhintergrund, Qt::LeftButton);
    QApplication::processEvents();
    return f->redraws() - vorher;
  }
  std::uint32_t px(QPoint p) const { return f->Bild->canvas().pixel(p.x(), p.y()); }
  // The two radio groups and their buttons.
  std::vector<QWidget*> gruppen() const {
    return {f->RGlinear, f->RGlinear_knopf(0), f->RGlinear_knopf(1),
            f->RGf,      f->RGf_knopf(0),      f->RGf_knopf(1)};
  }
  // Every control the inversion must not colour.
  std::vector<QWidget*> uebrige() const {
    return {f->Bende, f->Bhintergrund, f->Bbmp, f->Bu1,  f->Bu2, f->Bu3, f->CBu,   f->CBfabt, f->CBn,
            f->Pu,    f->Pfabt,        f->Pn,   f->Plin, f->Pf,  f->Lu,  f->Lfabt, f->Ln,     f->Llin};
  }
  // The scheme in the settings, the picture and the radio groups.
  void erwarte_schema(bool weiss) {
    const wb::Farbe hg = weiss ? wb::WEISS : wb::SCHWARZ;
    const wb::Farbe text = weiss ? wb::SCHWARZ : wb::WEISS;
    const wb::Farbe kurve = weiss ? wb::ROT : wb::GELB;
    const wb::Einstellungen& s = f->einstellungen();
    EXPECT_EQ(s.Hintergrund_weiss, weiss);
    EXPECT_EQ(f->fensterfarbe(), hg);
    const wb::Farbschema farben = wb::Schema(s);
    EXPECT_EQ(farben.Text, text);
    EXPECT_EQ(farben.Kurve, kurve);
    EXPECT_EQ(farben.Raster, text);
    EXPECT_EQ(px(Stellen::hintergrund), rgb(hg)) << "background";
    EXPECT_EQ(px(Stellen::rahmen), rgb(text)) << "frame";
    EXPECT_EQ(px(Stellen::kurve), rgb(kurve)) << "curve";
    EXPECT_EQ(px(Stellen::raster), rgb(text)) << "grid";
    EXPECT_EQ(px(Stellen::rasterluecke), rgb(hg)) << "grid gap";
    for (QWidget* w : gruppen()) {
      EXPECT_TRUE(w->testAttribute(Qt::WA_SetPalette)) << w->objectName().toStdString();
      EXPECT_EQ(w->palette().color(QPalette::Window), qfarbe(hg)) << w->objectName().toStdString();
      EXPECT_EQ(w->palette().color(QPalette::WindowText), qfarbe(text)) << w->objectName().toStdString();
    }
    // As drawn: each item's label stands on the background in the text colour.
    for (QGroupBox* g : {f->RGlinear, f->RGf}) {
      const QImage bild = g->grab().toImage();
      for (QRadioButton* r : g->findChildren<QRadioButton*>()) {
        const QRect q = r->geometry();
        const std::string name = r->text().toStdString();
        EXPECT_EQ(bild.pixelColor(q.center().x(), q.top() + 1), qfarbe(hg)) << name << ": background";
        EXPECT_EQ(bild.pixelColor(q.right(), q.bottom()), qfarbe(hg)) << name << ": background";
        // Glyphs are smoothed: count the pixels near the text colour.
        int in_textfarbe = 0;
        for (int y = q.top(); y <= q.bottom(); ++y)
          for (int x = q.left() + 18; x <= q.right(); ++x)
            in_textfarbe += std::abs(qGray(bild.pixel(x, y)) - qGray(qfarbe(text).rgb())) < 64;
        EXPECT_GT(in_textfarbe, 10) << name << ": label in the text colour";
      }
    }
  }
};

TEST_F(Inversion, EachClickSwitchesTheWholeSchemeWithOneRedraw) {
  // Before the first click the radio groups have their standard colours.
  for (QWidget* w : gruppen()) EXPECT_FALSE(w->testAttribute(Qt::WA_SetPalette));
  EXPECT_EQ(px(Stellen::hintergrund), 0xFFFFFFu);
  EXPECT_EQ(px(Stellen::kurve), 0xFF0000u);
  std::vector<QPalette> paletten;
  for (QWidget* w : uebrige()) paletten.push_back(w->palette());

  // Black, then white set explicitly (the groups keep an own palette), black.
  for (bool weiss : {false, true, false}) {
    SCOPED_TRACE(weiss ? "white" : "black");
    EXPECT_EQ(invertieren(), 1);
    erwarte_schema(weiss);
    const std::vector<QWidget*> w = uebrige();
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_FALSE(w[i]->testAttribute(Qt::WA_SetPalette)) << w[i]->objectName().toStdString();
      EXPECT_EQ(w[i]->palette(), paletten[i]) << w[i]->objectName().toStdString();
    }
  }
}

TEST_F(Inversion, RowsSettingsAndTheStepButtonSurviveADoubleInversion) {
  QTest::mouseClick(f->Bu1, Qt::LeftButton);
  QTest::mouseClick(f->Bu2, Qt::LeftButton);
  f->CBfabt->setCurrentIndex(3);
  emit f->CBfabt->activated(3);
  f->CBn->setCurrentIndex(2);
  emit f->CBn->activated(2);
  f->CBu->setCurrentIndex(5);
  emit f->CBu->activated(5);
  QTest::mouseClick(f->RGlinear_knopf(1), Qt::LeftButton);
  QTest::mouseClick(f->RGf_knopf(1), Qt::LeftButton);
  QApplication::processEvents();
  const wb::Einstellungen vorher = f->einstellungen();
  const QImage bild = wb::Rasterbild(f->Bild->canvas()).copy();

  invertieren();
  // Rows 1 and 2 drawn in the new scheme, row 3 still off.
  EXPECT_EQ(f->Bild->canvas().pixel(4, 177), 0xFFFFFFu);
  EXPECT_EQ(f->Bild->canvas().pixel(4, 355), 0xFFFFFFu);
  EXPECT_EQ(f->Bild->canvas().pixel(4, 532), 0x000000u);
  EXPECT_TRUE(f->Bu3->isVisible());

  invertieren();
  EXPECT_EQ(f->einstellungen(), vorher);
  EXPECT_EQ(wb::Rasterbild(f->Bild->canvas()), bild) << "the same picture after two inversions";
  EXPECT_FALSE(f->Bu1->isVisible());
  EXPECT_FALSE(f->Bu2->isVisible());
  EXPECT_TRUE(f->Bu3->isVisible());
  EXPECT_EQ(f->CBu->currentIndex(), 5);
  EXPECT_EQ(f->CBfabt->currentIndex(), 3);
  EXPECT_EQ(f->CBn->currentIndex(), 2);
  EXPECT_EQ(f->RGlinear_index(), 1);
  EXPECT_EQ(f->RGf_index(), 1);
}

TEST_F(Inversion, TheBlackSchemeSurvivesEveryLaterChange) {
  invertieren();
  struct Schritt {
    const char* was;
    std::function<void()> tun;
  };
  const Schritt schritte[] = {
      {"step button", [&] { QTest::mouseClick(f->Bu1, Qt::LeftButton); }},
      {"sampling rate", [&] { emit f->CBfabt->activated(4); }},
      {"window length", [&] { emit f->CBn->activated(1); }},
      {"dB scale", [&] { QTest::mouseClick(f->RGlinear_knopf(1), Qt::LeftButton); }},
      {"fixed axis", [&] { QTest::mouseClick(f->RGf_knopf(1), Qt::LeftButton); }},
      {"activation", [&] { f->Form_active(); }},
  };
  for (const Schritt& s : schritte) {
    SCOPED_TRACE(s.was);
    s.tun();
    QApplication::processEvents();
    erwarte_schema(false);
    EXPECT_EQ(f->Bild->canvas().pixel(4, 177), 0xFFFFFFu) << "row 1 in the black scheme";
  }
}

}  // namespace
