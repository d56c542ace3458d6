#include "app/plattform.h"

#include <QApplication>
#include <QScreen>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
  b.flaeche = s->geometry();
  b.frei = s->availableGeometry();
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

bool Kleine_Schrift(const Bildschirm& b) { return b.dpi_x == 96; }

Anzeigefall Anzeigepruefung(bool kleine_schrift, int breite, int hoehe) {
  const bool klein = breite < 1024 || hoehe < 768;
  if (kleine_schrift && klein) return Anzeigefall::Aufloesung;
  if (!kleine_schrift && klein) return Anzeigefall::AufloesungUndSchrift;
  if (!kleine_schrift && !klein) return Anzeigefall::Schrift;
  return Anzeigefall::Keiner;
}

QString Anzeigetext(Anzeigefall f, const QString& skalierung_umgebung) {
  // Where the toolkit's scale factor is the cause, the desktop's dpi is 96
  // already: the advice names the variable instead.
  const QString x11 =
      skalierung_umgebung.isEmpty()
          ? QStringLiteral("oder   Xft.dpi: 96   in  ~/.Xresources   (andere X11- Desktops)")
          : QStringLiteral("oder   die Umgebungsvariable  ") + skalierung_umgebung.section('=', 0, 0) +
                QStringLiteral("  entfernen   (hier ") + skalierung_umgebung + QStringLiteral(")");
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
