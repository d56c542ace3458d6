// The test signals of the catalogue, their description lines and the number formatter.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "plot/listen.h"
#include "signal/datensaetze.h"
#include "signal/signale.h"
#include "signal/sinus.h"
#include "signal/zahlformat.h"
#include "signal/zeitfunktion.h"

namespace wb {
namespace {

Signalparameter parameter_bei(std::uint8_t nr, long double fs) {
  Einstellungen s;
  s.u_nr = nr;
  s.fs = fs;
  return Signal_parameter(s);
}

// The one table a new signal adds its row to: u(t) at 10, 30, 45, 60, 80 and
// 150 µs, evaluated with 40 decimal digits from the catalogue formulas
// (signal 6 with Tau = 30 µs, i.e. fs = 1000 kHz), and the description line
// at 1000 kHz. The times reach every piece of every piecewise signal.
struct Werte {
  int nr;
  long double u[6];
  const char* text;
};
constexpr long double kZeiten[6] = {10e-6L, 30e-6L, 45e-6L, 60e-6L, 80e-6L, 150e-6L};
// clang-format off
constexpr Werte kWerte[] = {
    {0, {0.9L, 0.9L, 0.9L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : Rechteckimpuls [ Breite 50 us ]"},
    {1, {0.4L, 0.8L, 0.2L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : Dreieckimpuls [ Breite 50 us ]"},
    {2, {0.3385816727562757621899L, 0.8864183272437242378101L, 0.09358167275627576218988L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : u ( t ) = 0.5 V \u00b7 ( 1 - cos( 2\u00b7pi\u00b7w\u00b7t )"},
    {3, {0.3898951389357737012147L, 0.8939048610642262987853L, 0.1644951389357737012147L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : u ( t ) = 0.54 V - 0.46 V \u00b7 cos( 2\u00b7pi\u00b7w\u00b7t )"},
    {4, {0.1967547403972798841403L, 0.8322452596027201158597L, 0.0394086051152716402395L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : u ( t )= 0.42 V - 0.5 V \u00b7 sin( wt ) + 0.08 V \u00b7 sin( 2wt )"},
    {5, {0.7406835596358279263093L, -0.2776500933774031441656L, -0.1908259324336014932535L,
         0.2122093927911453797905L, -0.07954808360130570050646L, 2.10142953620200913054e-42L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 e^(-t/[ 40\u00b7T ]) \u00b7 sin( 2\u00b7pi\u00b72.00E+004\u00b7t )"},
    {6, {0.6814617720507087412772L, -0.2162341101421702515187L, -0.1311526174769047605544L,
         0.1287115030068307626748L, -0.04084134790714615067065L, 6.020696423855601243068e-43L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 e^(-t/[ 30\u00b7T ]) \u00b7 sin( 2\u00b7pi\u00b72.00E+004\u00b7t )"},
    {7, {0.5760295472408633711129L, 0.9320353859412894390955L, 0.3028366544738208261686L,
         -0.5760295472120618937516L, -0.9320353858946876697996L, 0.0L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 sin( 2\u00b7pi\u00b71.00E+004\u00b7t )"},
    {8, {0.9320353859599301468145L, -0.5760295472293427801682L, -0.5760295472207023369598L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 sin( 2\u00b7pi\u00b72.00E+004\u00b7t )"},
    {9, {0.3385816727562757621899L, 0.7928366544874484756202L, -0.7928366544874484756202L,
         -0.6414183272437242378101L, 0.0L, 0.0L},
     "Zeitfunktion : Zwei entgegengesetzte 1-cos-Impulse"},
    {10, {0.2L, 0.6L, 0.9L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : S\u00e4gezahnimpuls [ Breite 50 us ]"},
    {11, {0.7398607439178346248329L, 0.4487482251039639717811L, 0.3084198439904322433072L,
          0.2119736521410083374866L, 0.1285685190747820572993L, 0.02234185856320865282434L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 e^(-t/[ 40\u00b7T ])"},
    {12, {0.5877852522924731291687L, 0.9510565162951535721164L, 0.3090169943749474241023L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : Positive Sinuskuppe [ Breite 50 us ]"},
    {13, {0.5878824235152969406119L, 0.98L, 0.2939412117576484703059L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : Positive Trapezfunktion [ Breite 3 \u00b7 ( 50 us ) / 3 ]"},
    {14, {0.3136L, 0.9016L, 0.0784L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : Parabelb\u00f6gen [ Breite 4 \u00b7 ( 50 us ) / 4 ]"},
    {15, {0.9238795325112867561282L, -0.3826834323650897717285L, 0.0L, 0.0L, 0.0L, 0.0L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 sin( 2\u00b7pi\u00b73.13E+004\u00b7t )"},
    {16, {0.5555702330196022247428L, -0.9807852804032304491262L, -0.2902846772544623676362L,
          0.9238795325112867561282L, 0.0L, 0.0L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 cos( 2\u00b7pi\u00b71.56E+004\u00b7t )"},
    // The tone at its start value, f0 = 10 kHz.
    {17, {0.5877852522924731291687L, 0.9510565162951535721164L, 0.3090169943749474241023L,
          -0.5877852522924731291687L, -0.9510565162951535721164L, 0.0L},
     "Zeitfunktion : u ( t ) = 1 V \u00b7 sin( 2\u00b7pi\u00b7f0\u00b7t )   [ f0 = 10 kHz ]"},
};
// clang-format on

TEST(Zeitfunktion, JedesSignalDesKatalogsHatSeineZeileImTest) {
  ASSERT_EQ(static_cast<int>(std::size(kWerte)), SIGNALE_ANZAHL);
  for (int i = 0; i < SIGNALE_ANZAHL; ++i) EXPECT_EQ(kWerte[i].nr, i);
}

TEST(Zeitfunktion, KatalogwerteAllerSignale) {
  for (const Werte& w : kWerte) {
    const auto nr = static_cast<std::uint8_t>(w.nr);
    const Signalparameter p = parameter_bei(nr, 1000000.0L);
    for (int j = 0; j < 6; ++j) {
      // A few units of the extended precision (eps 1.1e-19) on arguments up to
      // about 30 rad; a double computation would miss this by far.
      EXPECT_NEAR(static_cast<double>(Zeitfunktion(nr, kZeiten[j], p) - w.u[j]), 0.0, 5e-18)
          << "signal " << w.nr << " at t = " << static_cast<double>(kZeiten[j]);
    }
  }
}

// The tone far past the range where sin_x reduces exactly: f0 = 500 kHz over
// the 10 ms of the slowest spectrum is some 31,000 rad. At t = 161/2^14 s the
// periods f0·t are exact, so the value is the sine of their fraction.
TEST(Zeitfunktion, DerTonBleibtBeiHohemF0UndLangerZeitGenau) {
  const struct {
    std::int32_t zehntel_Hz;
    long double u;
  } faelle[] = {{5000000, 0.8760700941954066070958L}, {1640625, 0.9212904941976344986016L}};
  for (const auto& f : faelle) {
    Einstellungen s;
    s.u_nr = 17;
    s.f0_zehntel_Hz = f.zehntel_Hz;
    EXPECT_NEAR(static_cast<double>(Zeitfunktion(17, 161.0L / 16384, Signal_parameter(s)) - f.u), 0.0, 5e-18)
        << f.zehntel_Hz;
  }
}

// sin_x and cos_x against the library's sinl and cosl, in units in the last
// place (64-bit mantissa), over every argument the signals use: each sine or
// cosine term of the catalogue at every sample time inside its signal, on the
// display grid, at i/fs (i < 512) for all rates and at i/fs_FT (i < 4096) in
// both axis modes. The decaying sines reach 2 pi 20 kHz 511/50 kHz, 1,284 rad.
// The result may be close to 0 (near a multiple of pi), where an argument
// reduced with too short a pi loses every digit.
long double ulps(long double x, long double ref) {
  if (ref == 0.0L) return x == 0.0L ? 0.0L : std::numeric_limits<long double>::infinity();
  return std::fabs(x - ref) / std::ldexp(1.0L, std::ilogb(ref) - 63);
}

TEST(Sinus, HoechstensEineEinheitDerLetztenStelleBeiAllenArgumenten) {
  const long double zwei_pi = 2.0L * 3.14159265358979323846264338327950288L;
  const struct {
    long double f;
    bool cosinus;
    long double t_ende;
    const char* was;
  } terme[] = {
      {20000, true, 75e-6L, "cos 2 pi 20 kHz t (u_nr 2, 3, 4, 9)"},
      {40000, true, 50e-6L, "cos 2 pi 40 kHz t (u_nr 4)"},
      {20000, false, 1.0L, "sin 2 pi 20 kHz t (u_nr 5, 6 without end, 8)"},
      {10000, false, 100e-6L, "sin 2 pi 10 kHz t (u_nr 7, 12)"},
      {31250, false, 32e-6L, "sin 2 pi 31.25 kHz t (u_nr 15)"},
      {15625, true, 64e-6L, "cos 2 pi 15.625 kHz t (u_nr 16)"},
  };
  std::vector<long double> zeiten;
  for (int k = 0; k <= 400; ++k) zeiten.push_back(static_cast<long double>(k) * dt);
  for (int khz : RATEN_KHZ) {
    const long double fs = static_cast<long double>(khz) * 1000.0L;
    const long double fs_FT = (fs * 512.0L) / 25.0L;
    for (int i = 0; i <= 511; ++i) zeiten.push_back(static_cast<long double>(i) / fs);
    for (int i = 0; i <= 4095; ++i) zeiten.push_back(static_cast<long double>(i) / fs_FT);
  }
  for (int i = 0; i <= 4095; ++i) zeiten.push_back(static_cast<long double>(i) / 20480000.0L);

  long double groesstes_argument = 0.0L;
  for (const auto& term : terme) {
    const long double omega = zwei_pi * term.f;
    long double schlechtester = 0.0L, bei = 0.0L;
    for (long double t : zeiten) {
      if (t > term.t_ende) continue;
      const long double x = omega * t;
      groesstes_argument = std::max(groesstes_argument, x);
      const long double u = term.cosinus ? ulps(cos_x(x), cosl(x)) : ulps(sin_x(x), sinl(x));
      if (u > schlechtester) {
        schlechtester = u;
        bei = x;
      }
    }
    EXPECT_LE(schlechtester, 1.0L) << term.was << ": " << static_cast<double>(schlechtester)
                                   << " ulp at x = " << static_cast<double>(bei);
  }
  EXPECT_GT(groesstes_argument, 1284.0L);
}

// Samples on interval ends: k·dt equals the end exactly, so the catalogue's
// "<=" or "<" decides.
struct Randwert {
  int nr;
  int k;
  long double u;
};

class Randwerte : public ::testing::Test {
 protected:
  const Datensaetze& lauf(int nr) {
    Einstellungen v;
    v.u_nr = static_cast<std::uint8_t>(nr);
    Signale_berechnen(v, text_, *d_);
    return *d_;
  }
  std::unique_ptr<Datensaetze> d_ = std::make_unique<Datensaetze>();
  std::string text_;
};

TEST_F(Randwerte, GenauAufDenIntervallenden) {
  const long double cos_2pi = std::cos(2.0L * 3.14159265358979323846264338327950288L * 15625.0L * 64e-6L);
  // clang-format off
  const Randwert faelle[] = {
      {0, -1, 0.0L},  {0, 0, 0.9L},  {0, 100, 0.9L},  {0, 101, 0.0L},
      {1, 50, 1.0L},  {1, 100, 0.0L},
      {10, 100, 1.0L}, {10, 101, 0.0L},
      {14, 50, 0.98L},  // the parabola peak: t - 25 µs is exactly 0
      {16, -1, 0.0L}, {16, 0, 1.0L}, {16, 128, cos_2pi}, {16, 129, 0.0L},
      {11, 400, 0.95L * std::exp(-5.0L)},
  };
  // clang-format on
  for (const Randwert& f : faelle) {
    EXPECT_EQ(lauf(f.nr).u_t[f.k], f.u) << "signal " << f.nr << " k " << f.k;
  }
  EXPECT_NEAR(static_cast<double>(cos_2pi), 1.0, 1e-17);
}

TEST_F(Randwerte, SignalNeunSchliesstStetig) {
  const Datensaetze& d = lauf(9);
  EXPECT_NEAR(static_cast<double>(d.u_t[50]), 0.98, 1e-17);
  EXPECT_NEAR(static_cast<double>(d.u_t[100]), -0.98, 1e-17);
  EXPECT_NEAR(static_cast<double>(d.u_t[150]), 0.0, 1e-17);
  EXPECT_EQ(d.u_t[151], 0.0L);
}

TEST_F(Randwerte, AbklingendeSignaleEndenNie) {
  for (int nr : {5, 6, 11}) EXPECT_NE(lauf(nr).u_t[400], 0.0L) << nr;
}

// Description lines. Signals 5 and 11 show Tau/Ts, which follows fs; signal 6
// has Tau = 30 Ts and always shows 30.
constexpr const char* kA = "Zeitfunktion : u ( t ) = 1 V \u00b7 e^(-t/[ ";

TEST(Zeitfunktion_text, AlleBeschreibungenBei1000kHz) {
  for (const Werte& w : kWerte) {
    const auto nr = static_cast<std::uint8_t>(w.nr);
    std::string text = "Rest eines frueheren Laufs";
    Zeitfunktion_text(nr, 1.0L / 1000000.0L, parameter_bei(nr, 1000000.0L), text);
    EXPECT_EQ(text, w.text) << "signal " << w.nr;
  }
}

// The tone's line names f0 in kHz as the option writes it: exact, without
// trailing zeros.
TEST(Zeitfunktion_text, DerTonNenntF0WieDieOption) {
  const struct {
    std::int32_t zehntel_Hz;
    const char* f0;
  } faelle[] = {
      {1640625, "164.0625"}, {1000, "0.1"}, {5000000, "500"}, {125000, "12.5"}, {4999999, "499.9999"}};
  for (const auto& f : faelle) {
    Einstellungen s;
    s.u_nr = 17;
    s.f0_zehntel_Hz = f.zehntel_Hz;
    std::string text;
    Zeitfunktion_text(17, s.Ts(), Signal_parameter(s), text);
    EXPECT_EQ(text,
              std::string("Zeitfunktion : u ( t ) = 1 V \u00b7 sin( 2\u00b7pi\u00b7f0\u00b7t )   [ f0 = ") +
                  f.f0 + " kHz ]");
  }
}

TEST(Zeitfunktion_text, AbklingkonstanteFolgtDerAbtastrate) {
  const struct {
    int khz;
    const char* a;
  } raten[] = {{1000, "40"}, {500, "20"}, {400, "16"}, {250, "10"}, {200, "8"}, {100, "4"}, {50, "2"}};
  const std::string sinus = "\u00b7T ]) \u00b7 sin( 2\u00b7pi\u00b72.00E+004\u00b7t )";
  for (const auto& r : raten) {
    const long double Ts = 1.0L / (static_cast<long double>(r.khz) * 1000.0L);
    const long double fs = static_cast<long double>(r.khz) * 1000.0L;
    std::string text;
    Zeitfunktion_text(5, Ts, parameter_bei(5, fs), text);
    EXPECT_EQ(text, kA + std::string(r.a) + sinus) << r.khz;
    const Signalparameter p = parameter_bei(6, fs);
    Zeitfunktion_text(6, Ts, p, text);
    EXPECT_EQ(text, kA + std::string("30") + sinus) << r.khz;
    EXPECT_EQ(p.Tau, 30.0L * Ts);
    Zeitfunktion_text(11, Ts, parameter_bei(11, fs), text);
    EXPECT_EQ(text, kA + std::string(r.a) + "\u00b7T ])") << r.khz;
  }
}

// The parameters come from the settings alone, not from building the
// description line; a signal without them has none (0).
TEST(Signal_parameter, ParameterJeSignal) {
  const struct {
    int nr;
    long double Tau, f_u;
  } faelle[] = {{0, 0.0L, 0.0L},      {5, 4e-5L, 20000.0L}, {6, 30.0L * (1.0L / 50000.0L), 20000.0L},
                {7, 1e6L, 10000.0L},  {8, 1e6L, 20000.0L},  {11, 4e-5L, 0.0L},
                {15, 1e6L, 31250.0L}, {16, 1e6L, 15625.0L}, {17, 0.0L, 10000.0L}};
  for (const auto& f : faelle) {
    const Signalparameter p = parameter_bei(static_cast<std::uint8_t>(f.nr), 50000.0L);
    EXPECT_EQ(p.Tau, f.Tau) << f.nr;
    EXPECT_EQ(p.f_u, f.f_u) << f.nr;
  }
}

TEST(Zeitfunktion_text, SchreibtInDenVorhandenenPuffer) {
  std::string text;
  text.reserve(200);
  const char* puffer = text.data();
  for (int nr = 0; nr < SIGNALE_ANZAHL; ++nr) {
    const Signalparameter p = parameter_bei(static_cast<std::uint8_t>(nr), 400000.0L);
    Zeitfunktion_text(static_cast<std::uint8_t>(nr), 1.0L / 400000.0L, p, text);
    EXPECT_EQ(text.data(), puffer) << nr;
  }
}

// Number fields. Half-up cases use values whose binary form is exact, so the
// tie is real.
TEST(Zahlformat, FestHalbAufwaertsRechtsbuendig) {
  // clang-format off
  const struct {
    long double v;
    int breite, stellen;
    const char* text;
  } faelle[] = {
      {7.8125L, 6, 3, " 7.813"},  {-7.8125L, 8, 3, "  -7.813"}, {3.90625L, 0, 4, "3.9063"},
      {1.5625L, 0, 3, "1.563"},   {0.390625L, 0, 5, "0.39063"}, {0.390625L, 0, 3, "0.391"},
      {2.5L, 0, 0, "3"},          {-2.5L, 0, 0, "-3"},          {0.5L, 0, 0, "1"},
      {0.4999L, 0, 0, "0"},       {999.5L, 0, 0, "1000"},       {9.9996L, 0, 3, "10.000"},
      {128.0L, 6, 0, "   128"},   {12345.6L, 3, 1, "12345.6"},  {0.0L, 5, 2, " 0.00"},
      {-0.0001L, 6, 3, " 0.000"}, {1e-30L, 0, 3, "0.000"},      {20480000.0L, 0, 2, "20480000.00"},
      // Not ties in binary: 1.005 is stored a little below, 1.0005 a little above.
      {1.005L, 0, 2, "1.00"},     {2.675L, 0, 2, "2.67"},       {1.0005L, 0, 3, "1.001"},
  };
  // clang-format on
  for (const auto& f : faelle) {
    EXPECT_EQ(fest(f.v, f.breite, f.stellen), f.text) << static_cast<double>(f.v) << " " << f.stellen;
  }
}

TEST(Zahlformat, GanzRechtsbuendig) {
  EXPECT_EQ(ganz(-5, 4), "  -5");
  EXPECT_EQ(ganz(128, 6), "   128");
  EXPECT_EQ(ganz(12345, 2), "12345");
  EXPECT_EQ(ganz(0, 1), "0");
}

TEST(Zahlformat, WissenschaftlichDreiStellen) {
  const struct {
    long double v;
    const char* text;
  } faelle[] = {
      {20000.0L, "2.00E+004"},   {10000.0L, "1.00E+004"},  {31250.0L, "3.13E+004"}, {15625.0L, "1.56E+004"},
      {0.0L, "0.00E+000"},       {1.0L, "1.00E+000"},      {0.125L, "1.25E-001"},   {0.0625L, "6.25E-002"},
      {9995.0L, "1.00E+004"},    {-1234.0L, "-1.23E+003"}, {1e100L, "1.00E+100"},   {1.5e-300L, "1.50E-300"},
      {2.0e1234L, "2.00E+1234"},
  };
  for (const auto& f : faelle) EXPECT_EQ(wissenschaftlich3(f.v), f.text) << static_cast<double>(f.v);
}

TEST(Zahlformat, NintHalbeZurGeradenZahl) {
  const struct {
    long double x;
    long n;
  } faelle[] = {{-12.5L, -12}, {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-13.5L, -14}, {0.4999L, 0}, {-6.25L, -6}};
  for (const auto& f : faelle) EXPECT_EQ(nint(f.x), f.n) << static_cast<double>(f.x);
}

// A Qt program runs under the user's locale; a German one writes printf's
// decimal separator as a comma. The labels keep the point.
TEST(Zahlformat, PunktAuchUnterDeutschemLocale) {
  const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "de_DE") == nullptr) {
    GTEST_SKIP() << "no German locale installed";
  }
  const std::string f = fest(7.8125L, 6, 3);
  const std::string w = wissenschaftlich3(31250.0L);
  std::setlocale(LC_NUMERIC, vorher.c_str());
  EXPECT_EQ(f, " 7.813");
  EXPECT_EQ(w, "3.13E+004");
}

}  // namespace
}  // namespace wb
