// The window class on the offscreen platform: settings, handlers, redraws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

#include "app/plattform.h"
#include "app/tform1.h"
#include "fenster_umgebung.h"
#include "qt_umgebung.h"

namespace {

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QApplication>);

using wb_test::Antworter;

class Fenster : public wb_test::FensterTest {
 protected:

  // Runs `aktion` and returns how many redraws it caused.
  template <class F>
  long redraws_bei(F aktion) {
    const long vorher = f->redraws();
    aktion();
    QApplication::processEvents();
    return f->redraws() - vorher;
  }
  // Chooses item i of a list as a user does: open it and pick with the keyboard.
  static void waehlen(QComboBox* cb, int i) {
    cb->setFocus();
    while (cb->currentIndex() < i) QTest::keyClick(cb, Qt::Key_Down);
    while (cb->currentIndex() > i) QTest::keyClick(cb, Qt::Key_Up);
  }
};

TEST(Fensterposition, CentresTheOuterWindowLeavingThe28PixelsAtTheBottomOut) {
  struct Fall {
    int w, h, left, top;
  };
  for (const Fall& c : {Fall{1024, 768, 0, 0}, Fall{1280, 1024, 128, 128}, Fall{1920, 1080, 448, 156},
                        Fall{800, 600, -112, -84}, Fall{1023, 767, 0, 0}}) {
    const QPoint p = wb::Fensterposition(c.w, c.h);
    EXPECT_EQ(p, QPoint(c.left, c.top)) << c.w << " x " << c.h;
  }
}

TEST_F(Fenster, StartsWithTheInitialSettingsAndRowZeroOnly) {
  const wb::Einstellungen& s = f->einstellungen();
  EXPECT_EQ(s.u_nr, 0);
  EXPECT_EQ(s.fs, 1000000.0L);
  EXPECT_EQ(s.Ts, 1.0L / 1000000.0L);
  EXPECT_EQ(s.N, 128);
  EXPECT_TRUE(s.Linear);
  EXPECT_FALSE(s.U1_an || s.U2_an || s.U3_an);
  EXPECT_EQ(f->CBu->currentText(), QString::fromUtf8(" 1: Rechteck- Impuls  Breite 50us"));
  EXPECT_EQ(f->CBfabt->currentText(), QStringLiteral(" 1000"));
  EXPECT_EQ(f->CBn->currentText(), QStringLiteral("  128"));
  EXPECT_EQ(f->RGlinear_index(), 0);
  EXPECT_EQ(f->RGf_index(), 0);
  EXPECT_TRUE(f->Bu1->isVisible());
  EXPECT_FALSE(f->Bu2->isVisible());
  EXPECT_FALSE(f->Bu3->isVisible());
  EXPECT_TRUE(f->aktiviert());
  EXPECT_GE(f->redraws(), 1);
  EXPECT_EQ(f->fensterfarbe(), wb::WEISS);
  EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("WELLENBILD")));
  // Row 0 drawn, the place of row 1 still background.
  EXPECT_EQ(f->canvas().pixel(4, 5), 0x000000u);
  EXPECT_EQ(f->canvas().pixel(4, 252), 0xFFFFFFu);
}

TEST_F(Fenster, ControlsStandWhereTheLayoutPutsThem) {
  struct Platz {
    QWidget* w;
    QRect r;
  };
  for (const Platz& p : {Platz{f->CBu, {30, 687, 190, 21}}, Platz{f->CBfabt, {272, 687, 52, 21}},
                         Platz{f->CBn, {361, 687, 53, 21}}, Platz{f->RGlinear, {465, 678, 100, 29}},
                         Platz{f->RGf, {620, 678, 125, 29}}, Platz{f->Bhintergrund, {755, 686, 80, 21}},
                         Platz{f->Bbmp, {845, 686, 90, 21}}, Platz{f->Bende, {945, 686, 70, 21}},
                         Platz{f->Bu1, {475, 280, 70, 23}}, Platz{f->Bu2, {475, 458, 70, 23}},
                         Platz{f->Bu3, {475, 635, 70, 23}}, Platz{f->Pu, {0, 686, 28, 21}},
                         Platz{f->Pfabt, {220, 687, 50, 21}}, Platz{f->Pn, {324, 686, 35, 21}},
                         Platz{f->Plin, {414, 686, 50, 21}}, Platz{f->Pf, {567, 686, 52, 21}}})
    EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
  EXPECT_EQ(f->CBu->count(), 17);
  EXPECT_EQ(f->CBfabt->count(), 7);
  EXPECT_EQ(f->CBn->count(), 5);
  EXPECT_FALSE(f->CBu->isEditable());
  EXPECT_EQ(f->size(), QSize(wb::CLIENT_BREITE, wb::CLIENT_HOEHE));
}

TEST_F(Fenster, EachListChoiceStoresItsSettingAndRedrawsOnce) {
  struct Fall {
    QComboBox* wb::TForm1::*liste;
    int index;
    long double fs;
    int N;
    int u_nr;
  };
  const Fall faelle[] = {
      {&wb::TForm1::CBfabt, 6, 50000.0L, 128, 0}, {&wb::TForm1::CBfabt, 2, 400000.0L, 128, 0},
      {&wb::TForm1::CBn, 4, 400000.0L, 8, 0},     {&wb::TForm1::CBu, 16, 400000.0L, 8, 16},
      {&wb::TForm1::CBu, 5, 400000.0L, 8, 5},
  };
  for (const Fall& c : faelle) {
    QComboBox* cb = (*f).*(c.liste);
    // Every key press in the closed list is one choice and one redraw.
    const long schritte = std::abs(cb->currentIndex() - c.index);
    EXPECT_EQ(redraws_bei([&] { waehlen(cb, c.index); }), schritte);
    const wb::Einstellungen& s = f->einstellungen();
    EXPECT_EQ(s.fs, c.fs);
    EXPECT_EQ(s.Ts, 1.0L / c.fs);
    EXPECT_EQ(s.N, c.N);
    EXPECT_EQ(s.u_nr, c.u_nr);
  }
}

TEST_F(Fenster, ActivatingOneItemCausesExactlyOneRedrawAndSettingAnIndexNone) {
  EXPECT_EQ(redraws_bei([&] { emit f->CBfabt->activated(6); }), 1);
  EXPECT_EQ(f->einstellungen().fs, 50000.0L);
  EXPECT_EQ(f->einstellungen().Ts, 1.0L / 50000.0L);
  EXPECT_EQ(redraws_bei([&] { emit f->CBn->activated(4); }), 1);
  EXPECT_EQ(f->einstellungen().N, 8);
  // The program setting an index is no choice of the user's.
  EXPECT_EQ(redraws_bei([&] { f->CBu->setCurrentIndex(3); }), 0);
  EXPECT_EQ(f->einstellungen().u_nr, 0);
  // One key press in a closed list is one choice.
  f->CBu->setCurrentIndex(0);
  f->CBu->setFocus();
  EXPECT_EQ(redraws_bei([&] { QTest::keyClick(f->CBu, Qt::Key_Down); }), 1);
  EXPECT_EQ(f->einstellungen().u_nr, 1);
}

TEST_F(Fenster, RadioGroupsRedrawOnceAndOnlyTheScaleIsStored) {
  const wb::Einstellungen vorher = f->einstellungen();
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->RGf_knopf(1), Qt::LeftButton); }), 1);
  EXPECT_EQ(f->RGf_index(), 1);
  EXPECT_EQ(f->einstellungen(), vorher);  // the axis choice has no variable
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->RGlinear_knopf(1), Qt::LeftButton); }), 1);
  EXPECT_FALSE(f->einstellungen().Linear);
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->RGlinear_knopf(0), Qt::LeftButton); }), 1);
  EXPECT_TRUE(f->einstellungen().Linear);
}

TEST_F(Fenster, StepButtonsShowTheRowsInOrderAndListChoicesKeepThem) {
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->Bu1, Qt::LeftButton); }), 1);
  EXPECT_TRUE(f->einstellungen().U1_an);
  EXPECT_FALSE(f->Bu1->isVisible());
  EXPECT_TRUE(f->Bu2->isVisible());
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->Bu2, Qt::LeftButton); }), 1);
  EXPECT_TRUE(f->Bu3->isVisible());
  EXPECT_FALSE(f->Bu2->isVisible());
  // A change of setting in between keeps the state and its one button.
  EXPECT_EQ(redraws_bei([&] { emit f->CBn->activated(2); }), 1);
  EXPECT_TRUE(f->Bu3->isVisible());
  EXPECT_TRUE(f->einstellungen().U2_an);
  EXPECT_FALSE(f->einstellungen().U3_an);
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->Bu3, Qt::LeftButton); }), 1);
  EXPECT_FALSE(f->Bu1->isVisible() || f->Bu2->isVisible() || f->Bu3->isVisible());
  EXPECT_EQ(redraws_bei([&] { emit f->CBu->activated(4); }), 1);
  EXPECT_TRUE(f->einstellungen().U1_an && f->einstellungen().U2_an && f->einstellungen().U3_an);
  EXPECT_FALSE(f->Bu1->isVisible() || f->Bu2->isVisible() || f->Bu3->isVisible());
}

TEST_F(Fenster, LaterActivationRedrawsAndChangesNothingElse) {
  f->CBfabt->setCurrentIndex(3);
  emit f->CBfabt->activated(3);
  const wb::Einstellungen vorher = f->einstellungen();
  const QString titel = f->windowTitle();
  const QPoint ort = f->pos();
  EXPECT_EQ(redraws_bei([&] { f->Form_active(); }), 1);
  EXPECT_EQ(f->einstellungen(), vorher);
  EXPECT_EQ(f->CBfabt->currentIndex(), 3);
  EXPECT_EQ(f->windowTitle(), titel);
  EXPECT_EQ(f->pos(), ort);
}

TEST(Anzeigepruefung, ChoosesTheMessageByFontAndScreenSize) {
  using wb::Anzeigefall;
  struct Fall {
    int w, h, dpi;
    Anzeigefall fall;
  };
  for (const Fall& c : {Fall{1024, 768, 96, Anzeigefall::Keiner}, Fall{1920, 1080, 96, Anzeigefall::Keiner},
                        Fall{800, 600, 96, Anzeigefall::A}, Fall{1024, 600, 96, Anzeigefall::A},
                        Fall{1000, 800, 96, Anzeigefall::A}, Fall{800, 600, 120, Anzeigefall::B},
                        Fall{1280, 1024, 120, Anzeigefall::C}, Fall{1280, 1024, 72, Anzeigefall::C}}) {
    wb::Bildschirm b{c.w, c.h, c.dpi};
    EXPECT_EQ(wb::Anzeigepruefung(wb::Kleine_Schrift(b), c.w, c.h), c.fall) << c.w << "x" << c.h << "@" << c.dpi;
  }
  EXPECT_TRUE(wb::Anzeigetext(Anzeigefall::A).contains(QChar('\r')));
  EXPECT_FALSE(wb::Anzeigetext(Anzeigefall::A).contains(QChar('\n')));
  EXPECT_TRUE(wb::Anzeigetext(Anzeigefall::Keiner).isEmpty());
}

}  // namespace
