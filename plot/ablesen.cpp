/*
 * Turns a picture point or a key press into a reading: one item of a shown panel, the pixel to
 * mark and its values as text. Ablesen finds the item by position, Ablesung_weiter by counting on
 * from an earlier reading, and Ablesung_taste combines both with the panels' starting points.
 * Every reading found is built by zeit or spektrum from the row and the item number. The data sets
 * in `a` must already match `s`, because they are only read here.
 */
#include "plot/ablesen.h"

#include <cstdlib>

#include "plot/geometrie.h"
#include "signal/zahlformat.h"

namespace wb {

namespace {

using namespace geometrie;

// "−" (U+2212), which screen readers say as minus, for a leading '-'.
std::string mit_minus(std::string t) {
  if (!t.empty() && t[0] == '-') t.replace(0, 1, "\u2212");
  return t;
}

bool gezeigt(const Einstellungen& s, int zeile) { return zeile >= 0 && zeile <= s.Zeilen(); }

int y_zeit(const Arbeitsdaten& a, int zeile, int k) {
  // Picture rows grow downwards, so the scaled value is subtracted: +1 V lies H pixels above the
  // axis. The rounding is that of the drawing, which keeps the mark on the drawn point.
  return YC[zeile] - static_cast<int>(nint(H * Zeitwerte(a.d, zeile)[k]));
}

int x_zeit(const Einstellungen& s, int zeile, int k) {
  // The pixels per sample are rounded before multiplying by k, as when the stems are drawn;
  // rounding the product instead could move the mark off its stem.
  return zeile == 0 ? XT0 + k : XT0 + k * static_cast<int>(nint(s.Ts() / dt));
}

// The pixel offset of spectrum item i from f = 0, signed.
int x_spektrum(const Einstellungen& s, int zeile, int i) {
  // The offset is found for |i| and the sign put back afterwards, so both halves mirror exactly
  // about f = 0.
  const int j = i < 0 ? -i : i;
  const int p = zeile == 0 ? j : dx(j, Periode(s, zeile), s.f_Achse, s.fs);
  return i < 0 ? -p : p;
}

Ablesung zeit(const Einstellungen& s, const Arbeitsdaten& a, int zeile, int k) {
  static constexpr const char* NAME[4] = {"u", "u1", "u2", "u3"};
  Ablesung r;
  r.gefunden = true;
  r.zeile = zeile;
  r.index = k;
  r.x = x_zeit(s, zeile, k);
  r.y = y_zeit(a, zeile, k);
  r.text = "t = " + mit_minus(Dezimal(Zeit_us(s, zeile, k))) + " us  " + NAME[zeile] + " = " +
           mit_minus(fest(Zeitwerte(a.d, zeile)[k], 0, 3)) + " V";
  return r;
}

Ablesung spektrum(const Einstellungen& s, const Arbeitsdaten& a, int zeile, int i) {
  static constexpr const char* NAME[4] = {"|U|", "|U1|", "|U2|", "|U3|"};
  Ablesung r;
  r.gefunden = true;
  r.zeile = zeile;
  r.spektrum = true;
  r.index = i;
  const int bin = Bin(s, zeile, i);
  r.x = XF0 + x_spektrum(s, zeile, i);
  r.y = Betrag_y(a.d, s.Linear, YA[zeile], bin, zeile);
  const reell c = Betraege(a.d, zeile)[bin], b = Maximum(a.d, zeile);
  std::string wert;
  // On the dB scale, half the maximum gives 20·log10(0.5), about −6.0 dB. A zero magnitude or
  // maximum goes to the last branch, which avoids the logarithm of 0 and a division by 0.
  if (s.Linear)
    wert = std::string(" / U max = ") + fest(c / b, 0, 3);
  else if (c > 0.0L && b > 0.0L)
    wert = " = " + mit_minus(fest(20 * log10(c / b), 0, 1)) + " dB";
  else
    wert = " = \u2212\u221e dB";
  r.text = "f = " + mit_minus(Dezimal(Frequenz_kHz(s, zeile, i))) + " kHz  " + NAME[zeile] + wert;
  return r;
}

// Row 3 by pixel column (a DFT longer than the window): the item of signed
// column q is its highest line, or none.
int linie_der_spalte(const Einstellungen& s, const Arbeitsdaten& a, const Spaltenanfaenge& anfang, int q) {
  const int i = Hoechste_linie(a.d, s, anfang, q < 0 ? -q : q);
  return i < 0 ? -1 : i;
}

// Only row 3 can be read by column; rows 1 and 2 always go step by step.
bool spalten(const Einstellungen& s, int zeile) { return zeile == 3 && Linien_je_spalte(s); }

// The signed column nearest to q, in direction `richtung` (both ways for 0),
// for which `belegt` holds; RAND + 1 where none does.
template <class F>
int naechste_spalte(int q, int richtung, F&& belegt) {
  // Distance 0 comes first, so q itself wins if it qualifies; at equal distance the right side
  // wins. The reach is 2·RAND because q may lie at one edge and the only match at the other.
  for (int weite = 0; weite <= 2 * RAND; ++weite) {
    for (int seite : {1, -1}) {
      if (richtung != 0 && seite != richtung) continue;
      const int k = q + seite * weite;
      if (k >= -RAND && k <= RAND && belegt(k)) return k;
    }
  }
  return RAND + 1;
}

Ablesung spalte(const Einstellungen& s, const Arbeitsdaten& a, const Spaltenanfaenge& anfang, int q) {
  const int i = linie_der_spalte(s, a, anfang, q);
  // The column search works on |q|, so the side is carried over to the item as its sign.
  return spektrum(s, a, 3, q < 0 ? -i : i);
}

int grenze(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

Ablesung Ablesen(const Einstellungen& s, const Arbeitsdaten& a, int x, int y) {
  for (int zeile = 0; zeile <= s.Zeilen(); ++zeile) {
    // The time panel: the curve's point or the sample nearest in x.
    if (x >= X0 && x <= X0 + W && y >= YC[zeile] - H && y <= YC[zeile] + H) {
      if (zeile == 0) return zeit(s, a, 0, grenze(x - XT0, Erstes_k(s, 0), Letztes_k(s, 0)));
      const int P = static_cast<int>(nint(s.Ts() / dt));
      const int d = x - XT0;
      // Rounds to the nearest sample on both sides of t = 0. Division truncates towards zero, so
      // half a spacing is added away from zero: with P = 10, d = −7 gives −12 / 10 = −1, while
      // adding 5 would give 0.
      const int k = (d >= 0 ? d + P / 2 : d - P / 2) / P;
      return zeit(s, a, zeile, grenze(k, Erstes_k(s, zeile), Letztes_k(s, zeile)));
    }
    // The spectrum panel: of the items in the nearest column that has any,
    // the one whose point or line top is nearest in y.
    const int unten = BASIS[zeile] + (zeile == 0 ? 6 : 10);
    if (x >= XS0 && x < XS1 && y >= BASIS[zeile] - HS && y < unten) {
      // A point beyond the outermost column counts as that column, which also keeps the column
      // number within the table used below.
      const int q = grenze(x - XF0, -RAND, RAND);
      if (zeile == 0) return spektrum(s, a, 0, q);
      Spaltenanfaenge anfang;
      // Column p holds the items from anfang[p] up to, but not including, anfang[p + 1]; equal
      // entries mean an empty column. With anfang[4] = 7 and anfang[5] = 9, column 4 holds items 7
      // and 8.
      Spalten_berechnen(Periode(s, zeile), Letzter_schritt(s, zeile), s.f_Achse, s.fs, anfang);
      const int k = spalten(s, zeile)
                        ? naechste_spalte(q, 0, [&](int c) { return linie_der_spalte(s, a, anfang, c) >= 0; })
                        : naechste_spalte(q, 0, [&](int c) {
                            const auto p = static_cast<std::size_t>(c < 0 ? -c : c);
                            return anfang[p + 1] > anfang[p];
                          });
      if (k > RAND) return {};
      if (spalten(s, zeile)) return spalte(s, a, anfang, k);
      const int p = k < 0 ? -k : k;
      // An abstand of −1 means that nothing has been compared yet. The strict comparison below
      // keeps the lower item number on a tie.
      int beste = anfang[static_cast<std::size_t>(p)], abstand = -1;
      for (int j = beste; j < anfang[static_cast<std::size_t>(p + 1)]; ++j) {
        const int d = std::abs(Betrag_y(a.d, s.Linear, YA[zeile], Bin(s, zeile, j), zeile) - y);
        if (abstand < 0 || d < abstand) {
          beste = j;
          abstand = d;
        }
      }
      return spektrum(s, a, zeile, k < 0 ? -beste : beste);
    }
  }
  return {};
}

// Sample and step numbers are clamped to the panel's range, while in column mode each step goes to
// the next column with a line. With `schritt` 0 the item is read afresh from the current data,
// which Ablesung_erneuert relies on.
Ablesung Ablesung_weiter(const Einstellungen& s, const Arbeitsdaten& a, const Ablesung& von, int schritt) {
  if (!von.gefunden || !gezeigt(s, von.zeile)) return {};
  const int zeile = von.zeile;
  if (!von.spektrum)
    return zeit(s, a, zeile, grenze(von.index + schritt, Erstes_k(s, zeile), Letztes_k(s, zeile)));
  if (!spalten(s, zeile)) {
    const int M = Letzter_schritt(s, zeile);
    return spektrum(s, a, zeile, grenze(von.index + schritt, -M, M));
  }
  // Column by column, over the columns that show a line.
  Spaltenanfaenge anfang;
  Spalten_berechnen(s, anfang);
  int q = x_spektrum(s, 3, von.index);
  const int richtung = schritt < 0 ? -1 : 1;
  for (int n = schritt < 0 ? -schritt : schritt; n > 0; --n) {
    if (q + richtung < -RAND || q + richtung > RAND) break;
    const int k = naechste_spalte(q + richtung, richtung,
                                  [&](int c) { return linie_der_spalte(s, a, anfang, c) >= 0; });
    // With no further line in this direction q stays on the last column found, so even a huge step
    // count ends here or at the edge check.
    if (k > RAND) break;
    q = k;
  }
  return spalte(s, a, anfang, q);
}

Ablesung Ablesung_erste(const Einstellungen& s, const Arbeitsdaten& a, int zeile, bool spektrum_) {
  if (!gezeigt(s, zeile)) return {};
  if (!spektrum_) return zeit(s, a, zeile, 0);
  if (!spalten(s, zeile)) return spektrum(s, a, zeile, 0);
  Spaltenanfaenge anfang;
  Spalten_berechnen(s, anfang);
  return spalte(s, a, anfang, 0);
}

Ablesung Ablesung_taste(const Einstellungen& s, const Arbeitsdaten& a, const Ablesung& jetzt,
                        Ablesetaste taste, int weit) {
  const Ablesung da = jetzt.gefunden ? jetzt : Ablesung_erste(s, a, 0, false);
  if (!da.gefunden) return {};
  // Panels are numbered in reading order, time before spectrum: row 2's spectrum is 5. Moving by 2
  // changes the row and keeps the kind of panel; moving by 1 goes to the neighbouring panel.
  const int panel = 2 * da.zeile + (da.spektrum ? 1 : 0), panels = 2 * (s.Zeilen() + 1);
  const auto erste = [&](int p) { return Ablesung_erste(s, a, p / 2, p % 2 == 1); };
  // Another row's panel at the same place across: the same time or frequency.
  const auto nach = [&](int p) {
    const Ablesung e = erste(p);
    // The x comes from the current mark, while the y of the target's starting item aims at the
    // right row. If that point hits another panel or none, the starting item itself is used.
    const Ablesung dort = Ablesen(s, a, da.x, e.y);
    return dort.gefunden && dort.zeile == e.zeile && dort.spektrum == e.spektrum ? dort : e;
  };
  // The first key shows where the reading starts; the next ones move it.
  if (!jetzt.gefunden && (taste == Ablesetaste::Links || taste == Ablesetaste::Rechts)) return da;
  switch (taste) {
    case Ablesetaste::Links:
      return Ablesung_weiter(s, a, da, -weit);
    case Ablesetaste::Rechts:
      return Ablesung_weiter(s, a, da, weit);
    case Ablesetaste::Anfang:
      // Relies on Ablesung_weiter stopping at the panel's end, as does the opposite step for Ende.
      return Ablesung_weiter(s, a, da, -1000000);
    case Ablesetaste::Ende:
      return Ablesung_weiter(s, a, da, 1000000);
    case Ablesetaste::Hoch:
      return panel >= 2 ? nach(panel - 2) : da;
    case Ablesetaste::Runter:
      return panel + 2 < panels ? nach(panel + 2) : da;
    case Ablesetaste::PanelZurueck:
      return panel >= 1 ? erste(panel - 1) : da;
    case Ablesetaste::PanelVor:
      return panel + 1 < panels ? erste(panel + 1) : da;
  }
  return da;
}

Ablesung Ablesung_erneuert(const Einstellungen& s, const Arbeitsdaten& a, const Ablesung& alt) {
  if (!alt.gefunden) return {};
  // Where the new settings leave fewer samples or steps, the old index is clamped to the last one
  // remaining.
  if (gezeigt(s, alt.zeile)) return Ablesung_weiter(s, a, alt, 0);
  return Ablesung_erste(s, a, 0, alt.spektrum);
}

}  // namespace wb
