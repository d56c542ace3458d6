#include "plot/geometrie.h"

namespace wb {

namespace geometrie {

void Spalten_berechnen(int laenge, int M, Frequenzachse achse, reell fs, Spaltenanfaenge& anfang) {
  const auto versatz = [&](int i) { return dx(i, laenge, achse, fs); };
  // Steps a pixel, only to guess where a column begins; the offsets decide.
  const double je_pixel = static_cast<double>(laenge) / FS_PIXEL *
                          (achse == Frequenzachse::Variabel ? 1.0 : FS_FEST / static_cast<double>(nint(fs)));
  anfang[0] = 0;
  for (int p = 1; p <= RAND + 1; ++p) {
    const int vorher = anfang[static_cast<std::size_t>(p - 1)];
    int i = static_cast<int>((p - 0.5) * je_pixel);
    if (i < vorher) i = vorher;
    if (i > M + 1) i = M + 1;
    // The first step at p or beyond, or M + 1.
    while (i > vorher && versatz(i - 1) >= p) --i;
    while (i <= M && versatz(i) < p) ++i;
    anfang[static_cast<std::size_t>(p)] = i;
  }
}

int Hoechste_linie(const Datensaetze& d, const Einstellungen& s, const Spaltenanfaenge& anfang, int p) {
  const int von = anfang[static_cast<std::size_t>(p)], bis = anfang[static_cast<std::size_t>(p + 1)];
  if (von >= bis) return -1;
  const int L = s.DFT_laenge();
  // The bins repeat after L steps. Some 400 steps a column on the fixed axis
  // at 50 kHz: the bin runs along and wraps, without a division a step.
  const int n = bis - von > L ? L : bis - von;
  int bin = von % L + 1, beste = 0;
  reell hoechster = d.U3_re[bin];
  for (int j = 1; j < n; ++j) {
    if (++bin > L) bin = 1;
    const reell v = d.U3_re[bin];
    if (v > hoechster) {
      hoechster = v;
      beste = j;
    }
  }
  return von + beste;
}

int Erstes_k(const Einstellungen& s, int zeile) {
  return zeile == 0 ? Zeitfeld::lo : static_cast<int>(nint(t_min / s.Ts()));
}
int Letztes_k(const Einstellungen& s, int zeile) {
  return zeile == 0 ? 400 : static_cast<int>(nint(t_max / s.Ts()));
}

int Letzter_schritt(const Einstellungen& s, int zeile) {
  return zeile == 0 ? RAND : zeile < 3 ? Letzter_schritt_kurve(s) : Letzter_schritt_linien(s);
}

int Periode(const Einstellungen& s, int zeile) { return zeile < 3 ? 512 : s.DFT_laenge(); }

int Bin(const Einstellungen& s, int zeile, int i) {
  const int j = i < 0 ? -i : i;
  return zeile == 0 ? j + 1 : j % Periode(s, zeile) + 1;
}

namespace {
long long khz(const Einstellungen& s) { return nint(s.fs / 1000); }
}  // namespace

Bruch Zeit_us(const Einstellungen& s, int zeile, int k) {
  // dt = 0.5 us; Ts = 1000 / (fs in kHz) us.
  return zeile == 0 ? Bruch{5LL * k, 10} : Bruch{1000LL * k, khz(s)};
}

Bruch Frequenz_kHz(const Einstellungen& s, int zeile, int i) {
  if (zeile > 0) return {i * khz(s), Periode(s, zeile)};
  // Row 0: bin spacing fs_FT / 4096, fs / 200 on the variable axis, 5 kHz on the fixed one.
  return s.f_Achse == Frequenzachse::Variabel ? Bruch{i * khz(s), FS_PIXEL} : Bruch{5LL * i, 1};
}

std::string Dezimal(Bruch b) {
  std::string r;
  unsigned long long z = b.zaehler < 0 ? 0 - static_cast<unsigned long long>(b.zaehler)
                                       : static_cast<unsigned long long>(b.zaehler);
  const auto n = static_cast<unsigned long long>(b.nenner);
  if (b.zaehler < 0) r += '-';
  r += std::to_string(z / n);
  z %= n;
  if (z != 0) r += '.';
  for (int stellen = 0; z != 0 && stellen < 30; ++stellen) {
    z *= 10;
    r += static_cast<char>('0' + z / n);
    z %= n;
  }
  return r;
}

const Zeitfeld& Zeitwerte(const Datensaetze& d, int zeile) {
  return zeile == 0 ? d.u_t : zeile == 1 ? d.u1_t : zeile == 2 ? d.u2_t : d.u3_t;
}
const Spektrum& Betraege(const Datensaetze& d, int zeile) {
  return zeile == 0 ? d.U_re : zeile == 1 ? d.U1_re : zeile == 2 ? d.U2_re : d.U3_re;
}
reell Maximum(const Datensaetze& d, int zeile) {
  return zeile == 0 ? d.Umax : zeile == 1 ? d.U1max : zeile == 2 ? d.U2max : d.U3max;
}

}  // namespace geometrie

}  // namespace wb
