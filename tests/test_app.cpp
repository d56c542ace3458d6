// The window class on the offscreen platform: settings, handlers, redraws.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/bildflaeche.h"
#include "app/plattform.h"
#include "app/tform1.h"
#include "fenster_umgebung.h"
#include "plot/bilddatei.h"
#include "plot/listen.h"
#include "plot/optionen.h"
#include "plot/steuerreihe.h"
#include "qt_umgebung.h"
#include "signal/katalog.h"

namespace {

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::AppUmgebung);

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

// The screen as the toolkit gives it, in device-independent pixels: at ratio 2
// a 2560 x 1600 screen is 1280 x 800, at 1.25 a 1280 x 1024 one 1024 x 819.
TEST(Fensterposition, PlacesTheWindowInTheScreensOwnUnitsSoThatItLiesOnTheScreen) {
  struct Fall {
    QRect flaeche;
    QPoint ort;
  };
  for (const Fall& c :
       {Fall{{0, 0, 1280, 1024}, {128, 128}}, Fall{{0, 0, 1280, 800}, {128, 16}},
        Fall{{0, 0, 1024, 819}, {0, 25}}, Fall{{0, 0, 1066, 800}, {21, 16}}, Fall{{0, 0, 1024, 768}, {0, 0}},
        Fall{{1920, 0, 1280, 1024}, {2048, 128}}, Fall{{0, 0, 800, 600}, {-112, -84}}}) {
    wb::Bildschirm b;
    b.flaeche = c.flaeche;
    const QPoint p = wb::Fensterposition(b);
    EXPECT_EQ(p, c.ort) << c.flaeche.width() << " x " << c.flaeche.height();
    if (c.flaeche.width() >= 1024 && c.flaeche.height() >= 768) {
      EXPECT_TRUE(c.flaeche.contains(QRect(p, QSize(wb::FENSTER_BREITE, wb::FENSTER_HOEHE))))
          << c.flaeche.width() << " x " << c.flaeche.height();
    }
  }
}

TEST_F(Fenster, StartsWithTheInitialSettingsAndRowZeroOnly) {
  const wb::Einstellungen& s = f->einstellungen();
  EXPECT_EQ(s.u_nr, 0);
  EXPECT_EQ(s.fs, 1000000.0L);
  EXPECT_EQ(s.Ts(), 1.0L / 1000000.0L);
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
  EXPECT_EQ(f->Bild->canvas().pixel(4, 5), 0x000000u);
  EXPECT_EQ(f->Bild->canvas().pixel(4, 252), 0xFFFFFFu);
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
  EXPECT_EQ(f->CBu->count(), wb::SIGNALE_ANZAHL);
  EXPECT_EQ(f->CBfabt->count(), 7);
  EXPECT_EQ(f->CBn->count(), 5);
  EXPECT_FALSE(f->CBu->isEditable());
  EXPECT_EQ(f->size(), QSize(wb::CLIENT_BREITE, wb::CLIENT_HOEHE));
}

// Every control shows its whole text, in the rectangle its style draws and
// clips it to. Run at several desktop scales (tests/CMakeLists.txt): the
// styles grow their own parts with the dpi while the controls keep their size.
TEST_F(Fenster, EveryControlShowsItsWholeText) {
  const auto breite = [](const QWidget* w, QString t) {
    while (t.endsWith(QChar(' '))) t.chop(1);  // a trailing blank need not show
    return w->fontMetrics().horizontalAdvance(t);
  };
  for (QComboBox* cb : {f->CBu, f->CBfabt, f->CBn}) {
    QStyleOptionComboBox o;
    o.initFrom(cb);
    o.editable = false;
    o.frame = cb->hasFrame();
    // The label is drawn one pixel inside the edit field and clipped to it.
    const QRect feld = cb->style()
                           ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, cb)
                           .adjusted(1, 0, -1, 0);
    EXPECT_GE(feld.height(), cb->fontMetrics().height()) << cb->objectName().toStdString();
    for (int i = 0; i < cb->count(); ++i)
      EXPECT_LE(breite(cb, cb->itemText(i)), feld.width()) << cb->objectName().toStdString() << " item " << i
                                                           << " \"" << cb->itemText(i).toStdString() << "\"";
  }
  for (auto knopf : {&wb::TForm1::RGlinear_knopf, &wb::TForm1::RGf_knopf}) {
    QRadioButton* links = (f.get()->*knopf)(0);
    QRadioButton* rechts = (f.get()->*knopf)(1);
    for (QRadioButton* r : {links, rechts}) {
      QStyleOptionButton o;
      o.initFrom(r);
      o.text = r->text();
      const QRect text = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, r);
      EXPECT_LE(breite(r, r->text()), text.width()) << r->text().toStdString();
      EXPECT_GE(text.height(), r->fontMetrics().height()) << r->text().toStdString();
      EXPECT_TRUE(r->parentWidget()->rect().contains(r->geometry())) << r->text().toStdString();
    }
    // Room between the left label and the right item's circle.
    QStyleOptionButton o;
    o.initFrom(links);
    const int ende = links->x() +
                     links->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, links).x() +
                     breite(links, links->text());
    o.initFrom(rechts);
    const int kreis =
        rechts->x() + rechts->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, rechts).x();
    EXPECT_GE(kreis - ende, 4) << links->text().toStdString() << " touches the next circle";
  }
  for (QPushButton* b : {f->Bende, f->Bhintergrund, f->Bbmp, f->Bu1, f->Bu2, f->Bu3}) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const QRect text = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    EXPECT_LE(breite(b, b->text()), text.width()) << b->text().toStdString();
    EXPECT_GE(text.height(), b->fontMetrics().height()) << b->text().toStdString();
  }
  for (QFrame* p : {f->Pu, f->Pfabt, f->Pn, f->Plin, f->Pf}) {
    const QList<QLabel*> labels = p->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1) << p->objectName().toStdString();
    const QLabel* l = labels.front();
    EXPECT_TRUE(p->contentsRect().contains(l->geometry())) << l->text().toStdString();
    EXPECT_LE(breite(l, l->text()), l->width()) << l->text().toStdString();
  }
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
    EXPECT_EQ(s.Ts(), 1.0L / c.fs);
    EXPECT_EQ(s.N, c.N);
    EXPECT_EQ(s.u_nr, c.u_nr);
  }
}

TEST_F(Fenster, ActivatingOneItemCausesExactlyOneRedrawAndSettingAnIndexNone) {
  EXPECT_EQ(redraws_bei([&] { emit f->CBfabt->activated(6); }), 1);
  EXPECT_EQ(f->einstellungen().fs, 50000.0L);
  EXPECT_EQ(f->einstellungen().Ts(), 1.0L / 50000.0L);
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

TEST_F(Fenster, RadioGroupsRedrawOnceAndStoreTheirChoiceAlone) {
  wb::Einstellungen soll = f->einstellungen();
  soll.f_Achse = wb::Frequenzachse::Fest;
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->RGf_knopf(1), Qt::LeftButton); }), 1);
  EXPECT_EQ(f->RGf_index(), 1);
  EXPECT_EQ(f->einstellungen(), soll);
  // A click on the item already chosen changes nothing and draws nothing.
  EXPECT_EQ(redraws_bei([&] { QTest::mouseClick(f->RGf_knopf(1), Qt::LeftButton); }), 0);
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

// Every control has its row's name in words for screen readers, while it
// shows the same symbols as before. On Linux a list's own name is its current
// item, and a screen reader names it by the one label beside it; the label
// shown in the panel says the same words in place of its symbols.
TEST_F(Fenster, EveryControlHasItsNameInWordsForScreenReaders) {
  for (const wb::Steuerelement& e : wb::STEUERREIHE) {
    if (!wb::Nimmt_fokus(e)) continue;
    QWidget* w =
        f->findChild<QWidget*>(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
    ASSERT_NE(w, nullptr) << e.name;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_EQ(w->accessibleName().toStdString(), e.zugang) << e.name;
    if (e.art == wb::Steuerart::Knopf || e.art == wb::Steuerart::Gruppe) {
      EXPECT_EQ(a->text(QAccessible::Name).toStdString(), e.zugang) << e.name;
      if (e.art == wb::Steuerart::Knopf) continue;
    }
    const auto beschriftungen = a->relations(QAccessible::Label);
    ASSERT_EQ(beschriftungen.size(), 1) << e.name << " is labelled once";
    EXPECT_EQ(beschriftungen.front().first->text(QAccessible::Name).toStdString(), e.zugang) << e.name;
    EXPECT_TRUE(beschriftungen.front().first->state().invisible)
        << e.name << ": the words are not shown twice";
  }
  const struct {
    const char* beschriftung;
    QWidget* steuerung;
    const char* text;
  } paare[] = {{"Lu", f->CBu, "u(t)="},
               {"Lfabt", f->CBfabt, "fs/kHz="},
               {"Ln", f->CBn, "N = "},
               {"Llin", f->RGlinear, "| U(f) | :"},
               {"Lf", f->RGf, " f-Achse :"}};
  for (const auto& p : paare) {
    const auto* l = f->findChild<QLabel*>(QString::fromLatin1(p.beschriftung));
    ASSERT_NE(l, nullptr) << p.beschriftung;
    EXPECT_EQ(l->buddy(), p.steuerung) << p.beschriftung;
    EXPECT_EQ(l->text(), QString::fromUtf8(p.text)) << p.beschriftung;
    EXPECT_EQ(l->accessibleName(), p.steuerung->accessibleName()) << p.beschriftung << " says the words";
  }
  EXPECT_EQ(f->Bbmp->text(), QStringLiteral("Bild --> BMP"));
  EXPECT_EQ(f->Bu1->text(), QStringLiteral("U1 zeichnen"));
}

// The Tab key goes through the controls in the design's order: the three
// lists, the scale, the three buttons, the axis, the step button.
TEST_F(Fenster, TheTabKeyFollowsTheDesignsOrder) {
  f->activateWindow();
  f->CBu->setFocus();
  QApplication::processEvents();
  std::vector<std::string> reihe;
  for (int i = 0; i < 12; ++i) {
    const QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    const QWidget* benannt = qobject_cast<const QRadioButton*>(w) ? w->parentWidget() : w;
    const std::string name = benannt->objectName().toStdString();
    if (reihe.empty() || reihe.back() != name) reihe.push_back(name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const std::vector<std::string> soll = {"CBu",  "CBfabt", "CBn", "RGlinear", "Bhintergrund",
                                         "Bbmp", "Bende",  "RGf", "Bu1"};
  ASSERT_GE(reihe.size(), soll.size());
  EXPECT_EQ(std::vector<std::string>(reihe.begin(), reihe.begin() + static_cast<std::ptrdiff_t>(soll.size())),
            soll);
}

// A table with a second row builds it hidden, bound by its rows: a list and
// a group there set their own options through the table, each with one
// redraw, and the design's controls stand as before.
TEST(ZweiteReihe, ItsControlsAreHiddenAndBoundByTheirRows) {
  static const std::vector<wb::Steuerelement> tabelle = [] {
    static constexpr std::string_view PUNKTE[] = {"weiss", "schwarz"};
    std::vector<wb::Steuerelement> t(wb::STEUERREIHE.begin(), wb::STEUERREIHE.end());
    t.push_back({"Pprobe", wb::Steuerart::Panel, 0, 712, 40, 21, "", 16, {}, {}, {}, {}, false, {}, 1});
    t.push_back(
        {"Lprobe", wb::Steuerart::Beschriftung, 3, 4, 0, 0, "N2", -1, {}, {}, {}, "Pprobe", false, {}, 1});
    t.push_back({"CBprobe",
                 wb::Steuerart::Liste,
                 42,
                 712,
                 60,
                 21,
                 "",
                 17,
                 "n",
                 wb::LAENGEN_TEXTE,
                 {},
                 {},
                 false,
                 "Probeliste",
                 1});
    t.push_back({"RGprobe",
                 wb::Steuerart::Gruppe,
                 110,
                 708,
                 120,
                 29,
                 "",
                 18,
                 "scheme",
                 {},
                 PUNKTE,
                 {},
                 false,
                 "Probegruppe",
                 1});
    return t;
  }();
  wb::TForm1 f(std::make_shared<Antworter>(), nullptr, nullptr, tabelle);
  ASSERT_TRUE(wb_test::gezeigt(&f));
  auto* liste = f.findChild<QComboBox*>(QStringLiteral("CBprobe"));
  auto* gruppe = f.findChild<QGroupBox*>(QStringLiteral("RGprobe"));
  ASSERT_TRUE(liste && gruppe);
  EXPECT_FALSE(liste->isVisible());
  EXPECT_FALSE(gruppe->isVisible());
  EXPECT_TRUE(f.CBn->isVisible() && f.RGf->isVisible());
  EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Lprobe"))->buddy(), liste);

  long vorher = f.redraws();
  emit liste->activated(4);
  EXPECT_EQ(f.redraws() - vorher, 1);
  EXPECT_EQ(f.einstellungen().N, 8);
  // The group's second button chooses its own option's second value, not an
  // axis or a scale.
  vorher = f.redraws();
  gruppe->findChildren<QRadioButton*>()[1]->click();
  QApplication::processEvents();
  EXPECT_EQ(f.redraws() - vorher, 1);
  EXPECT_FALSE(f.einstellungen().Hintergrund_weiss);
  EXPECT_TRUE(f.einstellungen().Linear);
  EXPECT_EQ(f.einstellungen().f_Achse, wb::Frequenzachse::Variabel);
}

// The second row of the design's table: closed at start, opened and closed
// from the picture's menu and with F2 wherever the focus is; open, the window
// grows by its line and the picture keeps its own pixels, drawn no more.
TEST_F(Fenster, TheSecondRowOpensFromTheMenuAndWithF2AndThePictureKeepsItsPixels) {
  std::vector<QWidget*> zweite;
  for (const wb::Steuerelement& e : wb::STEUERREIHE)
    if (e.reihe == 1)
      zweite.push_back(
          f->findChild<QWidget*>(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()))));
  ASSERT_GE(zweite.size(), 4u);
  const auto offen = [&] {
    return std::all_of(zweite.begin(), zweite.end(), [](QWidget* w) { return w && w->isVisible(); });
  };
  const auto zu = [&] {
    return std::none_of(zweite.begin(), zweite.end(), [](QWidget* w) { return w && w->isVisible(); });
  };
  // At the normal size every control stands at its place in the table.
  const auto am_platz = [&] {
    for (const wb::Steuerelement& e : wb::STEUERREIHE) {
      if (e.art == wb::Steuerart::Beschriftung || e.name.starts_with("Bu")) continue;
      const QWidget* w =
          f->findChild<QWidget*>(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
      EXPECT_EQ(w->geometry(), QRect(e.links, e.oben, e.breite, e.hoehe)) << e.name;
    }
  };
  // What the picture's widget shows: the canvas itself, the window colour below.
  const auto zeigt_die_leinwand = [&] {
    QImage bild(f->Bild->size(), QImage::Format_RGB32);
    f->Bild->render(&bild, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QImage leinwand =
        QImage(reinterpret_cast<const uchar*>(f->Bild->canvas().pixels()), 1017, 708, QImage::Format_RGB32);
    if (bild.copy(0, 0, 1017, 708) != leinwand) return false;
    for (int y = 708; y < bild.height(); y += 7)
      if ((bild.pixel(500, y) & 0xFFFFFFu) != f->fensterfarbe().rgb()) return false;
    return true;
  };
  EXPECT_TRUE(zu());
  EXPECT_EQ(f->size(), QSize(1017, 708));
  const QPoint oben_links = f->geometry().topLeft();
  const long redraws = f->redraws();

  f->Bild->Aerweiterungen->trigger();  // from the menu
  QApplication::processEvents();
  EXPECT_TRUE(offen());
  EXPECT_TRUE(f->erweiterungen_offen() && f->Bild->Aerweiterungen->isChecked());
  EXPECT_EQ(f->size(), QSize(1017, 738));
  EXPECT_EQ(f->geometry().topLeft(), oben_links) << "grown downwards where the screen has room";
  am_platz();
  EXPECT_TRUE(zeigt_die_leinwand());
  EXPECT_TRUE(f->Bild->skaliert().isNull()) << "the canvas's own pixels, not the painter's";

  QTest::keyClick(f->CBu, Qt::Key_F2);  // the key, with the focus in a list
  QApplication::processEvents();
  EXPECT_TRUE(zu());
  EXPECT_FALSE(f->Bild->Aerweiterungen->isChecked());
  EXPECT_EQ(f->size(), QSize(1017, 708));
  am_platz();
  EXPECT_TRUE(zeigt_die_leinwand());
  EXPECT_EQ(f->redraws(), redraws) << "opening and closing change no setting";
  EXPECT_EQ(f->einstellungen(), wb::Einstellungen{});
}

// Each control of the second row sets its option through the option table,
// with one redraw per change; the tone chooses its signal where another is
// shown, and the slider and the number field follow each other.
TEST_F(Fenster, TheSecondRowsControlsSetWindowDftLengthAndToneWithOneRedrawEach) {
  f->Bild->Aerweiterungen->trigger();
  auto* fenster = f->findChild<QComboBox*>(QStringLiteral("CBfenster"));
  auto* dft = f->findChild<QComboBox*>(QStringLiteral("CBdft"));
  auto* zahl = f->findChild<QDoubleSpinBox*>(QStringLiteral("Eton"));
  auto* regler = f->findChild<QSlider*>(QStringLiteral("Rton"));
  ASSERT_TRUE(fenster && dft && zahl && regler);
  EXPECT_EQ(fenster->currentText(), QStringLiteral("Rechteck"));
  EXPECT_EQ(dft->currentText().trimmed(), QStringLiteral("N"));

  struct Fall {
    const char* was;
    std::function<void()> tun;
    const char* link;  // the settings afterwards, as a link names them
    long redraws;
  };
  const Fall faelle[] = {
      {"Hann from the list", [&] { waehlen(fenster, 1); }, "window=hann", 1},
      // Each key in the closed list is a choice: seven down to 512.
      {"M = 512 from the list", [&] { waehlen(dft, 7); }, "window=hann&dft=512", 7},
      {"f0 typed: counts at Enter, and chooses signal 18",
       [&] {
         zahl->setFocus();
         zahl->selectAll();
         QTest::keyClicks(zahl, QStringLiteral("164.0625"));
         QTest::keyClick(zahl, Qt::Key_Return);
       },
       "signal=18&window=hann&dft=512&ton=164.0625", 1},
      {"the slider one step to the right: from the number's position, 164.1",
       [&] {
         regler->setFocus();
         QTest::keyClick(regler, Qt::Key_Right);
       },
       "signal=18&window=hann&dft=512&ton=164.2", 1},
      {"dragged over four positions: four redraws",
       [&] {
         regler->setSliderDown(true);
         for (int p : {1500, 1000, 500, 300}) regler->setSliderPosition(p);
         regler->setSliderDown(false);
       },
       "signal=18&window=hann&dft=512&ton=30.1", 4},
      {"the number field's arrow: a tenth up", [&] { QTest::keyClick(zahl, Qt::Key_Up); },
       "signal=18&window=hann&dft=512&ton=30.2", 1},
  };
  for (const Fall& c : faelle) {
    EXPECT_EQ(redraws_bei(c.tun), c.redraws) << c.was;
    wb::Einstellungen soll;
    EXPECT_TRUE(wb::Fragment_lesen(c.link, soll).empty()) << c.link;
    EXPECT_EQ(f->einstellungen(), soll) << c.was << ": " << wb::Fragment(f->einstellungen());
    // Both number controls show the tone, the list its signal.
    EXPECT_EQ(zahl->value(), static_cast<double>(soll.f0_zehntel_Hz) / 10000) << c.was;
    EXPECT_EQ(regler->value(), (soll.f0_zehntel_Hz - 1000 + 500) / 1000) << c.was;
    EXPECT_EQ(f->CBu->currentIndex(), soll.u_nr) << c.was;
  }
  // The picture is that of the settings.
  const wb::RasterCanvas soll = wb::Bild_als_Raster(f->einstellungen());
  EXPECT_TRUE(
      std::equal(soll.pixels(), soll.pixels() + soll.width() * soll.height(), f->Bild->canvas().pixels()));
  // Another signal chosen from its list keeps the tone for later.
  waehlen(f->CBu, 5);
  EXPECT_EQ(f->einstellungen().u_nr, 5);
  EXPECT_EQ(f->einstellungen().f0_zehntel_Hz, 302000);
}

TEST(Anzeigepruefung, ChoosesTheMessageByFontAndScreenSize) {
  using wb::Anzeigefall;
  struct Fall {
    int w, h, dpi;
    Anzeigefall fall;
  };
  for (const Fall& c :
       {Fall{1024, 768, 96, Anzeigefall::Keiner}, Fall{1920, 1080, 96, Anzeigefall::Keiner},
        Fall{800, 600, 96, Anzeigefall::Aufloesung}, Fall{1024, 600, 96, Anzeigefall::Aufloesung},
        Fall{1000, 800, 96, Anzeigefall::Aufloesung}, Fall{800, 600, 120, Anzeigefall::AufloesungUndSchrift},
        Fall{1280, 1024, 120, Anzeigefall::Schrift}, Fall{1280, 1024, 72, Anzeigefall::Schrift}}) {
    wb::Bildschirm b{c.w, c.h, c.dpi, {}, {}, {}};
    EXPECT_EQ(wb::Anzeigepruefung(wb::Kleine_Schrift(b), c.w, c.h), c.fall)
        << c.w << "x" << c.h << "@" << c.dpi;
  }
  EXPECT_TRUE(wb::Anzeigetext(Anzeigefall::Aufloesung).contains(QChar('\r')));
  EXPECT_FALSE(wb::Anzeigetext(Anzeigefall::Aufloesung).contains(QChar('\n')));
  EXPECT_TRUE(wb::Anzeigetext(Anzeigefall::Keiner).isEmpty());
}

// The texts send a Linux user to the desktop's own settings, each to the place
// of what it asks for.
TEST(Anzeigepruefung, TheTextsNameWhereALinuxDesktopSetsResolutionAndScaling) {
  using wb::Anzeigefall;
  struct Fall {
    Anzeigefall fall;
    bool aufloesung, skalierung;
  };
  for (const Fall& c :
       {Fall{Anzeigefall::Aufloesung, true, false}, Fall{Anzeigefall::AufloesungUndSchrift, true, true},
        Fall{Anzeigefall::Schrift, false, true}}) {
    const QString t = wb::Anzeigetext(c.fall);
    const QString name = QString(QChar('A' + static_cast<int>(c.fall) - 1));
    EXPECT_FALSE(t.contains(QStringLiteral("Eistellung"))) << name.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Systemsteuerung"))) << name.toStdString();
    EXPECT_FALSE(t.contains(QChar('\n'))) << name.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Einstellungen / Bildschirme"))) << name.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Systemeinstellungen / Anzeige und Monitor")))
        << name.toStdString();
    EXPECT_EQ(t.contains(QStringLiteral("Minimalauflösung   1024 pixel * 768 pixel")), c.aufloesung);
    EXPECT_EQ(t.count(QStringLiteral("Auflösung,")) + t.count(QStringLiteral("/ Auflösung ")),
              c.aufloesung ? 2 : 0)
        << name.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Skalierung 100 %")), c.skalierung ? 2 : 0) << name.toStdString();
    EXPECT_EQ(t.contains(QStringLiteral("Xft.dpi: 96")), c.skalierung) << name.toStdString();
  }
}

}  // namespace

TEST(Fensterplatz, TheFrameGoesToTheTablesPlaceOrTheWindowShrinksToTheFreeArea) {
  // Screens in the toolkit's units, their free area (a panel at the bottom
  // where there is one) and a window manager's frame (none, or openbox's).
  const QSize normal(wb::CLIENT_BREITE, wb::CLIENT_HOEHE);
  struct Fall {
    QRect flaeche, frei;
    QMargins rand;
    QPoint rahmen;
    QSize client;
  };
  const QMargins ob(1, 20, 1, 5);
  const Fall faelle[] = {
      // Room enough: the table's centred place for the frame, the normal size.
      {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {}, {128, 128}, normal},
      {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, ob, {128, 128}, normal},
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1044}, ob, {448, 156}, normal},
      {{0, 0, 1024, 768}, {0, 0, 1024, 768}, ob, {0, 0}, normal},
      // 1920 x 1080 at QT_SCALE_FACTOR 1.5, and a 1280 x 720 projector: the
      // window shrinks into the free area, never above or left of it.
      {{0, 0, 1280, 720}, {0, 0, 1280, 720}, ob, {130, 0}, {1017, 695}},
      {{0, 0, 1280, 720}, {0, 0, 1280, 684}, {}, {131, 0}, {1017, 684}},
      // Narrower than the control row: as wide as the screen allows.
      {{0, 0, 800, 600}, {0, 0, 800, 600}, ob, {0, 0}, {798, 575}},
  };
  for (const Fall& c : faelle) {
    wb::Bildschirm b;
    b.flaeche = c.flaeche;
    b.frei = c.frei;
    const wb::Fensterplatz p = wb::Fensterplatz_fuer(b, c.rand, normal);
    const std::string wo = std::to_string(c.frei.width()) + "x" + std::to_string(c.frei.height());
    EXPECT_EQ(p.rahmen, c.rahmen) << wo;
    EXPECT_EQ(p.client, c.client) << wo;
    EXPECT_TRUE(c.frei.contains(QRect(p.rahmen, p.client.grownBy(c.rand))))
        << wo << ": not wholly on the screen";
  }
}

// At a fractional ratio the toolkit rounds the screen's free area to its
// units, and the window's corner and size once more. Modelled here for every
// screen from 600 to 1500 device pixels, with and without a panel, at
// several ratios: the frame placed in the safe area never leaves the free
// device pixels, and shrunk to fit it leaves few of them unused.
TEST(Fensterplatz, AtAFractionalRatioTheFrameStaysOnTheScreensPixelsWhateverTheRounding) {
  const auto runden = [](double d) { return static_cast<int>(std::floor(d + 0.5)); };  // qRound, d >= 0
  const QSize normal(wb::CLIENT_BREITE, wb::CLIENT_HOEHE);
  int faelle = 0;
  for (const double r : {1.1, 1.25, 1.5, 1.75, 2.25})
    for (const QMargins rand_g : {QMargins(1, 20, 1, 5), QMargins(4, 29, 4, 4)})
      for (const int panel : {0, 27, 37})
        for (int n = 600; n <= 1500; ++n) {
          // The device: a screen of n x n pixels, a panel along its top and its left.
          const int l = runden(n / r);
          const QRect frei(runden(panel / r), runden(panel / r), runden((n - panel) / r),
                           runden((n - panel) / r));
          wb::Bildschirm b;
          b.flaeche = QRect(0, 0, l, l);
          b.frei = wb::Sicher_frei(frei, QPoint(0, 0), r);
          const auto auf = [r](int d) { return static_cast<int>(std::ceil(d / r - 1e-9)); };
          const QMargins rand(auf(rand_g.left()), auf(rand_g.top()), auf(rand_g.right()),
                              auf(rand_g.bottom()));
          const wb::Fensterplatz p = wb::Fensterplatz_fuer(b, rand, normal);
          const QPoint c = p.rahmen + QPoint(rand.left(), rand.top());
          const int x = runden(c.x() * r), y = runden(c.y() * r);
          const int w = runden(p.client.width() * r), h = runden(p.client.height() * r);
          const int links = x - rand_g.left(), oben = y - rand_g.top();
          const int rechts = x + w + rand_g.right(), unten = y + h + rand_g.bottom();
          const std::string wo = std::to_string(n) + " px at " + std::to_string(r) + ", panel " +
                                 std::to_string(panel) + ", frame top " + std::to_string(rand_g.top());
          ASSERT_GE(links, panel) << wo;
          ASSERT_GE(oben, panel) << wo;
          ASSERT_LE(rechts, n) << wo;
          ASSERT_LE(unten, n) << wo;
          // What the rounding costs: a pixel, and a unit for each edge and margin.
          const int verlust = static_cast<int>(2 + 3 * r);
          if (p.client.height() < normal.height()) {
            ASSERT_GE(unten, n - verlust) << wo;
          }
          if (p.client.width() < normal.width()) {
            ASSERT_GE(rechts, n - verlust) << wo;
          }
          ++faelle;
        }
  EXPECT_EQ(faelle, 5 * 2 * 3 * 901);
  // At a whole ratio the toolkit's area is exact.
  EXPECT_EQ(wb::Sicher_frei(QRect(0, 28, 1280, 996), QPoint(0, 0), 1), QRect(0, 28, 1280, 996));
  EXPECT_EQ(wb::Sicher_frei(QRect(1920, 0, 960, 540), QPoint(1920, 0), 2), QRect(1920, 0, 960, 540));
}

TEST(Anzeigepruefung, WhereTheToolkitsScaleFactorIsTheCauseTheMessageNamesItNotXftDpi) {
  for (const wb::Anzeigefall f : {wb::Anzeigefall::Schrift, wb::Anzeigefall::AufloesungUndSchrift}) {
    EXPECT_TRUE(wb::Anzeigetext(f).contains(QStringLiteral("Xft.dpi: 96")));
    const QString t = wb::Anzeigetext(f, QStringLiteral("QT_SCALE_FACTOR=1.25"));
    EXPECT_FALSE(t.contains(QStringLiteral("Xft.dpi"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("QT_SCALE_FACTOR=1.25"))) << t.toStdString();
  }
}

// A scale factor of 0, below 0, not a number or huge gave a window of no size
// and a process nobody could see: such a value is taken out of the
// environment before the toolkit starts, with a line naming it.
TEST(Skalenumgebung, AFactorOutsideTheSaneRangeIsTakenOutWithALineNamingIt) {
  struct Fall {
    const char* wert;
    bool zulaessig;
  };
  for (const Fall& c : {Fall{"1", true}, Fall{"1.25", true}, Fall{"0.5", true}, Fall{"5", true},
                        Fall{" 1.75 ", true}, Fall{"+2", true}, Fall{"0", false}, Fall{"-1", false},
                        Fall{"nan", false}, Fall{"inf", false}, Fall{"1e9", false}, Fall{"0.49", false},
                        Fall{"5.01", false}, Fall{"abc", false}, Fall{"1,5", false}, Fall{"1.5x", false}}) {
    EXPECT_EQ(wb::Skalenfaktor_zulaessig(c.wert), c.zulaessig) << c.wert;
    EXPECT_EQ(wb::Bildschirmfaktoren_zulaessig(c.wert), c.zulaessig) << c.wert;
  }
  for (const Fall& c :
       {Fall{"1.5;2", true}, Fall{"HDMI-1=2;DP-1=1.25", true}, Fall{"2;", true}, Fall{"HDMI-1=0", false},
        Fall{"1.5;nan", false}, Fall{"DP-1=1e9;HDMI-1=1", false}, Fall{"HDMI-1=", false}})
    EXPECT_EQ(wb::Bildschirmfaktoren_zulaessig(c.wert), c.zulaessig) << c.wert;

  const QByteArray alt_f = qgetenv("QT_SCALE_FACTOR"), alt_b = qgetenv("QT_SCREEN_SCALE_FACTORS");
  const bool hatte_f = qEnvironmentVariableIsSet("QT_SCALE_FACTOR"),
             hatte_b = qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
  setenv("QT_SCALE_FACTOR", "1e9", 1);
  setenv("QT_SCREEN_SCALE_FACTORS", "HDMI-1=1.5", 1);
  const std::string m = wb::Skalenumgebung_pruefen();
  EXPECT_NE(m.find("QT_SCALE_FACTOR=1e9 ignored"), std::string::npos) << m;
  EXPECT_EQ(m.find("QT_SCREEN_SCALE_FACTORS"), std::string::npos) << m;
  EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 1) << m;
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
  EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), "HDMI-1=1.5");
  setenv("QT_SCREEN_SCALE_FACTORS", "0", 1);
  EXPECT_NE(wb::Skalenumgebung_pruefen().find("QT_SCREEN_SCALE_FACTORS=0 ignored"), std::string::npos);
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
  EXPECT_EQ(wb::Skalenumgebung_pruefen(), "");
  hatte_f ? qputenv("QT_SCALE_FACTOR", alt_f) : qunsetenv("QT_SCALE_FACTOR");
  hatte_b ? qputenv("QT_SCREEN_SCALE_FACTORS", alt_b) : qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

// Xft.dpi 120 with QT_SCALE_FACTOR 1.5: removing the variable alone leaves
// 120 dpi and a second message at the next start; the first names both.
TEST(Anzeigepruefung, WhereTheDesktopAndTheVariableBothScaleTheMessageNamesBoth) {
  for (const wb::Anzeigefall f : {wb::Anzeigefall::Schrift, wb::Anzeigefall::AufloesungUndSchrift}) {
    const QString t = wb::Anzeigetext(f, QStringLiteral("QT_SCALE_FACTOR=1.5"), true);
    EXPECT_TRUE(t.contains(QStringLiteral("Xft.dpi: 96"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Skalierung 100 %"))) << t.toStdString();
    EXPECT_TRUE(
        t.contains(QStringLiteral("außerdem   die Umgebungsvariable  QT_SCALE_FACTOR  entfernen   (hier "
                                  "QT_SCALE_FACTOR=1.5)")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QChar('\n')));
  }
}

// The message at start, from the screen as the toolkit reports it. Run with
// the desktop's dpi (QT_FONT_DPI), the toolkit's factors, and both
// (tests/CMakeLists.txt): it names each cause there is, and nothing else.
TEST(Anzeigepruefung, TheMessageAtStartNamesEveryCauseOfTheScale) {
  const bool desktop = qEnvironmentVariableIntValue("QT_FONT_DPI") > 96;
  const bool variable =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
  auto dlg = std::make_shared<Antworter>();
  wb::TForm1 f(dlg);
  if (!desktop && !variable) {
    EXPECT_TRUE(dlg->fragen.empty());
    return;
  }
  ASSERT_EQ(dlg->fragen.size(), 1u);
  const QString t = dlg->fragen[0].text;
  EXPECT_TRUE(t.contains(QStringLiteral("( 96 dpi )"))) << t.toStdString();
  EXPECT_EQ(t.contains(QStringLiteral("Xft.dpi: 96")), desktop) << t.toStdString();
  EXPECT_EQ(t.contains(QStringLiteral("die Umgebungsvariable")), variable) << t.toStdString();
}

// The message box holds its longest line whole (the toolkit's own caps the
// width by the screen and cut it); on a screen narrower than that line the
// lines wrap at their blanks. Run at 1.75 on 1920 x 1080 (a box of at most
// 617 px before) and at 2 on 800 x 800 (400 px wide) (tests/CMakeLists.txt).
TEST(QtDialoge, TheMessageShowsEveryLineWholeOnAnyScreen) {
  const QString text = wb::Anzeigetext(wb::Anzeigefall::AufloesungUndSchrift,
                                       QStringLiteral("QT_SCREEN_SCALE_FACTORS=Bildschirm=1.75"), true);
  bool geprueft = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(l, nullptr);
    const QRect frei = box->screen()->availableGeometry();
    EXPECT_LE(box->width(), frei.width());
    EXPECT_TRUE(box->rect().contains(l->geometry())) << "the text reaches past the box";
    // Each line whole: no wider than the label, or wrapped into its height.
    int breiteste = 0;
    for (const QString& z : l->text().split(QChar('\n')))
      breiteste = std::max(breiteste, l->fontMetrics().horizontalAdvance(z));
    if (breiteste <= frei.width() - 100) {
      EXPECT_FALSE(l->wordWrap());
      EXPECT_GE(l->contentsRect().width(), breiteste);
    } else {
      EXPECT_TRUE(l->wordWrap());
      EXPECT_GE(l->height(), l->heightForWidth(l->width()));
    }
    geprueft = true;
    box->button(QMessageBox::Ok)->click();
  });
  wb::QtDialoge d;
  d.zeigen(nullptr, wb::DlgArt::Information, wb::OK, text);
  EXPECT_TRUE(geprueft);
}

TEST(FensterVorDemZeigen, VonVornDrawsTheStartPicture) {
  // Before the first showing nothing has been set up yet; a redraw then must
  // still draw the start picture (the sampling period follows fs from the
  // start, and a division by a period of 0 once ended the program).
  wb::TForm1 f(std::make_shared<wb_test::Antworter>());
  f.Von_vorn();
  EXPECT_EQ(f.redraws(), 1);
  const wb::RasterCanvas soll = wb::Bild_als_Raster(wb::Einstellungen{});
  EXPECT_TRUE(
      std::equal(soll.pixels(), soll.pixels() + soll.width() * soll.height(), f.Bild->canvas().pixels()));
}
