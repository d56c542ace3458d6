#include "app/bildschirmgreifer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#if WB_XCB
#include <QtGui/qguiapplication_platform.h>
#include <poll.h>
#include <xcb/xcb.h>
#endif

namespace wb {

Bildschirmbild QtBildschirmgreifer::greifen() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {};
  // Window 0 is the whole screen; the picture comes in device pixels.
  const QPixmap p = s->grabWindow(0);
  if (p.isNull()) return {};
  return {p.toImage(), s->depth()};
}

bool Bildschirmgreifer::noch_gezeigt(const Fensterspur&) { return false; }

bool Bildschirmgreifer::warten_bis_weg(const std::vector<Fensterspur>& spuren,
                                       std::chrono::milliseconds ende) {
  for (;;) {
    if (std::none_of(spuren.begin(), spuren.end(), [&](const Fensterspur& s) { return noch_gezeigt(s); }))
      return true;
    if (jetzt() >= ende) return false;
    pause(BMP_WARTESCHRITT);
  }
}

std::chrono::milliseconds Bildschirmgreifer::jetzt() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void Bildschirmgreifer::pause(std::chrono::milliseconds dauer) { std::this_thread::sleep_for(dauer); }

namespace {

#if WB_XCB
xcb_connection_t* x_verbindung() {
  auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x ? x->connection() : nullptr;
}

// The child of the root window that holds `w` (the window manager's frame, or
// `w` itself), with its place on the screen, border included. Every request
// takes its reply here, errors included: nothing reaches the event queue.
void x_rahmen(xcb_connection_t* c, xcb_window_t w, Fensterspur& spur) {
  for (int tiefe = 0; tiefe < 32; ++tiefe) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!t) return;
    const xcb_window_t wurzel = t->root, eltern = t->parent;
    std::free(t);
    if (eltern == wurzel || eltern == XCB_NONE) break;
    w = eltern;
  }
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  if (!g) return;
  const int rand = g->border_width;
  spur.rahmen = spur.rahmen.united(QRect(g->x, g->y, g->width + 2 * rand, g->height + 2 * rand));
  spur.x_fenster = w;
  std::free(g);
}
#endif

Fensterspur spur_von(const QWidget& w) {
  Fensterspur spur;
  // The toolkit's frame in device pixels, rounded outwards.
  const qreal r = w.devicePixelRatioF();
  const QRect g = w.frameGeometry();
  spur.rahmen =
      QRect(QPoint(static_cast<int>(std::floor(g.left() * r)), static_cast<int>(std::floor(g.top() * r))),
            QPoint(static_cast<int>(std::ceil((g.right() + 1) * r)) - 1,
                   static_cast<int>(std::ceil((g.bottom() + 1) * r)) - 1));
#if WB_XCB
  // The display server's own account: the window manager's frame is what
  // stays on the screen after the box itself has gone.
  if (xcb_connection_t* c = x_verbindung())
    if (const WId id = w.internalWinId()) x_rahmen(c, static_cast<xcb_window_t>(id), spur);
#endif
  return spur;
}

// The window as it paints itself, in device pixels, and its place on the screen.
struct Fensterbild {
  QImage bild;
  QPoint ursprung;
};

Fensterbild fensterbild(QWidget& fenster) {
  const qreal r = fenster.devicePixelRatioF();
  const QPointF o = QPointF(fenster.mapToGlobal(QPoint(0, 0))) * r;
  return {fenster.grab().toImage().convertToFormat(QImage::Format_RGB32), o.toPoint()};
}

// True when the screen shows `soll` wherever a closed window lay over it.
bool frei(const QImage& schirm, const Fensterbild& soll, const std::vector<Fensterspur>& spuren) {
  const QImage ist = schirm.format() == QImage::Format_RGB32 || schirm.format() == QImage::Format_ARGB32
                         ? schirm
                         : schirm.convertToFormat(QImage::Format_RGB32);
  const QRect flaeche(soll.ursprung, soll.bild.size());
  for (const Fensterspur& s : spuren) {
    const QRect t = s.rahmen & flaeche & ist.rect();
    for (int y = t.top(); y <= t.bottom(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(ist.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(soll.bild.constScanLine(y - soll.ursprung.y()));
      for (int x = t.left(); x <= t.right(); ++x)
        if ((a[x] ^ b[x - soll.ursprung.x()]) & 0xFFFFFFu) return false;
    }
  }
  return true;
}

}  // namespace

bool QtBildschirmgreifer::noch_gezeigt(const Fensterspur& spur) {
#if WB_XCB
  xcb_connection_t* c = x_verbindung();
  if (!c || spur.x_fenster == 0) return false;
  xcb_generic_error_t* fehler = nullptr;
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, spur.x_fenster), &fehler);
  std::free(fehler);
  if (!a) return false;  // destroyed
  const bool sichtbar = a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return sichtbar;
#else
  (void)spur;
  return false;
#endif
}

bool QtBildschirmgreifer::warten_bis_weg(const std::vector<Fensterspur>& spuren,
                                         std::chrono::milliseconds ende) {
#if WB_XCB
  // A connection of its own: the toolkit's events are read by the toolkit,
  // and the program processes none during the wait.
  xcb_connection_t* c = x_verbindung() ? xcb_connect(nullptr, nullptr) : nullptr;
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return Bildschirmgreifer::warten_bis_weg(spuren, ende);
  }
  // Told of each window's unmapping and end, then asked how it is now: a
  // change in between comes as an event, so none is missed.
  std::vector<xcb_window_t> offen;
  for (const Fensterspur& s : spuren) {
    if (s.x_fenster == 0) continue;
    const std::uint32_t maske = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, s.x_fenster, XCB_CW_EVENT_MASK, &maske);
    xcb_generic_error_t* fehler = nullptr;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, s.x_fenster), &fehler);
    std::free(fehler);
    if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) offen.push_back(s.x_fenster);
    std::free(a);
  }
  const auto weg = [&](xcb_window_t w) {
    offen.erase(std::remove(offen.begin(), offen.end(), w), offen.end());
  };
  bool fertig = true;
  while (!offen.empty()) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      switch (e->response_type & 0x7F) {
        case XCB_UNMAP_NOTIFY:
          weg(reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window);
          break;
        case XCB_DESTROY_NOTIFY:
          weg(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
          break;
        default:
          break;  // an error for a window gone meanwhile: its DestroyNotify came first
      }
      std::free(e);
    }
    if (offen.empty()) break;
    const auto rest = ende - jetzt();
    if (rest.count() <= 0 || xcb_connection_has_error(c)) {
      fertig = false;
      break;
    }
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<long long>(rest.count(), 1000)));
  }
  xcb_disconnect(c);
  return fertig;
#else
  return Bildschirmgreifer::warten_bis_weg(spuren, ende);
#endif
}

Fensterbeobachter::Fensterbeobachter() { QCoreApplication::instance()->installEventFilter(this); }
Fensterbeobachter::~Fensterbeobachter() { QCoreApplication::instance()->removeEventFilter(this); }

bool Fensterbeobachter::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Hide && o->isWidgetType()) {
    const auto* w = static_cast<const QWidget*>(o);
    if (w->isWindow()) spuren_.push_back(spur_von(*w));
  }
  return false;
}

Aufnahme Bildschirm_aufnehmen(Bildschirmgreifer& greifer, QWidget& fenster,
                              const std::vector<Fensterspur>& spuren, std::chrono::milliseconds grenze) {
  const std::chrono::milliseconds ende = greifer.jetzt() + grenze;
  // Nothing changes the window during the wait: its picture is made once.
  const Fensterbild soll = spuren.empty() ? Fensterbild{} : fensterbild(fenster);
  for (;;) {
    if (!greifer.warten_bis_weg(spuren, ende)) return {};
    // Painted here: the exposure events stay in the queue like all others.
    // The grab goes to the display server after the painted pixels. Each
    // child too: a window covered by an opaque child (the picture) leaves
    // the child's pixels alone when only the window repaints.
    fenster.repaint();
    for (QWidget* w : fenster.findChildren<QWidget*>())
      if (w->isVisible() && !w->isWindow()) w->repaint();
    Bildschirmbild b = greifer.greifen();
    if (b.bild.isNull() || frei(b.bild, soll, spuren)) return {std::move(b), true};
    // Its traces still on the screen (a compositor's fading): look again.
    if (greifer.jetzt() >= ende) return {};
    greifer.pause(BMP_WARTESCHRITT);
  }
}

}  // namespace wb
