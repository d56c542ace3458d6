#pragma once
// What the window does while the screen is copied: no input reaches it, and
// the cursor says that it is busy.
#include <QObject>

namespace wb {

// While it lives, user input (mouse, keys, wheel, touch) reaches no object of
// the program. At its end the input that arrived meanwhile is taken from the
// queues and dropped.
class Eingabesperre : public QObject {
 public:
  Eingabesperre();
  ~Eingabesperre() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

// The wait cursor while it lives.
class Sanduhr {
 public:
  Sanduhr();
  ~Sanduhr();
  Sanduhr(const Sanduhr&) = delete;
  Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace wb
