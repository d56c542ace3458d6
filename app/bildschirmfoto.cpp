#include "app/bildschirmfoto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#if WB_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include "app/ohne_sigxfsz.h"

namespace wb {

std::string BMP_Dateiname(int nummer) {
  char name[32];
  std::snprintf(name, sizeof name, "WELLENBILD%02d.BMP", nummer);
  return name;
}

int BMP_freie_Nummer() {
  for (int k = 1; k <= BMP_LETZTE_NUMMER; ++k) {
    // Non-blocking, so that a FIFO under the name cannot hang the search.
    const int fd = ::open(BMP_Dateiname(k).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return k;
    ::close(fd);
  }
  return 0;
}

Bildschirmbild QtBildschirmgreifer::greifen() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {};
  // Window 0 is the whole screen; the picture comes in device pixels.
  const QPixmap p = s->grabWindow(0);
  if (p.isNull()) return {};
  return {p.toImage(), s->depth()};
}

bool Bildschirmgreifer::noch_gezeigt(const Fensterspur&) { return false; }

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
    const bool gezeigt = std::any_of(spuren.begin(), spuren.end(),
                                     [&](const Fensterspur& s) { return greifer.noch_gezeigt(s); });
    if (!gezeigt) {
      // Painted here: the exposure events stay in the queue like all others.
      // The grab goes to the display server after the painted pixels.
      fenster.repaint();
      Bildschirmbild b = greifer.greifen();
      if (b.bild.isNull() || frei(b.bild, soll, spuren)) return {std::move(b), true};
    }
    if (greifer.jetzt() >= ende) return {};
    greifer.pause(BMP_WARTESCHRITT);
  }
}

Eingabesperre::Eingabesperre() { QCoreApplication::instance()->installEventFilter(this); }

Eingabesperre::~Eingabesperre() {
  // Input that came during the capture waits in the queues; it is delivered
  // now, while this filter still drops it.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
}

bool Eingabesperre::eventFilter(QObject*, QEvent* e) { return ist_eingabe(e->type()); }

int BMP_Bits(int tiefe) { return tiefe > 24 ? 32 : 24; }

namespace {

void le16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void le32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

int alles_schreiben(int fd, const std::vector<unsigned char>& daten) {
  const unsigned char* p = daten.data();
  std::size_t rest = daten.size();
  while (rest > 0) {
    const ssize_t n = ::write(fd, p, rest < (1u << 20) ? rest : (1u << 20));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    rest -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Puts the finished temporary file in place under `name`.
int einsetzen(const std::string& tmp, const std::string& name) {
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int e = errno;
  if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
    // A file system without no-replace renames: a new hard link never replaces
    // anything either.
    if (::link(tmp.c_str(), name.c_str()) == 0) {
      ::unlink(tmp.c_str());
      return 0;
    }
    e = errno;
  }
  if (e != EEXIST) return e;
  // Something stands under the name. The search found it unreadable; replace
  // it only when it is a regular file (not a link) that still cannot be read.
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return EEXIST;
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return EEXIST;
  }
  // rename() replaces the directory entry itself and follows no link.
  if (::rename(tmp.c_str(), name.c_str()) != 0) return errno;
  return 0;
}

}  // namespace

std::vector<unsigned char> BMP_Datei(const QImage& bild, int bits) {
  if (bild.isNull() || (bits != 24 && bits != 32)) return {};
  const std::uint64_t w = static_cast<std::uint64_t>(bild.width());
  const std::uint64_t h = static_cast<std::uint64_t>(bild.height());
  const std::uint64_t zeile = (w * static_cast<std::uint64_t>(bits / 8) + 3) / 4 * 4;
  const std::uint64_t pixel = zeile * h;
  constexpr std::uint64_t KOPF = 14 + 40;
  if (KOPF + pixel > 0xFFFFFFFFu || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return {};

  std::vector<unsigned char> d(KOPF + pixel, 0);
  unsigned char* k = d.data();
  // BITMAPFILEHEADER
  k[0] = 'B';
  k[1] = 'M';
  le32(k + 2, static_cast<std::uint32_t>(KOPF + pixel));
  le32(k + 10, static_cast<std::uint32_t>(KOPF));
  // BITMAPINFOHEADER: positive height, rows bottom-up; BI_RGB
  le32(k + 14, 40);
  le32(k + 18, static_cast<std::uint32_t>(w));
  le32(k + 22, static_cast<std::uint32_t>(h));
  le16(k + 26, 1);
  le16(k + 28, static_cast<std::uint32_t>(bits));
  le32(k + 30, 0);
  le32(k + 34, static_cast<std::uint32_t>(pixel));

  const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
  const std::size_t bpp = static_cast<std::size_t>(bits / 8);
  for (std::uint64_t y = 0; y < h; ++y) {
    const auto* quelle = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(h - 1 - y)));
    unsigned char* ziel = k + KOPF + y * zeile;
    for (std::uint64_t x = 0; x < w; ++x, ziel += bpp) {
      const QRgb p = quelle[x];
      ziel[0] = static_cast<unsigned char>(qBlue(p));
      ziel[1] = static_cast<unsigned char>(qGreen(p));
      ziel[2] = static_cast<unsigned char>(qRed(p));
      // 32 bits: the fourth byte stays 0, unused in BI_RGB
    }
  }
  return d;
}

int BMP_schreiben(const std::string& name, const std::vector<unsigned char>& daten) {
  const OhneSigxfsz ohne_signal;
  // A fresh hidden name beside the target, created exclusively: O_EXCL fails on
  // any existing entry, dangling links included.
  std::random_device zufall;
  std::string tmp;
  int fd = -1;
  for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
    char endung[16];
    std::snprintf(endung, sizeof endung, ".%08x", static_cast<unsigned>(zufall()));
    tmp = "." + name + endung;
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;

  int fehler = alles_schreiben(fd, daten);
  // A full disk may only show when the data reach it.
  if (fehler == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fehler = errno;
  if (::close(fd) != 0 && fehler == 0 && errno != EINTR) fehler = errno;
  if (fehler == 0) fehler = einsetzen(tmp, name);
  if (fehler != 0) ::unlink(tmp.c_str());
  return fehler;
}

QString BMP_Frage() {
  return QStringLiteral(
      "Möchten Sie die aktuelle Bildschirm- Anzeige\r\r  wirklich als  BITMAP- DATEI  abspeichern ?\r\r"
      "              [ Dateigröße ca. 3-5 MB ] \r\r");
}

QString BMP_keine_Nummer() {
  return QStringLiteral(
      "     Keine freie Nummer für  BITMAP- DATEI  vorhanden.\r      Alle Nummern von 01 mit 99 sind "
      "bereits belegt.\r\r Die Bildschirm- Anzeige kann  N I C H T  gespeichert werden.\r\r    Abhilfe: "
      "Löschen Sie eine nicht mehr benötigte Datei.");
}

QString BMP_gespeichert(const QString& name, const QString& verzeichnis) {
  return QStringLiteral("Die aktuelle Bildschirm- Anzeige wurde im Verzeichnis\r\r    ") + verzeichnis +
         QStringLiteral("\r\rals Datei  >>") + name + QStringLiteral("<<  abgespeichert.");
}

QString BMP_nicht_sauber(const QString& name) {
  return name + QStringLiteral(
                    ": Die Abfrage war nach %1 Sekunden noch auf dem Bildschirm zu sehen.\r\rDie Bildschirm- "
                    "Anzeige wurde  N I C H T  gespeichert.")
                    .arg(BMP_WARTEGRENZE.count() / 1000);
}

Sanduhr::Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace wb
