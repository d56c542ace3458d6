// The computation run: sampled, windowed and periodic data sets and the four
// magnitude spectra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "alle_einstellungen.h"
#include "signal/datensaetze.h"
#include "signal/fenster.h"
#include "signal/signale.h"
#include "signal/zeitfunktion.h"
#include "wahl.h"

namespace wb {
namespace {

// nr: u_nr, 0 the first signal; rgf: the frequency axis as the group's item,
// 0 "variabel", 1 "fest".
Einstellungen vorgaben(int nr, int khz, int N, int rgf) {
  return wb_test::Wahl(nr + 1, khz, N, 0, true, rgf == 1);
}

// The settings the computation reads, each once: the scale, the rows and the
// colours held.
const std::initializer_list<wb_test::Festwert> NUR_RECHNUNG = {
    {"rows", "0"}, {"scale", "linear"}, {"scheme", "white"}};

struct Lauf {
  std::unique_ptr<Datensaetze> d = std::make_unique<Datensaetze>();
  std::string text;
  const Datensaetze& operator()(const Einstellungen& v) {
    Signale_berechnen(v, text, *d);
    return *d;
  }
};

// Signal 11 is positive at every t >= 0, so the filled range of each display
// array shows as its non-zero entries.
void nicht_null_bereich(const Zeitfeld& f, int& von, int& bis) {
  von = 1000;
  bis = -1000;
  for (int k = Zeitfeld::lo; k <= Zeitfeld::hi; ++k) {
    if (f[k] != 0.0L) {
      von = std::min(von, k);
      bis = std::max(bis, k);
    }
  }
}

TEST(Signale_berechnen, RasterJeAbtastrate) {
  const struct {
    int khz, P, K2, K1;
    long double fs_FT_variabel;
  } tabelle[] = {
      {1000, 2, 200, -25, 20480000.0L}, {500, 4, 100, -12, 10240000.0L}, {400, 5, 80, -10, 8192000.0L},
      {250, 8, 50, -6, 5120000.0L},     {200, 10, 40, -5, 4096000.0L},   {100, 20, 20, -2, 2048000.0L},
      {50, 40, 10, -1, 1024000.0L},
  };
  Lauf lauf;
  for (const auto& z : tabelle) {
    for (int rgf : {0, 1}) {
      const Datensaetze& d = lauf(vorgaben(11, z.khz, 8, rgf));
      SCOPED_TRACE(::testing::Message() << z.khz << " kHz, RGf " << rgf);
      EXPECT_EQ(d.fs_FT, rgf == 0 ? z.fs_FT_variabel : 20480000.0L);
      // u1 is every P-th display sample, n = 0..400/P.
      for (int n = 0; n <= 400 / z.P; ++n) ASSERT_EQ(d.u1_t[n], d.u_t[n * z.P]) << n;
      int von, bis;
      nicht_null_bereich(d.u1_t, von, bis);
      EXPECT_EQ(von, 0);
      EXPECT_EQ(bis, 400 / z.P);
      nicht_null_bereich(d.u2_t, von, bis);
      EXPECT_EQ(von, 0);
      EXPECT_EQ(bis, 7);
      nicht_null_bereich(d.u3_t, von, bis);
      EXPECT_EQ(von, z.K1);  // ties to even: -12.5 -> -12, -2.5 -> -2
      EXPECT_EQ(bis, z.K2);
    }
  }
}

TEST(Signale_berechnen, RechteckimpulsAchtAbtastwerte) {
  Lauf lauf;
  const Datensaetze& d = lauf(vorgaben(0, 1000, 8, 0));
  EXPECT_NEAR(static_cast<double>(d.U2_re[1]), 7.2, 1e-17);
  EXPECT_NEAR(static_cast<double>(d.U3_re[1]), 7.2, 1e-17);
  EXPECT_EQ(d.U3max, d.U3_re[1]);
  for (int k = 2; k <= 8; ++k) EXPECT_LE(d.U3_re[k], 1e-18L) << k;
  for (int k = 9; k <= 4096; ++k) ASSERT_EQ(d.U3_re[k], 0.0L) << k;
}

// Signal 0 is 0.9 up to and including 50 µs. The first line of each spectrum
// is 0.9 times the number of samples i/r <= 50 µs, which only comes out right
// if sample times are exact quotients and the end sample counts.
TEST(Signale_berechnen, GleichanteilZaehltDieAbtastwerteDesImpulses) {
  const struct {
    int khz;
    int im_impuls_fs;      // floor(50 µs * fs) + 1
    int im_impuls_ft_var;  // the same at fs_FT = fs * 512 / 25
  } tabelle[] = {{1000, 51, 1025}, {500, 26, 513}, {400, 21, 410}, {250, 13, 257},
                 {200, 11, 205},   {100, 6, 103},  {50, 3, 52}};
  const int N = 16;
  Lauf lauf;
  for (const auto& z : tabelle) {
    for (int rgf : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << z.khz << " kHz, RGf " << rgf);
      const Datensaetze& d = lauf(vorgaben(0, z.khz, N, rgf));
      const long double ft = 0.9L * (rgf == 0 ? z.im_impuls_ft_var : 1025);
      const long double u1 = 0.9L * z.im_impuls_fs;
      const long double u2 = 0.9L * std::min(N, z.im_impuls_fs);
      const long double rel = 1e-16L;
      EXPECT_NEAR(static_cast<double>(d.U_re[1]), static_cast<double>(ft), static_cast<double>(ft * rel));
      EXPECT_NEAR(static_cast<double>(d.U1_re[1]), static_cast<double>(u1), static_cast<double>(u1 * rel));
      EXPECT_NEAR(static_cast<double>(d.U2_re[1]), static_cast<double>(u2), static_cast<double>(u2 * rel));
      EXPECT_NEAR(static_cast<double>(d.U3_re[1]), static_cast<double>(u2), static_cast<double>(u2 * rel));
      // A non-negative signal has its largest magnitude at frequency 0.
      EXPECT_EQ(d.Umax, d.U_re[1]);
      EXPECT_EQ(d.U1max, d.U1_re[1]);
      EXPECT_EQ(d.U2max, d.U2_re[1]);
      EXPECT_EQ(d.U3max, d.U3_re[1]);
    }
  }
}

TEST(Signale_berechnen, PeriodischeFortsetzungAchtWerte) {
  Lauf lauf;
  const Datensaetze& d = lauf(vorgaben(11, 1000, 8, 0));
  for (int n = -50; n <= 400; ++n) {
    const long double erwartet = (n >= -25 && n <= 200) ? d.u2_t[((n % 8) + 8) % 8] : 0.0L;
    ASSERT_EQ(d.u3_t[n], erwartet) << n;
  }
  for (int n = -50; n <= 400; ++n) {
    ASSERT_EQ(d.u2_t[n], (n >= 0 && n <= 7) ? d.u1_t[n] : 0.0L) << n;
  }
}

TEST(Signale_berechnen, FensterLaengerAlsDieAchse) {
  // 50 kHz: K2 = 10, so the display holds u1[0..10] of a window of 128; the
  // sample left of t = 0 is the window's last, u(127 Ts) = 0.95 e^(-63.5).
  Lauf lauf;
  const Datensaetze& d = lauf(vorgaben(11, 50, 128, 0));
  for (int n = -50; n <= 400; ++n) {
    const long double erwartet = (n >= 0 && n <= 10) ? d.u1_t[n] : 0.0L;
    ASSERT_EQ(d.u2_t[n], erwartet) << n;
    if (n != -1) {
      ASSERT_EQ(d.u3_t[n], erwartet) << n;
    }
  }
  EXPECT_NE(d.u1_t[10], 0.0L);
  EXPECT_NEAR(static_cast<double>(d.u3_t[-1] / 2.512025272956651627203e-28L), 1.0, 1e-15);
}

// Left of t = 0 the periodic signal repeats the end of the window. Where the
// window is longer than the axis (N - 1 > K2) that end lies beyond what the
// display array holds and must be the window's own sample u(j Ts), j = n + N:
// the samples that the line spectrum transforms. Values of the catalogue
// formula to 22 digits (signal 6: Tau = 30 Ts).
TEST(Signale_berechnen, FortsetzungNachLinksMitDenAbtastwertenDesFensters) {
  const struct {
    int nr, khz, N, n;
    long double u;         // u((n + N) Ts)
    bool aus_der_anzeige;  // n + N <= K2: the display array's own entry
  } faelle[] = {
      // N - 1 > K2: the window's samples, evaluated.
      {6, 100, 32, -1, 0.3384039010960334619604L, false},      // K2 = 20
      {6, 100, 32, -2, 0.0L, false},                           // u(30 Ts) = e^-1 sin(12 pi)
      {6, 50, 32, -1, 0.2091451128029064735211L, false},       // K2 = 10
      {6, 500, 128, -1, 0.006987337626530726120517L, false},   // K2 = 100
      {6, 500, 128, -12, -0.01612531141728783081108L, false},  // K1 = -12: j = 116
      {6, 250, 64, -1, 0.03045367532484520721387L, false},     // K2 = 50
      {6, 250, 64, -6, -0.1114664343688444369281L, false},     // K1 = -6: j = 58
      {6, 200, 64, -1, 0.1164629840522283943711L, false},
      {6, 400, 128, -1, 0.01173395282524683911544L, false},
      {6, 50, 128, -1, -0.01379408884355138238398L, false},
      {5, 100, 128, -1, 9.558040906162617358353e-15L, false},
      // N - 1 < K2: unchanged, the display array's entries.
      {6, 400, 64, -1, 0.09906933152711881887969L, true},  // j = 63 <= 80
      {6, 100, 16, -2, -0.59639716084650725351L, true},    // j = 14 <= 20
      {6, 50, 8, -1, -0.7531317322507394866035L, true},    // j = 7 <= 10
      // N - 1 == K2 (no length of the list, the boundary itself): the last
      // display entry, 0.95 e^-5 at 200 us.
      {11, 50, 11, -1, 0.006401049649131193741804L, true},
      {11, 100, 21, -1, 0.006401049649131193741804L, true},
  };
  Lauf lauf;
  for (const auto& f : faelle) {
    SCOPED_TRACE(::testing::Message()
                 << "signal " << f.nr << ", " << f.khz << " kHz, N " << f.N << ", n " << f.n);
    const Datensaetze& d = lauf(vorgaben(f.nr, f.khz, f.N, 0));
    const long double u = d.u3_t[f.n];
    if (f.u == 0.0L) {
      EXPECT_NEAR(static_cast<double>(u), 0.0, 1e-18);
    } else {
      EXPECT_NEAR(static_cast<double>(u / f.u), 1.0, 1e-15);
    }
    if (f.aus_der_anzeige) {
      EXPECT_EQ(u, d.u2_t[f.n + f.N]);
    }
  }
}

// For every setting, u3 is the window repeated: every entry from K1 to K2
// equals window sample (n mod N), taken from u2_t where the display holds it
// and otherwise evaluated like the samples of the line spectrum.
TEST(Signale_berechnen, FortsetzungWiederholtDasFensterInAllenEinstellungen) {
  Lauf lauf;
  int ausgewertet = 0;
  bool abbruch = false;
  wb_test::Alle_einstellungen({{"axis", "variabel"}, {"rows", "0"}, {"scale", "linear"}, {"scheme", "white"}},
                              [&](const Einstellungen& v) {
                                if (abbruch) return;
                                const int N = v.N;
                                const Datensaetze& d = lauf(v);
                                const int K1 = static_cast<int>(std::lrint(t_min / v.Ts()));
                                const int K2 = static_cast<int>(std::lrint(t_max / v.Ts()));
                                const Signalparameter p = Signal_parameter(v);
                                for (int n = K1; n <= K2; ++n) {
                                  const int j = ((n % N) + N) % N;
                                  long double fenster;
                                  if (j <= K2) {
                                    fenster = d.u2_t[j];
                                  } else {
                                    fenster = Zeitfunktion(v.u_nr, static_cast<long double>(j) / v.fs, p);
                                    ++ausgewertet;
                                  }
                                  if (d.u3_t[n] != fenster) {
                                    ADD_FAILURE() << Fragment(v) << ", n " << n;
                                    abbruch = true;
                                    return;
                                  }
                                }
                              });
  // 13 pairs of rate and length have N - 1 > K2; each evaluates the entries
  // from max(K1, K2 - N + 1) to -1: 12 (500 kHz), 10 (400), 2 x 6 (250),
  // 2 x 5 (200), 3 x 2 (100) and 4 x 1 (50), 54 per signal.
  EXPECT_EQ(ausgewertet, SIGNALE_ANZAHL * 54);
}

TEST(Signale_berechnen, AchsenartBei1000kHzOhneWirkung) {
  Lauf variabel, fest;
  const Datensaetze& a = variabel(vorgaben(5, 1000, 32, 0));
  const Datensaetze& b = fest(vorgaben(5, 1000, 32, 1));
  EXPECT_EQ(a.fs_FT, b.fs_FT);
  EXPECT_EQ(a.Umax, b.Umax);
  for (int k = 1; k <= 4096; ++k) ASSERT_EQ(a.U_re[k], b.U_re[k]) << k;
}

// First difference between two runs' results, or "" when they agree bit for bit.
std::string unterschied(const Datensaetze& a, const Datensaetze& b) {
  std::ostringstream o;
  auto zeit = [&](const char* name, const Zeitfeld& x, const Zeitfeld& y) {
    for (int k = Zeitfeld::lo; k <= Zeitfeld::hi && o.tellp() == 0; ++k) {
      if (x[k] != y[k]) o << name << "[" << k << "]";
    }
  };
  auto spek = [&](const char* name, const Spektrum& x, const Spektrum& y) {
    for (int k = Spektrum::lo; k <= Spektrum::hi && o.tellp() == 0; ++k) {
      if (x[k] != y[k]) o << name << "[" << k << "]";
    }
  };
  zeit("u_t", a.u_t, b.u_t);
  zeit("u1_t", a.u1_t, b.u1_t);
  zeit("u2_t", a.u2_t, b.u2_t);
  zeit("u3_t", a.u3_t, b.u3_t);
  spek("U_re", a.U_re, b.U_re);
  spek("U_im", a.U_im, b.U_im);
  spek("U1_re", a.U1_re, b.U1_re);
  spek("U1_im", a.U1_im, b.U1_im);
  spek("U2_re", a.U2_re, b.U2_re);
  spek("U2_im", a.U2_im, b.U2_im);
  spek("U3_re", a.U3_re, b.U3_re);
  spek("U3_im", a.U3_im, b.U3_im);
  if (o.tellp() == 0 &&
      (a.Umax != b.Umax || a.U1max != b.U1max || a.U2max != b.U2max || a.U3max != b.U3max)) {
    o << "maxima";
  }
  if (o.tellp() == 0 && a.fs_FT != b.fs_FT) o << "fs_FT";
  return o.str();
}

TEST(Signale_berechnen, ErgebnisHaengtNichtVomVorigenLaufAb) {
  // Both directions: a long window and a slow rate leave entries that a short
  // window or a fast rate does not overwrite, and the other way round.
  const Einstellungen a = vorgaben(5, 50, 128, 1);
  const Einstellungen b = vorgaben(0, 1000, 8, 0);
  for (const auto& [zuerst, dann] : {std::pair{a, b}, std::pair{b, a}}) {
    Lauf benutzt, frisch;
    benutzt(zuerst);
    benutzt(dann);
    frisch(dann);
    EXPECT_EQ(unterschied(*benutzt.d, *frisch.d), "") << "signal " << int{dann.u_nr};
    EXPECT_EQ(benutzt.text, frisch.text);
  }
}

// Every setting: four finite positive maxima, each the largest entry of its
// filled range, zeros outside it and in every imaginary part. In the sanitizer
// build the accessors abort on any index outside the arrays.
TEST(Signale_berechnen, AlleEinstellungen) {
  Lauf lauf;
  wb_test::Alle_einstellungen(NUR_RECHNUNG, [&](const Einstellungen& v) {
    if (HasFatalFailure()) return;  // the first failure ends the sweep
    const int N = v.N;
    const Datensaetze& d = lauf(v);
    SCOPED_TRACE(Fragment(v));
    const struct {
      const Spektrum& re;
      const Spektrum& im;
      long double max;
      int bis;
    } spektren[] = {{d.U_re, d.U_im, d.Umax, 4096},
                    {d.U1_re, d.U1_im, d.U1max, 512},
                    {d.U2_re, d.U2_im, d.U2max, 512},
                    {d.U3_re, d.U3_im, d.U3max, N}};
    for (const auto& s : spektren) {
      ASSERT_TRUE(std::isfinite(s.max));
      ASSERT_GT(s.max, 0.0L);
      long double groesster = 0.0L;
      for (int k = 1; k <= 4096; ++k) {
        ASSERT_EQ(s.im[k], 0.0L) << k;
        if (k > s.bis) {
          ASSERT_EQ(s.re[k], 0.0L) << k;
        }
        groesster = std::max(groesster, s.re[k]);
      }
      ASSERT_EQ(s.max, groesster);
    }
  });
}

// The windows in their periodic form, w(n/N), against the closed forms with
// 22 digits; n = N - 1 tells the periodic form from the symmetric one (which
// would end in w = 0, or 0.08).
TEST(Fenster, GeschlosseneFormenAnEinigenStellen) {
  const struct {
    Fensterform form;
    long double w[5];  // at n = 0, 5, 16, 32, 63 of N = 64
  } faelle[] = {
      {Fensterform::Rechteck, {1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
      {Fensterform::Hann, {0.0L, 0.05903936782582248514362L, 0.5L, 1.0L, 0.002407636663901556877582L}},
      {Fensterform::Hamming, {0.08L, 0.1343162183997566863321L, 0.54L, 1.0L, 0.08221502573078943232738L}},
      {Fensterform::Blackman, {0.0L, 0.02348498646739066312305L, 0.34L, 1.0L, 0.0008704590961599928076761L}},
  };
  const int n[5] = {0, 5, 16, 32, 63};
  for (const auto& f : faelle)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(static_cast<double>(Fensterwert(f.form, n[i], 64) - f.w[i]), 0.0, 1e-18)
          << static_cast<int>(f.form) << " n = " << n[i];
}

// A tone on bin 8 of 64 samples: under Hann its DFT has exactly three lines,
// 1/2, 1, 1/2 (the periodic form's own property), under Blackman five; the
// rectangle one.
TEST(Fenster, EinTonAufEinerLinieGibtDreiLinienUnterHann) {
  const struct {
    Fensterform form;
    std::vector<std::pair<int, long double>> linien;  // bin offset from the tone, share of the maximum
  } faelle[] = {
      {Fensterform::Rechteck, {{0, 1.0L}}},
      {Fensterform::Hann, {{-1, 0.5L}, {0, 1.0L}, {1, 0.5L}}},
      {Fensterform::Hamming, {{-1, 0.23L / 0.54L}, {0, 1.0L}, {1, 0.23L / 0.54L}}},
      {Fensterform::Blackman,
       {{-2, 0.04L / 0.42L}, {-1, 0.25L / 0.42L}, {0, 1.0L}, {1, 0.25L / 0.42L}, {2, 0.04L / 0.42L}}},
  };
  for (const auto& f : faelle) {
    Einstellungen v = wb_test::Wahl(18, 1000, 64);
    v.f0_zehntel_Hz = 1250000;  // 125 kHz = 8 fs / 64
    v.fenster = f.form;
    Lauf lauf;
    const Datensaetze& d = lauf(v);
    for (int k = 0; k < 64; ++k) {
      // The tone's mirror at 64 - 8 has lines of its own.
      const int von_ton = std::abs(k - 8) < std::abs(k - 56) ? k - 8 : k - 56;
      long double soll = 0.0L;
      for (const auto& [versatz, anteil] : f.linien)
        if (versatz == von_ton) soll = anteil;
      EXPECT_NEAR(static_cast<double>(d.U3_re[k + 1] / d.U3max - soll), 0.0, 1e-12)
          << static_cast<int>(f.form) << " bin " << k;
    }
  }
}

// The tone under every window, DFT length, window length and rate, at both
// ends of f0: u2 is u1 weighted by the closed form, u3 the block of the N
// weighted samples and M - N zeros repeated with period M, and |U3| the
// M-point DFT of that block (a direct sum at three bins).
TEST(Signale_berechnen, FensterUndDftLaengeInAllenEinstellungen) {
  Lauf lauf;
  long laeufe = 0;
  wb_test::Alle_einstellungen(
      {{"signal", "18"}, {"axis", "variabel"}, {"rows", "0"}, {"scale", "linear"}, {"scheme", "white"}},
      [&](const Einstellungen& v) {
        if (HasFatalFailure()) return;
        ++laeufe;
        SCOPED_TRACE(Fragment(v));
        const Datensaetze& d = lauf(v);
        const int N = v.N, L = v.DFT_laenge();
        const long double pi = 3.14159265358979323846264338327950288L;
        const auto w = [&](int n) -> long double {
          const long double x = 2 * pi * n / N;
          switch (v.fenster) {
            case Fensterform::Rechteck:
              break;
            case Fensterform::Hann:
              return 0.5L - 0.5L * std::cos(x);
            case Fensterform::Hamming:
              return 0.54L - 0.46L * std::cos(x);
            case Fensterform::Blackman:
              return 0.42L - 0.5L * std::cos(x) + 0.08L * std::cos(2 * x);
          }
          return 1.0L;
        };
        const Signalparameter p = Signal_parameter(v);
        const auto probe = [&](int n) {
          return Zeitfunktion(v.u_nr, static_cast<long double>(n) / v.fs, p) * w(n);
        };
        const int K1 = static_cast<int>(std::lrint(t_min / v.Ts()));
        const int K2 = static_cast<int>(std::lrint(t_max / v.Ts()));
        for (int n = 0; n <= K2; ++n)
          ASSERT_NEAR(static_cast<double>(d.u2_t[n]), n < N ? static_cast<double>(d.u1_t[n] * w(n)) : 0.0,
                      1e-15)
              << n;
        for (int n = K1; n <= K2; ++n) {
          const int j = ((n % L) + L) % L;
          ASSERT_NEAR(static_cast<double>(d.u3_t[n]), j < N ? static_cast<double>(probe(j)) : 0.0, 1e-15)
              << n;
        }
        long double groesster = 0.0L;
        for (int k = 1; k <= 4096; ++k) {
          if (k > L) {
            ASSERT_EQ(d.U3_re[k], 0.0L) << k;
          }
          groesster = std::max(groesster, d.U3_re[k]);
        }
        ASSERT_EQ(d.U3max, groesster);
        for (int k : {0, 1, L / 2 - 1}) {
          long double re = 0.0L, im = 0.0L;
          for (int n = 0; n < N; ++n) {
            const long double phi = 2 * pi * static_cast<long double>(k) * n / L;
            re += probe(n) * std::cos(phi);
            im -= probe(n) * std::sin(phi);
          }
          ASSERT_NEAR(static_cast<double>(d.U3_re[k + 1]), static_cast<double>(std::hypot(re, im)),
                      1e-12 * static_cast<double>(d.U3max))
              << "bin " << k;
        }
      },
      {"window", "dft", "ton"});
  EXPECT_EQ(laeufe, 7L * 5 * 4 * 11 * 2);
}

// What the computation reads: a sparing redraw computes anew exactly when the
// data sets would change.
TEST(Signale_berechnen, GleicheRechnungKenntFensterDftLaengeUndTon) {
  const auto mit = [](const char* fragment) {
    Einstellungen s;
    EXPECT_TRUE(Fragment_lesen(fragment, s).empty()) << fragment;
    return s;
  };
  const struct {
    const char* a;
    const char* b;
    bool rechnung, integral;
  } faelle[] = {
      {"signal=18", "signal=18&window=hann", false, true},
      {"signal=18&n=64", "signal=18&n=64&dft=512", false, true},
      {"signal=18&n=64", "signal=18&n=64&dft=64", true, true},  // a length up to N is N
      {"signal=18&n=64", "signal=18&n=64&dft=32", true, true},
      {"signal=18&dft=512&n=64", "signal=18&dft=512&n=128", false, true},
      {"signal=18", "signal=18&ton=164.0625", false, false},
      {"signal=1", "signal=1&ton=164.0625", true, true},  // f0 is only the tone's
      {"signal=18&scale=db&window=blackman", "signal=18&window=blackman&rows=3", true, true},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Gleiche_Rechnung(mit(f.a), mit(f.b)), f.rechnung) << f.a << " / " << f.b;
    EXPECT_EQ(Gleiches_Integral(mit(f.a), mit(f.b)), f.integral) << f.a << " / " << f.b;
  }
}

}  // namespace
}  // namespace wb
