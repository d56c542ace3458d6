#include "app/plattform.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace wb {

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
  return b;
}

QPoint Fensterposition(int sw, int sh) {
  return QPoint((sw - FENSTER_BREITE) / 2, (sh - 28 - FENSTER_HOEHE) / 2);
}

bool Kleine_Schrift(const Bildschirm& b) { return b.dpi_x == 96; }

Anzeigefall Anzeigepruefung(bool kleine_schrift, int breite, int hoehe) {
  const bool klein = breite < 1024 || hoehe < 768;
  if (kleine_schrift && klein) return Anzeigefall::A;
  if (!kleine_schrift && klein) return Anzeigefall::B;
  if (!kleine_schrift && !klein) return Anzeigefall::C;
  return Anzeigefall::Keiner;
}

QString Anzeigetext(Anzeigefall f) {
  switch (f) {
    case Anzeigefall::A:
      return QStringLiteral(
          "Für einen optimalen Betrieb des Programms  WELLENBILD\rist die folgende Eistellung für die "
          "Anzeige erforderlich:\r\r  +  Minimalauflösung   1024 pixel * 768 pixel \r\rEinstellung unter   "
          "Systemsteuerung / Anzeige / Einstellungen");
    case Anzeigefall::B:
      return QStringLiteral(
          "Für einen optimalen Betrieb des Programms  WELLENBILD\rsind die folgenden Eistellungen für die "
          "Anzeige erforderlich:\r\r  +  Minimalauflösung   1024 pixel * 768 pixel \r  +  Systemschrift   "
          "k l e i n   ( 96 dpi )\r\rEinstellung unter   Systemsteuerung / Anzeige / Einstellungen / "
          "Weitere Optionen");
    case Anzeigefall::C:
      return QStringLiteral(
          "Für einen optimalen Betrieb des Programms  WELLENBILD\rist die folgende Eistellung für die "
          "Anzeige erforderlich:\r\r  +  Systemschrift   k l e i n   ( 96 dpi )\r\rEinstellung unter   "
          "Systemsteuerung / Anzeige / Einstellungen / Weitere Optionen");
    case Anzeigefall::Keiner:
      break;
  }
  return {};
}

}  // namespace wb
