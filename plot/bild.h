#pragma once
// The one redraw: it clears the picture, computes every data set from the
// settings and draws every row that is switched on, onto any Canvas.
#include <array>
#include <optional>
#include <string>

#include "canvas/canvas.h"
#include "plot/farbschema.h"
#include "signal/datensaetze.h"
#include "signal/einstellungen.h"

namespace wb {

// The picture: the window's client area, control row included.
inline constexpr int BILD_BREITE = 1017;
inline constexpr int BILD_HOEHE = 708;

// Steps of the periodic spectra of rows 1 and 2 on the variable axis: step i
// lies i·200/512 px from f = 0, so step 576 reaches the drawn edge at 225 px.
inline constexpr int M_VARIABEL = 576;
// The most steps of any row: rows 1 and 2 on the fixed axis at the lowest
// rate, 50 kHz (M = 576·10^6 / 50 kHz), and step 0.
inline constexpr int MAX_SCHRITTE = M_VARIABEL * 1000 / 50 + 1;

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
  std::array<int, Spektrum::hi + 1> y_bin{};
  struct Schritte {
    std::array<int, MAX_SCHRITTE> dx{};
    // The key: which steps dx holds.
    bool gueltig = false;
    int laenge = 0, M = 0;
    Frequenzachse achse = Frequenzachse::Variabel;
    reell fs = 0.0L;
  };
  Schritte schritte[2];
  // What the data sets were last computed for (by Bild_zeichnen or
  // Bild_zeichnen_sparsam); none yet at first.
  std::optional<Einstellungen> berechnet;
  Arbeitsdaten() { Text_u.reserve(128); }
};

// The one redraw: clears the picture in the scheme's window colour,
// recomputes every data set from the settings and draws every row that is
// switched on. It sets every pen, brush and font it draws with, so the
// pixels do not depend on what the canvas held before; it leaves the canvas
// with the text colour's pen (width 1, solid), a clear brush in the window
// colour and the 15-pixel font in the text colour.
void Bild_zeichnen(Canvas& c, const Einstellungen& s, Arbeitsdaten& a);

// The redraw in given colours instead of the scheme's (a test's palette tells
// text, curve, grid and window apart).
void Bild_zeichnen_in(Canvas& c, const Einstellungen& s, const Farbschema& f, Arbeitsdaten& a);

// The same redraw over the data sets of an earlier run for the same signal,
// fs, N and frequency axis: only the scale, the rows or the colours changed,
// and the data sets would come out the same.
void Bild_neu_zeichnen(Canvas& c, const Einstellungen& s, Arbeitsdaten& a);

// The picture of Bild_zeichnen, computing only what changed since the last
// computation into `a`: nothing when only the scale, the rows or the colours
// changed, all but the Fourier integral when only N changed.
void Bild_zeichnen_sparsam(Canvas& c, const Einstellungen& s, Arbeitsdaten& a);

// Clears the picture in the window colour; the caller's pen and brush stay.
void Bild_loeschen(Canvas& c, const Farbschema& f);

// The sample marker: outline of the 3 x 3 square around (x, y) in the
// colour `rand`, with a solid 1-pixel pen; the caller's pen and brush stay.
void Punkt_zeichnen(Canvas& c, Farbe rand, int x, int y);

// Pixel row of bin k of row r's spectrum on the linear or the dB scale.
int Betrag_y(const Datensaetze& d, bool Linear, int Ya, int k, int r);

}  // namespace wb
