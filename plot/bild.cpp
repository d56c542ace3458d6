#include "plot/bild.h"

#include <cmath>
#include <string>

#include "signal/signale.h"
#include "signal/zahlformat.h"

namespace wb {

namespace {

// Time column: left edge, width, x of t = 0, half height (1 V = 75 px).
constexpr int X0 = 4;
constexpr int W = 460;
constexpr int XT0 = X0 + 50;
constexpr int H = 75;
constexpr int YC[4] = {80, 252, 430, 607};

// Spectrum column: x of f = 0, height parameter, full-scale factor.
constexpr int XF0 = 785;
constexpr int HS = 160;
constexpr reell VOLL = 0.75L;
constexpr int BASIS[4] = {165, 329, 499, 667};
constexpr int YA[4] = {150, 319, 490, 653};

void linie(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// Frame, transform name, double arrow and both axes of a time panel.
void Skelett(Canvas& c, int row) {
  const int yc = YC[row];
  c.Rectangle(X0, yc - H, X0 + W + 1, yc + H + 1);
  c.font.height = 20;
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

// The labels under rows 0 to 2: time marks, description line, tick at 200 us.
void Zeitbeschriftung(Canvas& c, int yc, std::string_view text) {
  c.TextOut(X0 - 4, yc + H + 2, "-25 us");
  c.TextOut(XT0 - 2, yc + H + 2, "0");
  c.TextOut(XT0 + 45, yc + H + 2, text);
  linie(c, XT0 + 400, yc + H - 3, XT0 + 400, yc + H + 3);
  c.TextOut(XT0 + W - 90, yc + H + 2, "t max = 200 us");
}

void Zeitraster(Canvas& c, const Einstellungen& s, int yc) {
  c.pen.style = PenStil::Dotted;
  c.pen.color = s.Farbe_Raster;
  for (int k = 1; k <= 4; ++k) linie(c, XT0 + 100 * k, yc + H, XT0 + 100 * k, yc - H);
  c.pen.style = PenStil::Solid;
}

void Zeile0_Zeit(Canvas& c, const Einstellungen& s, const Arbeitsdaten& a) {
  const int yc = YC[0];
  Skelett(c, 0);
  c.font.height = 15;
  c.TextOut(XT0 - 32, yc - H + 4, "u ( t )");
  Zeitbeschriftung(c, yc, a.Text_u);
  c.font.height = 20;
  Zeitraster(c, s, yc);

  c.pen.color = s.Farbe_Kurve;
  c.pen.width = 2;
  c.MoveTo(X0, yc);
  for (int i = -50; i <= 400; ++i) c.LineTo(XT0 + i, yc - static_cast<int>(nint(H * a.d.u_t[i])));
  c.pen.color = s.Farbe_Text;
  c.pen.width = 1;
}

// Rows 1 to 3 of the time column: stems with markers of u1, u2 or u3.
void Zeile_Zeit(Canvas& c, const Einstellungen& s, const Arbeitsdaten& a, Farbe fenster, int row) {
  const int yc = YC[row];
  const reell Ts = s.Ts;
  const int N = s.N;
  Skelett(c, row);

  c.font.height = 15;
  static constexpr const char* NAME[4] = {"", "u 1 ( t )", "u 2 ( t )", "u 3 ( t )"};
  c.TextOut(XT0 - 42, yc - H + 4, NAME[row]);
  if (row == 1) {
    const std::string text = "Abtastung mit  f s = " + fest(s.fs / 1000, 5, 0) +
                             " kHz  ,   T = T s = 1 / f s = " + fest(Ts * 1000000, 3, 0) + " us";
    Zeitbeschriftung(c, yc, text);
  } else if (row == 2) {
    const std::string text = "Rechteck- Fenster mit der Breite  N = " + ganz(N, 3) + "   [ " +
                             fest(N * Ts * 1000000, 4, 0) + " us ]";
    Zeitbeschriftung(c, yc, text);
  }

  c.font.height = 20;
  const reell schritt = Ts / dt;  // pixels per sample, unrounded
  if (row == 2) {
    const int x = XT0 + static_cast<int>(nint(schritt * N));
    if (x >= X0 && x <= X0 + W) {
      c.pen.style = PenStil::DashDot;
      c.pen.color = s.Farbe_Text;
      c.pen.width = 1;
      linie(c, x, yc + H + 2, x, yc - H);
    }
  } else if (row == 3) {
    c.pen.style = PenStil::DashDot;
    c.pen.color = s.Farbe_Text;
    c.pen.width = 1;
    for (int m = -10; m <= 50; ++m) {
      const int x = XT0 + static_cast<int>(nint(schritt * N * m));
      if (x >= X0 && x <= X0 + W) linie(c, x, yc + H, x, yc - H);
    }
  }
  Zeitraster(c, s, yc);

  const Zeitfeld& u = row == 1 ? a.d.u1_t : row == 2 ? a.d.u2_t : a.d.u3_t;
  const int P = static_cast<int>(nint(Ts / dt));
  const int K1 = static_cast<int>(nint(t_min / Ts));
  const int K2 = static_cast<int>(nint(t_max / Ts));
  c.pen.color = s.Farbe_Kurve;
  c.pen.width = 1;
  for (int k = K1; k <= K2; ++k) {
    const int x = XT0 + k * P;
    const int y = yc - static_cast<int>(nint(H * u[k]));
    linie(c, x, yc, x, y);
    Punkt_zeichnen(c, s, x, y);
  }
  c.pen.color = s.Farbe_Text;
  c.pen.width = 1;

  if (row == 3) {
    c.font.height = 15;
    c.brush.style = BrushStil::Solid;
    c.brush.color = fenster;
    c.Rectangle(X0 + W - 130, yc + H - 18, X0 + W, yc + H);
    c.brush.style = BrushStil::Clear;
    c.TextOut(X0 + W - 128, yc + H - 16, "Periodendauer = " + fest(Ts * 1000000 * N, 5, 0) + " us");
  }
}

// Frequency axis, labels, magnitude axis and grid of one spectrum panel.
void Spektrum_Raster(Canvas& c, const Einstellungen& s, int rgf, int Ya, std::string_view label, int lx) {
  linie(c, 555, Ya, 1015, Ya);
  linie(c, 1015, Ya, 1010, Ya - 5);
  linie(c, 1015, Ya, 1010, Ya + 5);

  c.font.height = 15;
  c.TextOut(782, Ya + 4, "0");
  if (rgf == 0) {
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

  c.pen.style = PenStil::Dotted;
  c.pen.color = s.Farbe_Raster;
  c.pen.width = 1;
  linie(c, 560, Ya - 120, 1010, Ya - 120);
  for (int k : {-2, -1, 1, 2}) linie(c, XF0 + 100 * k, Ya + 3, XF0 + 100 * k, Ya - 120);
  if (!s.Linear) {
    for (int i = 1; i <= 4; ++i) {
      const int y = Ya - static_cast<int>(nint(HS * VOLL * i / 4));
      linie(c, 560, y, 1010, y);
    }
  }
}

// Offset in pixels of step i of a periodic spectrum whose period has `laenge`
// bins, on the variable or the fixed axis.
int dx(int i, int laenge, int rgf, reell fs) {
  const reell f = reell(i) * 200 / laenge;
  return static_cast<int>(rgf == 0 ? nint(f) : nint(f * fs / 1000000));
}

// The pixel rows of bins 1..bins of row r, each mapped once.
void y_tabelle(Arbeitsdaten& a, bool Linear, int Ya, int bins, int r) {
  for (int k = 1; k <= bins; ++k) a.y_bin[static_cast<std::size_t>(k)] = Betrag_y(a.d, Linear, Ya, k, r);
}

// The steps 0..M, computed again only when their key changed.
const std::array<int, 11521>& dx_tabelle(Arbeitsdaten::Schritte& t, int M, int laenge, int rgf,
                                         reell fs) {
  if (t.laenge == laenge && t.M == M && t.rgf == rgf && t.fs == fs) return t.dx;
  for (int i = 0; i <= M; ++i) t.dx[static_cast<std::size_t>(i)] = dx(i, laenge, rgf, fs);
  t.laenge = laenge;
  t.M = M;
  t.rgf = rgf;
  t.fs = fs;
  return t.dx;
}

void Zeile_Spektrum(Canvas& c, const Einstellungen& s, Arbeitsdaten& a, int rgf, int row) {
  const int Ya = YA[row];
  c.Rectangle(555, BASIS[row] - HS, 1016, BASIS[row] + 10);
  static constexpr const char* LABEL[4] = {"", "| U 1 ( f ) | / U max", "| U 2 ( f ) | / U max",
                                           "| U 3 ( f ) | / U max"};
  Spektrum_Raster(c, s, rgf, Ya, LABEL[row], 690);

  const auto y = [&a](int bin) { return a.y_bin[static_cast<std::size_t>(bin)]; };
  const std::array<int, 11521>* schritte = nullptr;
  const auto versatz = [&schritte](int i) { return (*schritte)[static_cast<std::size_t>(i)]; };
  if (row < 3) {
    const int M = rgf == 0 ? 576 : static_cast<int>(nint(reell(576000000) / s.fs));
    y_tabelle(a, s.Linear, Ya, 512, row);
    schritte = &dx_tabelle(a.schritte[0], M, 512, rgf, s.fs);
    c.pen.style = PenStil::Solid;
    c.pen.width = 2;
    c.pen.color = s.Farbe_Kurve;
    for (int seite : {1, -1}) {
      c.MoveTo(XF0, y(1));
      for (int i = 0; i <= M; ++i) c.LineTo(XF0 + seite * versatz(i), y((i % 512) + 1));
    }
  } else {
    const int N = s.N;
    const int M = static_cast<int>(rgf == 0 ? nint(reell(1.125L) * N) : nint(reell(1.125L) * N * 1000000 / s.fs));
    y_tabelle(a, s.Linear, Ya, N, 3);
    schritte = &dx_tabelle(a.schritte[1], M, N, rgf, s.fs);
    c.pen.style = PenStil::Solid;
    c.pen.width = 1;
    c.pen.color = s.Farbe_Kurve;
    for (int seite : {1, -1}) {
      for (int i = 0; i <= M; ++i) {
        const int x = XF0 + seite * versatz(i);
        const int yi = y((i % N) + 1);
        linie(c, x, Ya, x, yi);
        Punkt_zeichnen(c, s, x, yi);
      }
    }
  }
  c.pen.color = s.Farbe_Text;
  c.pen.width = 1;
}

void Spektrum_Spalte(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a) {
  c.pen.color = s.Farbe_Text;
  c.brush.style = BrushStil::Clear;

  // Row 0: the Fourier-integral spectrum, one bin per pixel, mirrored.
  constexpr int Ya0 = YA[0];
  c.Rectangle(555, 5, 1016, 171);
  Spektrum_Raster(c, s, rgf, Ya0, "| U ( f ) | / U max", 695);
  c.pen.style = PenStil::Solid;
  c.pen.width = 2;
  c.pen.color = s.Farbe_Kurve;
  y_tabelle(a, s.Linear, Ya0, 226, 0);
  for (int seite : {1, -1}) {
    c.MoveTo(XF0, a.y_bin[1]);
    for (int j = 0; j <= 225; ++j) c.LineTo(XF0 + seite * j, a.y_bin[static_cast<std::size_t>(j + 1)]);
  }
  c.pen.color = s.Farbe_Text;
  c.pen.width = 1;

  int Ya = Ya0;
  const bool an[4] = {true, s.U1_an, s.U2_an, s.U3_an};
  for (int row = 1; row <= 3; ++row) {
    if (!an[row]) continue;
    Zeile_Spektrum(c, s, a, rgf, row);
    Ya = YA[row];
  }

  // The DFT line spacing, in the last panel drawn.
  c.pen.color = s.Farbe_Text;
  c.pen.width = 1;
  c.brush.style = BrushStil::Solid;
  c.brush.color = fenster;
  c.Rectangle(555, Ya - 18, 705, Ya);
  c.brush.style = BrushStil::Clear;
  c.TextOut(557, Ya - 16, "Linienabstand = " + fest(s.fs / (s.N * reell(1000)), 6, 3) + " kHz");
}

}  // namespace

void Bild_loeschen(Canvas& c, const Einstellungen& s, Farbe fenster) {
  c.pen.color = fenster;
  c.brush.color = fenster;
  c.brush.style = BrushStil::Solid;
  c.Rectangle(0, 0, 1023, 768);
  c.brush.style = BrushStil::Clear;
  c.pen.color = s.Farbe_Text;
  c.font.color = s.Farbe_Text;
}

void Punkt_zeichnen(Canvas& c, const Einstellungen& s, int x, int y) {
  c.pen.color = s.Farbe_Text;
  c.Rectangle(x - 1, y - 1, x + 2, y + 2);
  c.pen.color = s.Farbe_Kurve;
}

int Betrag_y(const Datensaetze& d, bool Linear, int Ya, int k, int r) {
  const Spektrum& feld = r == 0 ? d.U_re : r == 1 ? d.U1_re : r == 2 ? d.U2_re : d.U3_re;
  const reell b = r == 0 ? d.Umax : r == 1 ? d.U1max : r == 2 ? d.U2max : d.U3max;
  // Never met with valid settings; keeps a bad maximum from dividing by zero.
  // Finite first: an ordered comparison with NaN raises the invalid flag.
  if (!isfinite(b) || b <= 0.0L) return Ya;
  reell c = feld[k];
  reell v;
  if (Linear) {
    v = c / b;
  } else {
    const reell boden = b * 1e-4L;
    if (boden > c) c = boden;
    v = (20 * log10(c / b) + 80) / 80;
  }
  return Ya - static_cast<int>(nint((v * HS) * VOLL));
}

void Bild_zeichnen(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a) {
  const Rechenvorgaben v{s.u_nr, s.fs, s.Ts, s.N, rgf};
  Signale_berechnen(v, a.Text_u, a.d);
  a.berechnet = v;
  Bild_neu_zeichnen(c, s, fenster, rgf, a);
}

void Bild_zeichnen_sparsam(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a) {
  const Rechenvorgaben v{s.u_nr, s.fs, s.Ts, s.N, rgf};
  const Rechenvorgaben& z = a.berechnet;
  if (!(v == z)) {
    const bool nur_N = v.u_nr == z.u_nr && v.fs == z.fs && v.Ts == z.Ts && v.rgf == z.rgf;
    Signale_berechnen(v, a.Text_u, a.d, nur_N);
    a.berechnet = v;
  }
  Bild_neu_zeichnen(c, s, fenster, rgf, a);
}

void Bild_neu_zeichnen(Canvas& c, const Einstellungen& s, Farbe fenster, int rgf, Arbeitsdaten& a) {
  Bild_loeschen(c, s, fenster);
  c.pen.color = s.Farbe_Text;
  c.brush.style = BrushStil::Clear;

  Zeile0_Zeit(c, s, a);
  if (s.U1_an) Zeile_Zeit(c, s, a, fenster, 1);
  if (s.U2_an) Zeile_Zeit(c, s, a, fenster, 2);
  if (s.U3_an) Zeile_Zeit(c, s, a, fenster, 3);

  Spektrum_Spalte(c, s, fenster, rgf, a);
}

}  // namespace wb
