/*
 * Two scope guards for the time of the copy: one filters the events of the whole application, the
 * other sets an override cursor. Both need the application object to exist at their beginning and
 * at their end, since constructor and destructor each call into it.
 */
#include "app/eingabesperre.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace wb {

namespace {

bool ist_eingabe(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

Eingabesperre::Eingabesperre() { QCoreApplication::instance()->installEventFilter(this); }

Eingabesperre::~Eingabesperre() {
  // Input that came during the capture waits in the queues; it is delivered
  // now, while this filter still drops it.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
}

// True ends the event here, before its receiver sees it; paint, timer and other events give false
// and pass on, also while the destructor empties the queues.
bool Eingabesperre::eventFilter(QObject*, QEvent* e) { return ist_eingabe(e->type()); }

// The toolkit stacks override cursors, so nested guards each take off one layer.
Sanduhr::Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace wb
