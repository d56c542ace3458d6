#include "plot/bild.h"

#include <cmath>
#include <string>

#include "plot/geometrie.h"
#include "signal/betragshoehe.h"
#include "signal/betragsspektrum.h"
#include "signal/fenster.h"
#include "signal/signale.h"
#include "signal/zahlformat.h"

namespace wb {

namespace {

using namespace geometrie;

// The whole pen, or the font and the text's clear ground, a drawing step
// uses: nothing is left to what an earlier step set.
void stift(Canvas& c, Farbe f, int breite = 1, PenStil stil = PenStil::Solid) {
  c.pen = Pen{f, stil, breite};
}
void schrift(Canvas& c, const Farbschema& f, int hoehe) {
  c.font = Font{f.Text, hoehe};
  c.brush = Brush{f.fenster, BrushStil::Clear};
}

void linie(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// A panel's frame: outlined in the text colour, not filled.
void rahmen(Canvas& c, const Farbschema& f, int x1, int y1, int x2, int y2) {
  stift(c, f.Text);
  c.brush = Brush{f.fenster, BrushStil::Clear};
  c.Rectangle(x1, y1, x2, y2);
}

// A box filled with the window colour, outlined in the text colour; the
// caller's pen and brush stay.
void kasten(Canvas& c, const Farbschema& f, int x1, int y1, int x2, int y2) {
  const Zeichenstand stand(c);
  stift(c, f.Text);
  c.brush = Brush{f.fenster, BrushStil::Solid};
  c.Rectangle(x1, y1, x2, y2);
}

// Frame, transform name, double arrow and both axes of a time panel.
void Skelett(Canvas& c, const Farbschema& f, int row) {
  const int yc = YC[row];
  rahmen(c, f, X0, yc - H, X0 + W + 1, yc + H + 1);
  schrift(c, f, 20);
  if (row < 3) {
    c.TextOut(X0 + W + 15, yc - 30, "Fourier-");
    c.TextOut(X0 + W + 15, yc - 15, "Integral");
  } else {
    c.TextOut(X0 + W + 25, yc - 30, "D F T");
    c.TextOut(X0 + W + 25, yc - 15, "F F T");
  }
  const int ya = yc + 10;
  linie(c, 479, ya, 484, ya + 5);
  linie(c, 479, ya, 484, ya - 5);
  linie(c, 479, ya, 534, ya);
  linie(c, 534, ya, 529, ya + 5);
  linie(c, 534, ya, 529, ya - 5);
  linie(c, X0, yc, X0 + W, yc);
  linie(c, X0 + W, yc, X0 + W - 5, yc - 5);
  linie(c, X0 + W, yc, X0 + W - 5, yc + 5);
  linie(c, XT0, yc + H, XT0, yc - H);
  linie(c, XT0, yc - H, XT0 - 5, yc - H + 5);
  linie(c, XT0, yc - H, XT0 + 5, yc - H + 5);
}

// The panel's name at its top left, and under rows 0 to 2 the time marks,
// the description line and the tick at 200 us.
void Zeitbeschriftung(Canvas& c, const Farbschema& f, int row, std::string_view name, std::string_view text) {
  const int yc = YC[row];
  schrift(c, f, 15);
  c.TextOut(XT0 - (row == 0 ? 32 : 42), yc - H + 4, name);
  if (row == 3) return;
  c.TextOut(X0 - 4, yc + H + 2, "-25 us");
  c.TextOut(XT0 - 2, yc + H + 2, "0");
  c.TextOut(XT0 + 45, yc + H + 2, text);
  stift(c, f.Text);
  linie(c, XT0 + 400, yc + H - 3, XT0 + 400, yc + H + 3);
  c.TextOut(XT0 + W - 90, yc + H + 2, "t max = 200 us");
}

void Zeitraster(Canvas& c, const Farbschema& f, int yc) {
  stift(c, f.Raster, 1, PenStil::Dotted);
  for (int k = 1; k <= 4; ++k) linie(c, XT0 + 100 * k, yc + H, XT0 + 100 * k, yc - H);
}

void Zeile0_Zeit(Canvas& c, const Farbschema& f, const Arbeitsdaten& a) {
  const int yc = YC[0];
  Skelett(c, f, 0);
  Zeitbeschriftung(c, f, 0, "u ( t )", a.Text_u);
  Zeitraster(c, f, yc);

  stift(c, f.Kurve, 2);
  c.MoveTo(X0, yc);
  for (int i = -50; i <= 400; ++i) c.LineTo(XT0 + i, yc - static_cast<int>(nint(H * a.d.u_t[i])));
}

// The window's outline w(t) over 0 <= t <= N·Ts at 1 V, one point a pixel, as
// far as the panel reaches; under the samples it weights.
void Fensterumriss(Canvas& c, const Einstellungen& s, const Farbschema& f, int yc) {
  const int breite = static_cast<int>(nint(s.Ts() / dt)) * s.N;  // pixels of the window
  const int ende = breite < X0 + W - XT0 ? breite : X0 + W - XT0;
  stift(c, f.Text);
  for (int j = 0; j <= ende; ++j) {
    const int y = yc - static_cast<int>(nint(H * Fenster(s.fenster, reell(j) / breite)));
    if (j == 0)
      c.MoveTo(XT0, y);
    else
      c.LineTo(XT0 + j, y);
  }
}

// Rows 1 to 3 of the time column: stems with markers of u1, u2 or u3.
void Zeile_Zeit(Canvas& c, const Einstellungen& s, const Farbschema& f, const Arbeitsdaten& a, int row) {
  const int yc = YC[row];
  const reell Ts = s.Ts();
  const int N = s.N;
  Skelett(c, f, row);

  static constexpr const char* NAME[4] = {"", "u 1 ( t )", "u 2 ( t )", "u 3 ( t )"};
  std::string text;
  if (row == 1) {
    text = "Abtastung mit  f s = " + fest(s.fs / 1000, 5, 0) +
           " kHz  ,   T = T s = 1 / f s = " + fest(Ts * 1000000, 3, 0) + " us";
  } else if (row == 2) {
    static constexpr const char* FORM[] = {"Rechteck- ", "Hann- ", "Hamming- ", "Blackman- "};
    text = FORM[static_cast<int>(s.fenster)] + ("Fenster mit der Breite  N = " + ganz(N, 3)) + "   [ " +
           fest(N * Ts * 1000000, 4, 0) + " us ]";
  }
  Zeitbeschriftung(c, f, row, NAME[row], text);

  const reell schritt = Ts / dt;  // pixels per sample, unrounded
  if (row == 2) {
    // The window's end.
    const int x = XT0 + static_cast<int>(nint(schritt * N));
    if (x >= X0 && x <= X0 + W) {
      stift(c, f.Text, 1, PenStil::DashDot);
      linie(c, x, yc + H + 2, x, yc - H);
    }
  } else if (row == 3) {
    // The periods' bounds: the DFT's block, N samples and the zeros after them.
    stift(c, f.Text, 1, PenStil::DashDot);
    const int L = s.DFT_laenge();
    for (int m = -10; m <= 50; ++m) {
      const int x = XT0 + static_cast<int>(nint(schritt * L * m));
      if (x >= X0 && x <= X0 + W) linie(c, x, yc + H, x, yc - H);
    }
  }
  Zeitraster(c, f, yc);
  if (row == 2 && s.fenster != Fensterform::Rechteck) Fensterumriss(c, s, f, yc);

  const Zeitfeld& u = row == 1 ? a.d.u1_t : row == 2 ? a.d.u2_t : a.d.u3_t;
  const int P = static_cast<int>(nint(Ts / dt));
  const int K1 = static_cast<int>(nint(t_min / Ts));
  const int K2 = static_cast<int>(nint(t_max / Ts));
  stift(c, f.Kurve);
  for (int k = K1; k <= K2; ++k) {
    const int x = XT0 + k * P;
    const int y = yc - static_cast<int>(nint(H * u[k]));
    linie(c, x, yc, x, y);
    Punkt_zeichnen(c, f.Text, x, y);
  }

  if (row == 3) {
    kasten(c, f, X0 + W - 130, yc + H - 18, X0 + W, yc + H);
    schrift(c, f, 15);
    c.TextOut(X0 + W - 128, yc + H - 16,
              "Periodendauer = " + fest(Ts * 1000000 * s.DFT_laenge(), 5, 0) + " us");
  }
}

// Frequency axis, labels, magnitude axis and grid of one spectrum panel.
void Spektrum_Raster(Canvas& c, const Einstellungen& s, const Farbschema& f, int Ya, std::string_view label,
                     int lx) {
  stift(c, f.Text);
  linie(c, XS0, Ya, XS1 - 1, Ya);
  linie(c, XS1 - 1, Ya, XS1 - 6, Ya - 5);
  linie(c, XS1 - 1, Ya, XS1 - 6, Ya + 5);

  schrift(c, f, 15);
  c.TextOut(782, Ya + 4, "0");
  if (s.f_Achse == Frequenzachse::Variabel) {
    c.TextOut(670, Ya + 4, "-f s / 2");
    c.TextOut(570, Ya + 4, "-f s");
    c.TextOut(870, Ya + 4, fest(s.fs * 0.5L / 1000, 5, 0) + " kHz");
    c.TextOut(960, Ya + 4, fest(s.fs / 1000, 5, 0) + " kHz");
  } else {
    c.TextOut(670, Ya + 4, "-500 kHz");
    c.TextOut(570, Ya + 4, "-1000 kHz");
    c.TextOut(870, Ya + 4, "500 kHz");
    c.TextOut(960, Ya + 4, "1000 kHz");
  }
  c.TextOut(lx, Ya - 135, label);
  if (s.Linear)
    c.TextOut(795, Ya - 135, " Lineare Teilung     0 ... 1");
  else
    c.TextOut(795, Ya - 135, " Logarithmische Teilung    0 dB ... " + ganz(-80, 3) + " dB");

  linie(c, XF0, Ya + 3, XF0, Ya - 140);
  linie(c, XF0, Ya - 140, XF0 - 5, Ya - 134);
  linie(c, XF0, Ya - 140, XF0 + 5, Ya - 134);

  stift(c, f.Raster, 1, PenStil::Dotted);
  linie(c, 560, Ya - 120, 1010, Ya - 120);
  for (int k : {-2, -1, 1, 2}) linie(c, XF0 + 100 * k, Ya + 3, XF0 + 100 * k, Ya - 120);
  if (!s.Linear) {
    for (int i = 1; i <= 4; ++i) {
      const int y = Ya - static_cast<int>(nint(HS * VOLL * i / 4));
      linie(c, 560, y, 1010, y);
    }
  }
}

// The pixel rows of bins 1..bins of row r, each mapped once.
void y_tabelle(Arbeitsdaten& a, bool Linear, int Ya, int bins, int r) {
  for (int k = 1; k <= bins; ++k) a.y_bin[static_cast<std::size_t>(k)] = Betrag_y(a.d, Linear, Ya, k, r);
}

// The steps 0..M, computed again only when their key changed.
const std::array<int, MAX_SCHRITTE>& dx_tabelle(Arbeitsdaten::Schritte& t, int M, int laenge,
                                                Frequenzachse achse, reell fs) {
  if (t.gueltig && t.laenge == laenge && t.M == M && t.achse == achse && t.fs == fs) return t.dx;
  for (int i = 0; i <= M; ++i) t.dx[static_cast<std::size_t>(i)] = dx(i, laenge, achse, fs);
  t.gueltig = true;
  t.laenge = laenge;
  t.M = M;
  t.achse = achse;
  t.fs = fs;
  return t.dx;
}

void Zeile_Spektrum(Canvas& c, const Einstellungen& s, const Farbschema& f, Arbeitsdaten& a, int row) {
  const int Ya = YA[row];
  rahmen(c, f, XS0, BASIS[row] - HS, XS1, BASIS[row] + 10);
  static constexpr const char* LABEL[4] = {"", "| U 1 ( f ) | / U max", "| U 2 ( f ) | / U max",
                                           "| U 3 ( f ) | / U max"};
  Spektrum_Raster(c, s, f, Ya, LABEL[row], 690);

  const auto y = [&a](int bin) { return a.y_bin[static_cast<std::size_t>(bin)]; };
  const bool variabel = s.f_Achse == Frequenzachse::Variabel;
  if (row < 3) {
    // The spectrum of 512 samples, repeated with its period fs.
    const int M = variabel ? M_VARIABEL : static_cast<int>(nint(reell(M_VARIABEL * FS_FEST) / s.fs));
    y_tabelle(a, s.Linear, Ya, 512, row);
    const auto& schritte = dx_tabelle(a.schritte[0], M, 512, s.f_Achse, s.fs);
    stift(c, f.Kurve, 2);
    for (int seite : {1, -1}) {
      c.MoveTo(XF0, y(1));
      for (int i = 0; i <= M; ++i)
        c.LineTo(XF0 + seite * schritte[static_cast<std::size_t>(i)], y((i % 512) + 1));
    }
  } else if (Linien_je_spalte(s)) {
    // The lines of a DFT longer than the window, by pixel column: each
    // column's highest line and its marker. Where no two lines share a column
    // that is every line, drawn as below.
    Spaltenanfaenge anfang;
    Spalten_berechnen(s, anfang);
    const int L = s.DFT_laenge();
    for (int p = 0; p <= RAND; ++p) {
      const int i = Hoechste_linie(a.d, s, anfang, p);
      a.y_bin[static_cast<std::size_t>(p)] = i < 0 ? -1 : Betrag_y(a.d, s.Linear, Ya, (i % L) + 1, 3);
    }
    stift(c, f.Kurve);
    for (int seite : {1, -1}) {
      for (int p = 0; p <= RAND; ++p) {
        const int yi = a.y_bin[static_cast<std::size_t>(p)];
        if (yi < 0) continue;
        const int x = XF0 + seite * p;
        linie(c, x, Ya, x, yi);
        Punkt_zeichnen(c, f.Text, x, yi);
      }
    }
  } else {
    // The N lines of the DFT, repeated likewise.
    const int N = s.N;
    const int M = static_cast<int>(variabel ? nint(SPANNE * N) : nint(SPANNE * N * FS_FEST / s.fs));
    y_tabelle(a, s.Linear, Ya, N, 3);
    const auto& schritte = dx_tabelle(a.schritte[1], M, N, s.f_Achse, s.fs);
    stift(c, f.Kurve);
    for (int seite : {1, -1}) {
      for (int i = 0; i <= M; ++i) {
        const int x = XF0 + seite * schritte[static_cast<std::size_t>(i)];
        const int yi = y((i % N) + 1);
        linie(c, x, Ya, x, yi);
        Punkt_zeichnen(c, f.Text, x, yi);
      }
    }
  }
}

void Spektrum_Spalte(Canvas& c, const Einstellungen& s, const Farbschema& f, Arbeitsdaten& a) {
  // Row 0: the Fourier-integral spectrum, one bin per pixel, mirrored.
  constexpr int Ya0 = YA[0];
  rahmen(c, f, XS0, 5, XS1, 171);
  Spektrum_Raster(c, s, f, Ya0, "| U ( f ) | / U max", 695);
  stift(c, f.Kurve, 2);
  y_tabelle(a, s.Linear, Ya0, BINS_ZEILE0, 0);
  for (int seite : {1, -1}) {
    c.MoveTo(XF0, a.y_bin[1]);
    for (int j = 0; j < BINS_ZEILE0; ++j) c.LineTo(XF0 + seite * j, a.y_bin[static_cast<std::size_t>(j + 1)]);
  }

  int Ya = Ya0;
  const bool an[4] = {true, s.U1_an, s.U2_an, s.U3_an};
  for (int row = 1; row <= 3; ++row) {
    if (!an[row]) continue;
    Zeile_Spektrum(c, s, f, a, row);
    Ya = YA[row];
  }

  // The DFT line spacing, in the last panel drawn.
  kasten(c, f, XS0, Ya - 18, 705, Ya);
  schrift(c, f, 15);
  c.TextOut(557, Ya - 16, "Linienabstand = " + fest(s.fs / (s.DFT_laenge() * reell(1000)), 6, 3) + " kHz");
}

// The drawing of a redraw, in the given colours, over data sets already
// computed for `s`.
void neu_zeichnen(Canvas& c, const Einstellungen& s, const Farbschema& f, Arbeitsdaten& a) {
  Bild_loeschen(c, f);

  Zeile0_Zeit(c, f, a);
  if (s.U1_an) Zeile_Zeit(c, s, f, a, 1);
  if (s.U2_an) Zeile_Zeit(c, s, f, a, 2);
  if (s.U3_an) Zeile_Zeit(c, s, f, a, 3);

  Spektrum_Spalte(c, s, f, a);
  // The state the redraw leaves, the same after every redraw.
  stift(c, f.Text);
  c.brush = Brush{f.fenster, BrushStil::Clear};
  schrift(c, f, 15);
}

}  // namespace

void Bild_loeschen(Canvas& c, const Farbschema& f) {
  const Zeichenstand stand(c);
  stift(c, f.fenster);
  c.brush = Brush{f.fenster, BrushStil::Solid};
  // The client area as the picture was designed, 1024 x 768; the canvas clips.
  c.Rectangle(0, 0, 1023, 768);
}

void Punkt_zeichnen(Canvas& c, Farbe rand, int x, int y) {
  const Zeichenstand stand(c);
  c.pen = Pen{rand, PenStil::Solid, 1};
  c.brush.style = BrushStil::Clear;
  c.Rectangle(x - 1, y - 1, x + 2, y + 2);
}

int Betrag_y(const Datensaetze& d, bool Linear, int Ya, int k, int r) {
  const Spektrum& feld = geometrie::Betraege(d, r);
  const reell b = geometrie::Maximum(d, r);
  // Never met with valid settings; keeps a bad maximum from dividing by zero.
  // Finite first: an ordered comparison with NaN raises the invalid flag.
  if (!isfinite(b) || b <= 0.0L) return Ya;
#ifdef WELLENBILD_REELL_ERWEITERT
  // The browser: in double where the bound leaves the row sure.
  if (int h = 0; Betragshoehe_sicher(feld[k], b, Linear, h)) return Ya - h;
#endif
  return Ya - static_cast<int>(nint(Betragshoehe(feld[k], b, Linear)));
}

void Bild_zeichnen(Canvas& c, const Einstellungen& s, Arbeitsdaten& a) {
  Signale_berechnen(s, a.Text_u, a.d);
  a.berechnet = s;
  Bild_neu_zeichnen(c, s, a);
}

void Bild_zeichnen_sparsam(Canvas& c, const Einstellungen& s, Arbeitsdaten& a) {
  if (!a.berechnet || !Gleiche_Rechnung(s, *a.berechnet)) {
    Signale_berechnen(s, a.Text_u, a.d, a.berechnet && Gleiches_Integral(s, *a.berechnet));
    a.berechnet = s;
  }
  Bild_neu_zeichnen(c, s, a);
}

void Bild_zeichnen_in(Canvas& c, const Einstellungen& s, const Farbschema& f, Arbeitsdaten& a) {
  Signale_berechnen(s, a.Text_u, a.d);
  a.berechnet = s;
  neu_zeichnen(c, s, f, a);
}

void Bild_neu_zeichnen(Canvas& c, const Einstellungen& s, Arbeitsdaten& a) {
  neu_zeichnen(c, s, Schema(s), a);
}

}  // namespace wb
