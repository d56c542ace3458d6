#pragma once
// What the window tests of the capture and the inversion share: one
// application for all tests, and dialogs answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/dialoge.h"
#include "qt_umgebung.h"

namespace wb_test {

using AppUmgebung = QtUmgebung<QApplication>;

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

}  // namespace wb_test
