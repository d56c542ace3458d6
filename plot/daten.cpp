#include "plot/daten.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "plot/geometrie.h"

namespace wb {

namespace {

using namespace geometrie;

double als_double(reell v) {
#ifdef WELLENBILD_REELL_ERWEITERT
  return static_cast<double>(v.host());
#else
  return static_cast<double>(v);
#endif
}

// Twelve decimals, trailing zeros left out. The values are volts or parts of
// the row's largest, so that lies far below anything the picture shows and
// far above the last bits, where the desktop's and the browser's arithmetic
// may differ: numerical noise (1e-21 beside a line of 1) is 0 in both, and
// both write the same file. printf's separator is the locale's (a Qt program
// may run under a German one), so only its digits are read back.
void zahl(std::string& out, reell wert) {
  const double v = als_double(wert);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12f", std::fabs(v));  // fabs: -0.0 too, which printf writes "-0"
  std::string ganz, bruch;
  bool nach_komma = false;
  for (const char* p = buf; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9')
      nach_komma = true;
    else
      (nach_komma ? bruch : ganz) += *p;
  }
  while (!bruch.empty() && bruch.back() == '0') bruch.pop_back();
  if (ganz == "0" && bruch.empty()) {
    out += '0';  // never "-0"
    return;
  }
  if (v < 0) out += '-';
  out += ganz;
  if (!bruch.empty()) out += '.' + bruch;
}

void zeile_schreiben(std::string& out, int row, char groesse, Bruch x, reell wert) {
  out += static_cast<char>('0' + row);
  out += ',';
  out += groesse;
  out += ',';
  out += Dezimal(x);
  out += ',';
  zahl(out, wert);
  out += '\n';
}

}  // namespace

std::string Daten_csv(const Einstellungen& s, const Arbeitsdaten& a) {
  std::string out = DATEN_KOPF;
  out += '\n';
  // Some 30 bytes a line; row 3 of a long DFT on the fixed axis at 50 kHz
  // has the most, 184,321 lines.
  std::size_t zeilen = 0;
  for (int row = 0; row <= s.Zeilen(); ++row)
    zeilen +=
        static_cast<std::size_t>(Letztes_k(s, row) - Erstes_k(s, row) + 2 * Letzter_schritt(s, row) + 2);
  out.reserve(zeilen * 32);

  const Datensaetze& d = a.d;
  for (int row = 0; row <= s.Zeilen(); ++row) {
    const Zeitfeld& u = Zeitwerte(d, row);
    for (int k = Erstes_k(s, row); k <= Letztes_k(s, row); ++k)
      zeile_schreiben(out, row, 'u', Zeit_us(s, row, k), u[k]);
    const Spektrum& betrag = Betraege(d, row);
    const reell max = Maximum(d, row);
    const int M = Letzter_schritt(s, row);
    for (int i = -M; i <= M; ++i)
      zeile_schreiben(out, row, 'U', Frequenz_kHz(s, row, i), betrag[Bin(s, row, i)] / max);
  }
  return out;
}

}  // namespace wb
