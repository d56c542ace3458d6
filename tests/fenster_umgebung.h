#pragma once
// What the window tests of the capture and the inversion share: one
// application for all tests, and dialogs answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/dialoge.h"
#include "app/plattform.h"
#include "app/tform1.h"
#include "qt_umgebung.h"

namespace wb_test {

// The application as the program sets it up: scaling and style.
struct AppUmgebung : QtUmgebung<QApplication> {
  void SetUp() override {
    wb::Skalierung_einrichten();
    QtUmgebung::SetUp();
    wb::Stil_einrichten();
  }
};

// The override cursor's shape at this moment; -1 when there is none.
inline int cursorform() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c ? static_cast<int>(c->shape()) : -1;
}

// Answers the dialogs in turn (the last answer repeats) and remembers what was
// asked, with the cursor at the time.
struct Antworter : wb::Dialoge {
  struct Frage {
    wb::DlgArt art;
    int knoepfe;
    QString text;
    int cursor;
  };
  std::vector<Frage> fragen;
  std::vector<wb::DlgKnopf> antworten{wb::OK};
  std::function<void()> beim_zeigen;  // runs while a dialog is up

  wb::DlgKnopf zeigen(QWidget*, wb::DlgArt art, int knoepfe, const QString& text) override {
    fragen.push_back({art, knoepfe, text, cursorform()});
    if (beim_zeigen) beim_zeigen();
    const std::size_t i = std::min(fragen.size(), antworten.size()) - 1;
    return antworten[i];
  }
};

// Shows a window and waits until it is on the screen with its first picture.
inline ::testing::AssertionResult gezeigt(QWidget* w) {
  w->show();
  if (!QTest::qWaitForWindowExposed(w))
    return ::testing::AssertionFailure() << "the window was never exposed";
  QApplication::processEvents();
  return ::testing::AssertionSuccess();
}

// Drives a shown window through its controls, as a user would, to the
// settings `s` (from the start settings): the lists chosen, the step buttons,
// the groups and "Invertieren" clicked.
inline void einstellen(wb::TForm1& f, const wb::Einstellungen& s) {
  const auto waehlen = [](QComboBox* cb, int wert) {
    for (int i = 0; i < cb->count(); ++i) {
      // The number the item begins with: " 6: Abkl. Sinus ...", "   500".
      if (cb->itemText(i).trimmed().section(QLatin1Char(':'), 0, 0).toInt() != wert) continue;
      cb->setCurrentIndex(i);
      emit cb->activated(i);
      return;
    }
    ADD_FAILURE() << "no item " << wert;
  };
  waehlen(f.CBu, s.u_nr + 1);
  waehlen(f.CBfabt, static_cast<int>(lrint(s.fs / 1000)));
  waehlen(f.CBn, s.N);
  QPushButton* schritte[3] = {f.Bu1, f.Bu2, f.Bu3};
  for (int i = 0; i < s.Zeilen(); ++i) QTest::mouseClick(schritte[i], Qt::LeftButton);
  if (!s.Linear) QTest::mouseClick(f.RGlinear_knopf(1), Qt::LeftButton);
  if (s.f_Achse == wb::Frequenzachse::Fest) QTest::mouseClick(f.RGf_knopf(1), Qt::LeftButton);
  if (!s.Hintergrund_weiss) QTest::mouseClick(f.Bhintergrund, Qt::LeftButton);
  QApplication::processEvents();
}

// A shown main window whose dialogs the test answers.
class FensterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg = std::make_shared<Antworter>();
    f = std::make_unique<wb::TForm1>(dlg);
    ASSERT_TRUE(gezeigt(f.get()));
  }
  std::shared_ptr<Antworter> dlg;
  std::unique_ptr<wb::TForm1> f;
};

}  // namespace wb_test
