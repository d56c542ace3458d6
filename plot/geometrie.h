#pragma once
// Where the redraw puts things: the panels' places, the time and frequency
// scales and the steps of the periodic spectra. The redraw (bild.cpp), the
// readings (ablesen.cpp) and the data file (daten.cpp) take them from here,
// so that a reading or a line of the file is what the picture shows.
#include <array>
#include <string>

#include "plot/bild.h"
#include "signal/datensaetze.h"
#include "signal/einstellungen.h"
#include "signal/reell.h"
#include "signal/zahlformat.h"

namespace wb::geometrie {

// Time column: left edge, width, x of t = 0, half height (1 V = 75 px).
constexpr int X0 = 4;
constexpr int W = 460;
constexpr int XT0 = X0 + 50;
constexpr int H = 75;
constexpr int YC[4] = {80, 252, 430, 607};

// Spectrum column: left and right edge of the frames, x of f = 0, height
// parameter, full-scale factor (v = 1 is 160 · 0.75 = 120 px above the axis).
constexpr int XS0 = 555;
constexpr int XS1 = 1016;
constexpr int XF0 = 785;
constexpr int HS = 160;
constexpr reell VOLL = 0.75L;
constexpr int BASIS[4] = {165, 329, 499, 667};
constexpr int YA[4] = {150, 319, 490, 653};

// The frequency axis: f = fs lies 200 px from f = 0 on the variable axis, and
// the drawn range reaches 225 px to either side, 1.125 fs.
constexpr int FS_PIXEL = 200;
constexpr reell SPANNE = 1.125L;
constexpr int RAND = 225;
// Row 0 draws one bin per pixel, bins 1 to 226 for 0 to 225 px.
constexpr int BINS_ZEILE0 = 226;
// The fixed axis is the variable one at fs = 1 MHz: 5 kHz per pixel.
constexpr int FS_FEST = 1000000;

// Offset in pixels of step i of a periodic spectrum whose period has `laenge`
// bins, on the variable or the fixed axis.
inline int dx(int i, int laenge, Frequenzachse achse, reell fs) {
  const reell f = reell(i) * FS_PIXEL / laenge;
  return static_cast<int>(achse == Frequenzachse::Variabel ? nint(f) : nint(f * fs / FS_FEST));
}

// The last step of the curves of rows 1 and 2 (512 bins a period).
inline int Letzter_schritt_kurve(const Einstellungen& s) {
  return s.f_Achse == Frequenzachse::Variabel ? M_VARIABEL
                                              : static_cast<int>(nint(reell(M_VARIABEL * FS_FEST) / s.fs));
}

// The last step of the lines of row 3 (DFT_laenge() bins a period).
inline int Letzter_schritt_linien(const Einstellungen& s) {
  const int L = s.DFT_laenge();
  return static_cast<int>(s.f_Achse == Frequenzachse::Variabel ? nint(SPANNE * L)
                                                               : nint(SPANNE * L * FS_FEST / s.fs));
}

// Whether row 3 draws one line per pixel column: with a DFT longer than the
// window, up to some 400 lines fall into one column; each column then shows
// its highest line, with its marker. A DFT as long as the window draws every
// line, as the picture was designed.
inline bool Linien_je_spalte(const Einstellungen& s) { return s.DFT_laenge() > s.N; }

// The steps 0..M of a periodic spectrum (`laenge` bins a period) by pixel
// column: the steps of offset p are anfang[p] to anfang[p + 1] - 1 (none where
// they are equal), p = 0..RAND.
using Spaltenanfaenge = std::array<int, RAND + 2>;
void Spalten_berechnen(int laenge, int M, Frequenzachse achse, reell fs, Spaltenanfaenge& anfang);
// Those of row 3.
inline void Spalten_berechnen(const Einstellungen& s, Spaltenanfaenge& anfang) {
  Spalten_berechnen(s.DFT_laenge(), Letzter_schritt_linien(s), s.f_Achse, s.fs, anfang);
}

// The step of column p's highest line (the first of equal ones), or -1 where
// no line falls into the column; `anfang` from Spalten_berechnen.
int Hoechste_linie(const Datensaetze& d, const Einstellungen& s, const Spaltenanfaenge& anfang, int p);

// The items of the panels, as the readings and the data file count them.
// Time panels: sample k (row 0: the curve's point k, t = k·dt, k = -50..400;
// rows 1 to 3: t = k·Ts, k = K1..K2). Spectrum panels: the signed step i,
// negative left of f = 0 (row 0: bin |i| + 1, |i| <= 225; rows 1 to 3: step
// |i| of the periodic spectrum, up to its last step).
int Erstes_k(const Einstellungen& s, int zeile);
int Letztes_k(const Einstellungen& s, int zeile);
int Letzter_schritt(const Einstellungen& s, int zeile);
// Bins a period of row 1 to 3's spectrum (512 or DFT_laenge()); the bin of step i.
int Periode(const Einstellungen& s, int zeile);
int Bin(const Einstellungen& s, int zeile, int i);

// A time in us or a frequency in kHz as an exact fraction: every time and
// frequency of the picture is a whole multiple of 1/nenner, and nenner has
// no prime factors but 2 and 5, so its decimals end.
struct Bruch {
  long long zaehler, nenner;
};
Bruch Zeit_us(const Einstellungen& s, int zeile, int k);
Bruch Frequenz_kHz(const Einstellungen& s, int zeile, int i);
// All its digits: "-23.4375", "12", "0.01220703125".
std::string Dezimal(Bruch b);

// The time panel's sample array of a row, and the spectrum's magnitudes and maximum.
const Zeitfeld& Zeitwerte(const Datensaetze& d, int zeile);
const Spektrum& Betraege(const Datensaetze& d, int zeile);
reell Maximum(const Datensaetze& d, int zeile);

}  // namespace wb::geometrie
