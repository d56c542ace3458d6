#include "plot/daten.h"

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

// Ten significant digits, as %g writes them but always with a point: printf's
// separator is the locale's (a Qt program may run under a German one), so
// only its digits and its exponent are read back.
void zahl(std::string& out, reell wert) {
  const double v = als_double(wert);
  if (v == 0) {
    out += '0';
    return;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9e", v < 0 ? -v : v);
  char ziffern[10];
  int n = 0;
  const char* p = buf;
  for (; *p != 'e' && *p != '\0'; ++p)
    if (*p >= '0' && *p <= '9' && n < 10) ziffern[n++] = *p;
  const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
  while (n > 1 && ziffern[n - 1] == '0') --n;
  if (v < 0) out += '-';
  if (exp10 < -5 || exp10 >= 10) {
    out += ziffern[0];
    if (n > 1) {
      out += '.';
      out.append(ziffern + 1, static_cast<std::size_t>(n - 1));
    }
    out += 'e';
    out += std::to_string(exp10);
  } else if (exp10 < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exp10 - 1), '0');
    out.append(ziffern, static_cast<std::size_t>(n));
  } else {
    // exp10 + 1 digits before the point.
    for (int i = 0; i <= exp10; ++i) out += i < n ? ziffern[i] : '0';
    if (n > exp10 + 1) {
      out += '.';
      out.append(ziffern + exp10 + 1, static_cast<std::size_t>(n - exp10 - 1));
    }
  }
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
