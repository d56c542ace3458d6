#pragma once
// What the window needs of the screen, as plain values.
#include <QPoint>
#include <QString>

namespace wb {

struct Bildschirm {
  int breite = 0;  // primary screen, device pixels
  int hoehe = 0;
  int dpi_x = 96;  // logical horizontal resolution in pixels per inch
};

Bildschirm primaerer_bildschirm();

// Outer window size and its centred position: 28 pixels at the bottom of the
// screen are left out of the vertical centring; integer division truncates.
inline constexpr int FENSTER_BREITE = 1024;
inline constexpr int FENSTER_HOEHE = 740;
QPoint Fensterposition(int bildschirm_breite, int bildschirm_hoehe);

// The display check at start.
enum class Anzeigefall { Keiner, A, B, C };
Anzeigefall Anzeigepruefung(bool kleine_schrift, int breite, int hoehe);
QString Anzeigetext(Anzeigefall f);
bool Kleine_Schrift(const Bildschirm& b);

}  // namespace wb
