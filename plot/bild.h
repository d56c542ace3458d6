#pragma once
#include <array>
#include <string>

#include "canvas/canvas.h"
#include "plot/einstellungen.h"
#include "signal/datensaetze.h"

namespace wb {

// Everything one redraw works with besides the settings: the data sets and the
// description line, kept alive between redraws so a redraw allocates nothing.
struct Arbeitsdaten {
  Datensaetze d;
  std::string Text_u;
  // Per-redraw tables of the spectrum panels: the pixel row of every bin and
  // the pixel offset of every step, each computed once instead of per segment.
  std::array<int, 4097> y_bin{};
  std::array<int, 11521> dx_schritt{};
  int dx_laenge = 0, dx_M = -1;  // which steps dx_schritt holds in this redraw
  Arbeitsdaten() { Text_u.reserve(128); }
};

// The one redraw: clears the plot area in the window colour, recomputes every
// data set from the settings and draws every row that is switched on.
// `fenster` is the window colour, `rgf` the item index of the frequency-axis
// group (0 "variabel", 1 "fest").
void Bild_zeichnen(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a);

// Clears the plot area and sets the basic drawing state.
void Bild_loeschen(Canvas& c, const Einstellungen& s, Farbe fenster);

// The sample marker: outline of the 3 x 3 square around (x, y); leaves the pen
// colour at Farbe_Kurve.
void Punkt_zeichnen(Canvas& c, const Einstellungen& s, int x, int y);

// Pixel row of bin k of row r's spectrum on the linear or the dB scale.
int Betrag_y(const Datensaetze& d, bool Linear, int Ya, int k, int r);

}  // namespace wb
