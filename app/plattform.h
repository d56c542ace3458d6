#pragma once
// What the window needs of the screen, as plain values.
#include <QPoint>
#include <QRect>
#include <QString>

namespace wb {

struct Bildschirm {
  int breite = 0;  // primary screen, device pixels
  int hoehe = 0;
  int dpi_x = 96;  // logical horizontal resolution in pixels per inch
  QRect flaeche;   // the same screen in the units windows are placed in
};

Bildschirm primaerer_bildschirm();

// Before the application object: how the toolkit maps the desktop's
// resolution onto the window, which is laid out in pixels.
void Skalierung_einrichten();
// After it: the classic compact style, whose metrics the control row was
// laid out for (with Fusion, " 1000" and "variabel" were cut).
void Stil_einrichten();

// Outer window size and its centred position: 28 pixels at the bottom of the
// screen are left out of the vertical centring; integer division truncates.
// Screen and window in the same units: device-independent pixels, which are
// device pixels at ratio 1.
inline constexpr int FENSTER_BREITE = 1024;
inline constexpr int FENSTER_HOEHE = 740;
QPoint Fensterposition(int bildschirm_breite, int bildschirm_hoehe);
// The window's top-left corner on this screen.
QPoint Fensterposition(const Bildschirm& b);

// The display check at start.
// Which message the display check shows: none, or what it asks for.
enum class Anzeigefall {
  Keiner,
  Aufloesung,            // at least 1024 x 768 pixels
  AufloesungUndSchrift,  // that, and 96 dpi
  Schrift,               // 96 dpi
};
Anzeigefall Anzeigepruefung(bool kleine_schrift, int breite, int hoehe);
QString Anzeigetext(Anzeigefall f);
bool Kleine_Schrift(const Bildschirm& b);

}  // namespace wb
