// The browser's spectra estimated in double (signal/schaetzung.h,
// signal/betragsspektrum.cpp), with the core built for the integer extended
// format: every bound holds against the extended format's own result, for
// each operation and for the whole transform; the bounds are tight enough
// that the estimates are used; and where a pixel row is in doubt, the exact
// spectrum comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "signal/betragshoehe.h"
#include "signal/betragsspektrum.h"
#include "signal/fft.h"
#include "signal/katalog.h"
#include "signal/schaetzung.h"
#include "signal/zeitfunktion.h"

namespace wb {
namespace {

static_assert(sizeof(long double) > sizeof(double) && LDBL_MANT_DIG == 64,
              "the x87's long double checks here");

// A value's estimate as the browser forms it: its double and the exact rest.
Schaetzung schaetzung(Erweitert x) {
  const long double h = x.host();
  const double v = static_cast<double>(h);
  return {v, static_cast<double>(std::fabs(h - v))};
}

// |x - s.v| <= s.f, in the x87's format (the difference of a double from a
// value of that format is exact there or far below the bound).
::testing::AssertionResult innerhalb(Erweitert x, Schaetzung s) {
  const long double abstand = std::fabs(x.host() - static_cast<long double>(s.v));
  if (abstand <= static_cast<long double>(s.f)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "value " << static_cast<double>(x.host()) << " lies " << static_cast<double>(abstand)
         << " from its estimate " << s.v << ", bound " << s.f;
}

// Operands of every size the computation meets, with full and short mantissas.
Erweitert zufall(std::mt19937_64& z, int e_von, int e_bis) {
  std::uint64_t m = z() | (std::uint64_t{1} << 63);
  if (z() % 3 == 0) m &= ~std::uint64_t{0} << (z() % 64);
  const int e = e_von + static_cast<int>(z() % static_cast<std::uint64_t>(e_bis - e_von + 1));
  const long double v = std::ldexp(static_cast<long double>(m), e - 63);
  return Erweitert::aus_host((z() & 1) != 0 ? -v : v);
}

TEST(Schaetzung, EachOperationStaysWithinItsBound) {
  std::mt19937_64 z(7);
  for (int i = 0; i < 200'000; ++i) {
    // Operands already off by their bounds: an extended value and the
    // estimate of a neighbour within a few units of the double.
    const Erweitert a = zufall(z, -30, 30), b = zufall(z, -30, 30);
    Schaetzung sa = schaetzung(a), sb = schaetzung(b);
    const double weg = std::ldexp(static_cast<double>(z() % 9) - 4.0, std::ilogb(sa.v) - 52);
    sa.v += weg;
    sa.f += std::fabs(weg);
    ASSERT_TRUE(innerhalb(a + b, sa + sb));
    ASSERT_TRUE(innerhalb(a - b, sa - sb));
    ASSERT_TRUE(innerhalb(a * b, sa * sb));
    ASSERT_TRUE(innerhalb(a / b, sa / sb));
    ASSERT_TRUE(innerhalb(sqrt(fabs(a)), sqrt(fabs(sa))));
    ASSERT_TRUE(innerhalb(log10(fabs(a)), log10(fabs(sa))));
    const Erweitert w = zufall(z, -40, 2);  // the FFT's and the reduced arguments
    ASSERT_TRUE(innerhalb(cos(w), cos(schaetzung(w))));
    ASSERT_TRUE(innerhalb(sin(w), sin(schaetzung(w))));
  }
  // Constants: the extended value of the literal, not of its double.
  for (const long double c : {0.75L, 1e-4L, 0.49L, 3.14159265358979323846264338327950288L, 1.667e-5L}) {
    const Schaetzung s = c;
    EXPECT_TRUE(innerhalb(Erweitert::aus_host(c), s)) << static_cast<double>(c);
    EXPECT_LT(s.f, std::fabs(s.v) * 0x1p-52);
  }
}

struct Eingabe {
  std::string name;
  int m;
  std::unique_ptr<Spektrum> re, im;
};

// Inputs of every length: the signals' samples as the computation takes them
// (up to 4096 at 20.48 MHz, the fixed axis's integral), noise with a large
// range of magnitudes, a lone pulse, and a constant.
std::vector<Eingabe> eingaben() {
  std::vector<Eingabe> e;
  const auto neu = [&](std::string name, int m) -> Eingabe& {
    e.push_back({std::move(name), m, std::make_unique<Spektrum>(), std::make_unique<Spektrum>()});
    return e.back();
  };
  for (int u = 0; u < SIGNALE_ANZAHL; ++u) {
    for (const auto& [m, rate] :
         {std::pair{12, 20480000.0L}, std::pair{9, 50000.0L}, std::pair{3, 1000000.0L}}) {
      Eingabe& x = neu("signal " + std::to_string(u + 1) + " m " + std::to_string(m), m);
      Einstellungen einst;
      einst.u_nr = static_cast<std::uint8_t>(u);
      einst.fs = Erweitert::aus_host(rate);
      const Signalparameter p = Signal_parameter(einst);
      for (int i = 0; i < (1 << m); ++i)
        (*x.re)[i + 1] = Zeitfunktion(einst.u_nr, Erweitert(i) / Erweitert::aus_host(rate), p);
    }
  }
  std::mt19937_64 z(11);
  for (int m : {1, 5, 10, 12}) {
    Eingabe& x = neu("noise m " + std::to_string(m), m);
    for (int i = 1; i <= (1 << m); ++i) {
      (*x.re)[i] = zufall(z, -20, 3);
      (*x.im)[i] = zufall(z, -20, 3);
    }
  }
  (*neu("pulse", 12).re)[1] = Erweitert::aus_host(0.9L);
  Eingabe& k = neu("constant", 9);
  for (int i = 1; i <= 512; ++i) (*k.re)[i] = Erweitert::aus_host(0.49L);
  return e;
}

TEST(Schaetzung, TheTransformStaysWithinItsBounds) {
  auto s = std::make_unique<Schaetzspektrum>();
  for (Eingabe& x : eingaben()) {
    FFT_geschaetzt(x.m, *x.re, *x.im, *s);
    FFT(x.m, *x.re, *x.im);
    long double groesste = 0;
    for (int k = 1; k <= (1 << x.m); ++k)
      groesste = std::max({groesste, std::fabs((*x.re)[k].host()), std::fabs((*x.im)[k].host())});
    for (int k = 1; k <= (1 << x.m); ++k) {
      ASSERT_TRUE(innerhalb((*x.re)[k], {s->re[k], s->f[k]})) << x.name << " bin " << k << " re";
      ASSERT_TRUE(innerhalb((*x.im)[k], {s->im[k], s->f[k]})) << x.name << " bin " << k << " im";
      // Tight enough to decide a pixel row almost always: some millions of
      // times finer than a pixel of full scale.
      ASSERT_LT(s->f[k], 1e-10 * static_cast<double>(groesste) + 1e-300) << x.name << " bin " << k;
    }
  }
}

TEST(Schaetzung, ASpectrumWithARowInDoubtIsExact) {
  // x0 + x1 = 240 and x0 - x1 = 1 + 2^-56 (exact in the extended format, not
  // in double): bin 2's linear height is 120 · (1 + 2^-56) / 240, just above
  // half a pixel, which its double estimate cannot tell from 0.5.
  const long double d = std::ldexp(1.0L, -57);
  Spektrum re, im;
  re[1] = Erweitert::aus_host(120.5L + d);
  re[2] = Erweitert::aus_host(119.5L - d);
  const reell b = Betragsspektrum(1, re, im, 2);
  EXPECT_EQ(b.host(), 240.0L);
  EXPECT_EQ(re[2].host(), 1.0L + 2 * d);
  EXPECT_EQ(lrint(Betragshoehe(re[2], b, true)), 1);
  // Away from a half the estimates are taken: bin 2 then is a double near
  // the exact value, not that value.
  re[1] = Erweitert::aus_host(120.3L + d);
  re[2] = Erweitert::aus_host(119.7L - d);
  im = Spektrum{};
  Spektrum exakt_re = re, exakt_im = im;
  FFT(1, exakt_re, exakt_im);
  Betragsspektrum(1, re, im, 2);
  const long double x = exakt_re[2].host();
  EXPECT_NE(re[2].host(), x);
  EXPECT_EQ(re[2].host(), static_cast<long double>(static_cast<double>(re[2].host())));
  EXPECT_LT(std::fabs(re[2].host() - x), 1e-14L);
}

TEST(Schaetzung, SpectraOfTheSignalsAreTakenFromTheEstimatesWithTheSameRows) {
  // Every input above on both scales: the estimates' pixel rows are the
  // exact ones (here without the picture's shortcut through its tables).
  for (Eingabe& x : eingaben()) {
    Spektrum re = *x.re, im = *x.im;
    const int n = 1 << x.m;
    FFT(x.m, *x.re, *x.im);
    reell b = MINUS_1E500;
    for (int k = 1; k <= n; ++k) {
      (*x.re)[k] = sqrt((*x.re)[k] * (*x.re)[k] + (*x.im)[k] * (*x.im)[k]);
      if ((*x.re)[k] > b) b = (*x.re)[k];
    }
    const reell bs = Betragsspektrum(x.m, re, im, n);
    if (!(b > 0.0L)) continue;
    for (int k = 1; k <= n; ++k)
      for (bool linear : {true, false})
        ASSERT_EQ(lrint(Betragshoehe(re[k], bs, linear)), lrint(Betragshoehe((*x.re)[k], b, linear)))
            << x.name << " bin " << k << (linear ? " linear" : " dB");
  }
}

}  // namespace
}  // namespace wb
