#pragma once
#include <array>
#include <string>

#include "canvas/canvas.h"
#include "plot/einstellungen.h"
#include "signal/datensaetze.h"
#include "signal/signale.h"

namespace wb {

// Everything one redraw works with besides the settings: the data sets and the
// description line, kept alive between redraws so a redraw allocates nothing.
struct Arbeitsdaten {
  Datensaetze d;
  std::string Text_u;
  // Tables of the spectrum panels: the pixel row of every bin (per redraw)
  // and the pixel offsets of the steps, each computed once instead of per
  // segment. The steps depend on nothing but their key, so they are kept
  // from one redraw to the next: with the integer extended format of the
  // browser they are a good part of a redraw. Rows 1 and 2 share one table, row 3
  // (period N) has its own.
  std::array<int, 4097> y_bin{};
  struct Schritte {
    std::array<int, 11521> dx{};
    int laenge = 0, M = -1, rgf = -1;  // the key: which steps dx holds
    reell fs = 0.0L;
  };
  Schritte schritte[2];
  // What the data sets were last computed for (by Bild_zeichnen or
  // Bild_zeichnen_sparsam); rgf -1: nothing yet.
  Rechenvorgaben berechnet{0, 0.0L, 0.0L, 0, -1};
  Arbeitsdaten() { Text_u.reserve(128); }
};

// The one redraw: clears the plot area in the window colour, recomputes every
// data set from the settings and draws every row that is switched on.
// `fenster` is the window colour, `rgf` the item index of the frequency-axis
// group (0 "variabel", 1 "fest").
void Bild_zeichnen(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a);

// The same redraw over the data sets of an earlier run for the same signal,
// fs, N and frequency axis: only the scale, the rows or the colours changed,
// and the data sets would come out the same.
void Bild_neu_zeichnen(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a);

// The picture of Bild_zeichnen, computing only what changed since the last
// computation into `a`: nothing when only the scale, the rows or the colours
// changed, all but the Fourier integral when only N changed.
void Bild_zeichnen_sparsam(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a);

// Clears the plot area and sets the basic drawing state.
void Bild_loeschen(Canvas& c, const Einstellungen& s, Farbe fenster);

// The sample marker: outline of the 3 x 3 square around (x, y); leaves the pen
// colour at Farbe_Kurve.
void Punkt_zeichnen(Canvas& c, const Einstellungen& s, int x, int y);

// Pixel row of bin k of row r's spectrum on the linear or the dB scale.
int Betrag_y(const Datensaetze& d, bool Linear, int Ya, int k, int r);

}  // namespace wb
