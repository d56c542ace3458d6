#pragma once
// What the window tests of the capture and the inversion share: one
// application for all tests, and dialogs answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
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
  if (!QTest::qWaitForWindowExposed(w)) return ::testing::AssertionFailure() << "the window was never exposed";
  QApplication::processEvents();
  return ::testing::AssertionSuccess();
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
