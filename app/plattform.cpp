#include "app/plattform.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if WB_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace wb {

namespace {

std::string_view ohne_rand(std::string_view t) {
  const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!t.empty() && leer(t.front())) t.remove_prefix(1);
  while (!t.empty() && leer(t.back())) t.remove_suffix(1);
  return t;
}

}  // namespace

bool Skalenfaktor_zulaessig(std::string_view wert) {
  wert = ohne_rand(wert);
  if (!wert.empty() && wert.front() == '+') wert.remove_prefix(1);
  double f = 0;
  const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), f);
  // "nan" and "inf" read as numbers too; the comparisons keep them out.
  return fehler == std::errc() && ende == wert.data() + wert.size() && f >= SKALA_MIN && f <= SKALA_MAX;
}

bool Bildschirmfaktoren_zulaessig(std::string_view wert) {
  // "f1;f2" by the screens' order or "name=f;..." by their names.
  while (!wert.empty()) {
    const std::size_t ende = wert.find(';');
    std::string_view eintrag = ohne_rand(wert.substr(0, ende));
    wert = ende == std::string_view::npos ? std::string_view() : wert.substr(ende + 1);
    if (eintrag.empty()) continue;
    if (const std::size_t gleich = eintrag.rfind('='); gleich != std::string_view::npos)
      eintrag = eintrag.substr(gleich + 1);
    if (!Skalenfaktor_zulaessig(eintrag)) return false;
  }
  return true;
}

std::string Skalenumgebung_pruefen() {
  struct Variable {
    const char* name;
    bool (*zulaessig)(std::string_view);
  };
  std::string meldungen;
  for (const Variable v : {Variable{"QT_SCALE_FACTOR", Skalenfaktor_zulaessig},
                           Variable{"QT_SCREEN_SCALE_FACTORS", Bildschirmfaktoren_zulaessig}}) {
    const char* wert = std::getenv(v.name);
    if (!wert || ohne_rand(wert).empty() || v.zulaessig(wert)) continue;
    char bereich[64];
    std::snprintf(bereich, sizeof bereich, "a number from %g to %g, such as 1.25", SKALA_MIN, SKALA_MAX);
    meldungen +=
        std::string("wellenbild: ") + v.name + "=" + wert + " ignored: a scale factor is " + bereich + "\n";
    unsetenv(v.name);
  }
  return meldungen;
}

namespace {

// The scale factor the environment gives this screen: QT_SCALE_FACTOR times
// its entry in QT_SCREEN_SCALE_FACTORS (by its name, or by its place among
// the screens).
double Umgebungsfaktor(const QScreen& s) {
  double f = 1;
  bool ok = false;
  if (const double k = qEnvironmentVariable("QT_SCALE_FACTOR").trimmed().toDouble(&ok); ok && k > 0) f *= k;
  const QStringList eintraege = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS").split(QLatin1Char(';'));
  const qsizetype platz = QGuiApplication::screens().indexOf(const_cast<QScreen*>(&s));
  for (qsizetype i = 0; i < eintraege.size(); ++i) {
    const QString e = eintraege[i].trimmed();
    const qsizetype gleich = e.lastIndexOf(QLatin1Char('='));
    if (gleich > 0 ? e.left(gleich) != s.name() : i != platz) continue;
    if (const double k = e.mid(gleich + 1).toDouble(&ok); ok && k > 0) f *= k;
    break;
  }
  return f;
}

}  // namespace

Bildschirm primaerer_bildschirm() {
  Bildschirm b;
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return b;
  // Qt splits the desktop's dpi between the logical dpi and a device-pixel
  // ratio, by the rounding policy (Xft.dpi 120: 96 x 1.25 unrounded, 120 x 1
  // with RoundPreferFloor); the real figures are the logical ones times that
  // ratio either way.
  const qreal r = s->devicePixelRatio();
  b.breite = static_cast<int>(std::lround(s->geometry().width() * r));
  b.hoehe = static_cast<int>(std::lround(s->geometry().height() * r));
  b.dpi_x = static_cast<int>(std::lround(s->logicalDotsPerInchX() * r));
  b.dpi_desktop = static_cast<int>(std::lround(s->logicalDotsPerInchX() * r / Umgebungsfaktor(*s)));
  b.flaeche = s->geometry();
  b.frei = Sicher_frei(s->availableGeometry(), s->geometry().topLeft(), r);
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
    const QByteArray v = qgetenv(name);
    if (!v.isEmpty() && v != "1" && b.skalierung_umgebung.isEmpty())
      b.skalierung_umgebung = QString::fromLatin1(name) + QLatin1Char('=') + QString::fromLocal8Bit(v);
  }
  return b;
}

void Skalierung_einrichten() {
  // The picture is pixel-exact at ratio 1; only whole ratios keep it crisp.
  // What is left of the desktop's dpi (Xft.dpi 120 or 144: ratio 1) stays
  // in the logical dpi.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
  // The styles grow their own parts with the logical dpi (combo arrow 16 to
  // 20 px, radio circle 12 to 15 px at 120 dpi) while the controls keep their
  // sizes and their font in pixels, and the texts got cut: they measure at 96
  // dpi, as the control row was laid out. Fonts given in points, as in the
  // message boxes, still follow the desktop.
  QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

void Stil_einrichten() { QApplication::setStyle(QStringLiteral("Windows")); }

QPoint Fensterposition(int sw, int sh) {
  return QPoint((sw - FENSTER_BREITE) / 2, (sh - 28 - FENSTER_HOEHE) / 2);
}

QPoint Fensterposition(const Bildschirm& b) {
  return b.flaeche.topLeft() + Fensterposition(b.flaeche.width(), b.flaeche.height());
}

Fensterplatz Fensterplatz_fuer(const Bildschirm& b, const QMargins& rand, QSize normal) {
  const QRect frei = b.frei.isValid() ? b.frei : b.flaeche;
  const QSize aussen = normal.grownBy(rand);
  const QRect tabelle(Fensterposition(b), aussen);
  if (frei.contains(tabelle)) return {tabelle.topLeft(), normal};
  const QSize client = normal.boundedTo(frei.size().shrunkBy(rand));
  const QSize ganz = client.grownBy(rand);
  const QPoint ort(frei.left() + std::max(0, (frei.width() - ganz.width()) / 2),
                   frei.top() + std::max(0, (frei.height() - ganz.height()) / 2));
  return {ort, client};
}

QRect Sicher_frei(const QRect& frei, QPoint ursprung, double r) {
  if (r == std::floor(r)) return frei;
  // Per axis, from the screen's corner: the first edge where the device's
  // may lie at most (a window's corner, rounded, must not come before it),
  // the far edge where it may lie at least (a window's corner and size,
  // each rounded, may reach one device pixel further).
  const auto anfang = [r](int e) {
    if (e == 0) return 0;
    const double n = std::floor((e + 0.5) * r);
    return static_cast<int>(std::ceil((n + 0.5) / r - 1e-9));
  };
  const auto ende = [r](int e, bool verschoben) {
    const double n = std::ceil((e - (verschoben ? 1.0 : 0.5)) * r - 1e-9);
    return static_cast<int>(std::floor((n - 1) / r + 1e-9));
  };
  const QRect rel = frei.translated(-ursprung);
  const int l = anfang(rel.left()), o = anfang(rel.top());
  const int re = ende(rel.left() + rel.width(), rel.left() != 0),
            u = ende(rel.top() + rel.height(), rel.top() != 0);
  return QRect(l, o, re - l, u - o).translated(ursprung);
}

#if WB_XCB
namespace {

xcb_connection_t* x_verbindung() {
  auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x ? x->connection() : nullptr;
}

xcb_atom_t x_atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = a ? a->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(a);
  return atom;
}

// A property of 32-bit values; empty where the window or the property is not.
// The error of a window that is gone is taken here, not left to the event
// queue (and the toolkit's warning).
std::vector<std::uint32_t> x_werte(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t typ) {
  xcb_generic_error_t* fehler = nullptr;
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, typ, 0, 4096), &fehler);
  std::free(fehler);
  std::vector<std::uint32_t> werte;
  if (p && p->format == 32) {
    const auto* d = static_cast<const std::uint32_t*>(xcb_get_property_value(p));
    werte.assign(d, d + xcb_get_property_value_length(p) / 4);
  }
  std::free(p);
  return werte;
}

// The frame in device pixels as the window manager states it on the window.
std::optional<QMargins> x_rahmen(xcb_connection_t* c, xcb_window_t w) {
  const std::vector<std::uint32_t> d = x_werte(c, w, x_atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (d.size() != 4) return std::nullopt;
  // left, right, top, bottom
  return QMargins(static_cast<int>(d[0]), static_cast<int>(d[2]), static_cast<int>(d[1]),
                  static_cast<int>(d[3]));
}

}  // namespace
#endif

std::optional<QMargins> Fensterrahmen(const QWidget& w) {
#if WB_XCB
  if (xcb_connection_t* c = x_verbindung())
    if (const WId id = w.internalWinId())
      if (const std::optional<QMargins> r = x_rahmen(c, static_cast<xcb_window_t>(id))) {
        const qreal k = w.devicePixelRatioF();
        const auto auf = [k](int d) { return static_cast<int>(std::ceil(d / k - 1e-9)); };
        return QMargins(auf(r->left()), auf(r->top()), auf(r->right()), auf(r->bottom()));
      }
#endif
  const QRect rahmen = w.frameGeometry(), innen = w.geometry();
  if (rahmen == innen) return std::nullopt;
  return QMargins(innen.left() - rahmen.left(), innen.top() - rahmen.top(), rahmen.right() - innen.right(),
                  rahmen.bottom() - innen.bottom());
}

void Fensterrahmen_erfragen(QWidget& w) {
#if WB_XCB
  xcb_connection_t* c = x_verbindung();
  if (!c) return;
  const auto fenster = static_cast<xcb_window_t>(w.winId());
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, fenster), nullptr);
  if (!g) return;
  const xcb_window_t wurzel = g->root;
  std::free(g);
  // Only a running window manager that says it answers (EWMH) is asked: its
  // check window names itself, and dies with it.
  const xcb_atom_t pruefung = x_atom(c, "_NET_SUPPORTING_WM_CHECK"),
                   frage = x_atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const std::vector<std::uint32_t> wm = x_werte(c, wurzel, pruefung, XCB_ATOM_WINDOW);
  if (wm.size() != 1 || x_werte(c, wm[0], pruefung, XCB_ATOM_WINDOW) != wm) return;
  const std::vector<std::uint32_t> bietet = x_werte(c, wurzel, x_atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  if (std::find(bietet.begin(), bietet.end(), frage) == bietet.end() || x_rahmen(c, fenster)) return;
  xcb_client_message_event_t nachricht{};
  nachricht.response_type = XCB_CLIENT_MESSAGE;
  nachricht.format = 32;
  nachricht.window = fenster;
  nachricht.type = frage;
  xcb_send_event(c, 0, wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&nachricht));
  xcb_flush(c);
  // The answer is a property on the window. A busy window manager answers
  // late, but it would map the window no sooner: the wait costs nothing there.
  for (int i = 0; i < 300 && !x_rahmen(c, fenster); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
#else
  (void)w;
#endif
}

bool Kleine_Schrift(const Bildschirm& b) { return b.dpi_x == 96; }

Anzeigefall Anzeigepruefung(bool kleine_schrift, int breite, int hoehe) {
  const bool klein = breite < 1024 || hoehe < 768;
  if (kleine_schrift && klein) return Anzeigefall::Aufloesung;
  if (!kleine_schrift && klein) return Anzeigefall::AufloesungUndSchrift;
  if (!kleine_schrift && !klein) return Anzeigefall::Schrift;
  return Anzeigefall::Keiner;
}

QString Anzeigetext(Anzeigefall f, const QString& skalierung_umgebung, bool desktop_auch) {
  // Where the toolkit's scale factor is the cause, the advice names the
  // variable; the desktop's own dpi too where it is not 96 either.
  const QString xft = QStringLiteral("oder   Xft.dpi: 96   in  ~/.Xresources   (andere X11- Desktops)");
  const QString variable = QStringLiteral("   die Umgebungsvariable  ") +
                           skalierung_umgebung.section('=', 0, 0) + QStringLiteral("  entfernen   (hier ") +
                           skalierung_umgebung + QStringLiteral(")");
  const QString x11 = skalierung_umgebung.isEmpty() ? xft
                      : desktop_auch                ? xft + QStringLiteral("\rund außerdem") + variable
                                                    : QStringLiteral("oder") + variable;
  // Each names where the common Linux desktops set resolution and scaling; an
  // X11 desktop without such a panel takes its dpi from the resource Xft.dpi.
  switch (f) {
    case Anzeigefall::Aufloesung:
      return QStringLiteral(
          "Für einen optimalen Betrieb des Programms  WELLENBILD\r"
          "ist die folgende Einstellung für die Anzeige erforderlich:\r\r"
          "  +  Minimalauflösung   1024 pixel * 768 pixel \r\r"
          "Einstellung unter   Einstellungen / Bildschirme / Auflösung   (GNOME)\r"
          "bzw.   Systemeinstellungen / Anzeige und Monitor / Auflösung   (KDE)");
    case Anzeigefall::AufloesungUndSchrift:
      return QStringLiteral(
                 "Für einen optimalen Betrieb des Programms  WELLENBILD\r"
                 "sind die folgenden Einstellungen für die Anzeige erforderlich:\r\r"
                 "  +  Minimalauflösung   1024 pixel * 768 pixel \r"
                 "  +  Systemschrift   k l e i n   ( 96 dpi )\r\r"
                 "Einstellung unter   Einstellungen / Bildschirme / Auflösung, Skalierung 100 %   (GNOME)\r"
                 "bzw.   Systemeinstellungen / Anzeige und Monitor / Auflösung, Globale Skalierung 100 %   "
                 "(KDE)\r") +
             x11;
    case Anzeigefall::Schrift:
      return QStringLiteral(
                 "Für einen optimalen Betrieb des Programms  WELLENBILD\r"
                 "ist die folgende Einstellung für die Anzeige erforderlich:\r\r"
                 "  +  Systemschrift   k l e i n   ( 96 dpi )\r\r"
                 "Einstellung unter   Einstellungen / Bildschirme / Skalierung 100 %   (GNOME)\r"
                 "bzw.   Systemeinstellungen / Anzeige und Monitor / Globale Skalierung 100 %   (KDE)\r") +
             x11;
    case Anzeigefall::Keiner:
      break;
  }
  return {};
}

}  // namespace wb
