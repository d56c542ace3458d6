// The radix-2 transform against a plain DFT, and its index discipline.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "signal/datensaetze.h"
#include "signal/fft.h"

namespace wb {
namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

struct Folge {
  std::unique_ptr<Spektrum> re = std::make_unique<Spektrum>();
  std::unique_ptr<Spektrum> im = std::make_unique<Spektrum>();
};

// Uniform in [-1, 1] at indices 1..4096, real only if gefragt.
Folge zufall(unsigned seed, bool reell) {
  Folge f;
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<long double> u(-1.0L, 1.0L);
  for (int k = 1; k <= 4096; ++k) {
    (*f.re)[k] = u(gen);
    (*f.im)[k] = reell ? 0.0L : u(gen);
  }
  return f;
}

// X(k) = sum x(i) e^(-j 2 pi i k / n), summed directly. The twiddle angle is
// reduced to (i k mod n) / n first so that it stays accurate for large n.
void dft(int n, const Spektrum& re, const Spektrum& im, std::vector<long double>& Xr,
         std::vector<long double>& Xi) {
  std::vector<long double> c(static_cast<std::size_t>(n)), s(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    c[static_cast<std::size_t>(j)] = std::cos(2.0L * kPi * j / n);
    s[static_cast<std::size_t>(j)] = std::sin(2.0L * kPi * j / n);
  }
  Xr.assign(static_cast<std::size_t>(n), 0.0L);
  Xi.assign(static_cast<std::size_t>(n), 0.0L);
  for (int k = 0; k < n; ++k) {
    long double sr = 0.0L, si = 0.0L;
    for (int i = 0; i < n; ++i) {
      const auto j = static_cast<std::size_t>((static_cast<long long>(i) * k) % n);
      sr += re[i + 1] * c[j] + im[i + 1] * s[j];
      si += im[i + 1] * c[j] - re[i + 1] * s[j];
    }
    Xr[static_cast<std::size_t>(k)] = sr;
    Xi[static_cast<std::size_t>(k)] = si;
  }
}

// Error bound for inputs of modulus <= sqrt(2): 10 n eps (eps = LDBL_EPSILON).
// The twiddle factor of a stage runs by rotation, so the rounding of w and of
// every rotation is carried on to the next butterfly group: after le1 = n/2
// rotations in the last stage it is off by up to ~n/2 ulps. Against a 128-bit
// reference the transform errs by up to 4.4 n eps (max over k, several seeds,
// every m); this DFT adds below n eps / 4 of its own. The same algorithm in
// double misses the bound by 35x (n = 4) to 1400x (n = 4096), and so does a
// stage rotation w taken from double-precision cos and sin: the bound catches
// any step done at less than extended precision.
long double schranke(int n) { return 10.0L * n * LDBL_EPSILON; }

TEST(FFT, GleichDerDirektenDftFuerJedesM) {
  for (int m = 0; m <= 12; ++m) {
    const int n = 1 << m;
    Folge f = zufall(1000u + static_cast<unsigned>(m), false);
    std::vector<long double> Xr, Xi;
    dft(n, *f.re, *f.im, Xr, Xi);
    FFT(m, *f.re, *f.im);
    long double fehler = 0.0L;
    for (int k = 0; k < n; ++k) {
      const auto ku = static_cast<std::size_t>(k);
      fehler = std::fmax(fehler, std::hypot((*f.re)[k + 1] - Xr[ku], (*f.im)[k + 1] - Xi[ku]));
    }
    EXPECT_LE(fehler, schranke(n)) << "m = " << m;
  }
}

TEST(FFT, KonstanteFolge) {
  // Constant input meets only twiddle 1 on non-zero data: every butterfly is
  // exact, so X(0) = n c and the rest is exactly 0.
  const long double cr = 0.7L, ci = -0.3L;
  for (int m = 0; m <= 12; ++m) {
    const int n = 1 << m;
    Folge f;
    for (int k = 1; k <= n; ++k) {
      (*f.re)[k] = cr;
      (*f.im)[k] = ci;
    }
    FFT(m, *f.re, *f.im);
    EXPECT_EQ((*f.re)[1], n * cr) << m;
    EXPECT_EQ((*f.im)[1], n * ci) << m;
    for (int k = 2; k <= n; ++k) {
      ASSERT_EQ((*f.re)[k], 0.0L) << "m " << m << " k " << k;
      ASSERT_EQ((*f.im)[k], 0.0L) << "m " << m << " k " << k;
    }
  }
}

TEST(FFT, ReelleFolgeGibtKonjugierteSymmetrie) {
  for (int m : {3, 9, 12}) {
    const int n = 1 << m;
    Folge f = zufall(7u + static_cast<unsigned>(m), true);
    FFT(m, *f.re, *f.im);
    EXPECT_LE(std::fabs((*f.im)[1]), schranke(n));
    for (int k = 1; k < n; ++k) {
      // X(n - k) = conj X(k); entries are 1-based.
      const long double dr = (*f.re)[n - k + 1] - (*f.re)[k + 1];
      const long double di = (*f.im)[n - k + 1] + (*f.im)[k + 1];
      ASSERT_LE(std::hypot(dr, di), 2.0L * schranke(n)) << "m " << m << " k " << k;
    }
  }
}

TEST(FFT, EintraegeUeberNBleibenUnberuehrt) {
  Folge f = zufall(99u, false);
  Folge vorher = zufall(99u, false);
  FFT(9, *f.re, *f.im);
  for (int k = 513; k <= 4096; ++k) {
    ASSERT_EQ((*f.re)[k], (*vorher.re)[k]) << k;
    ASSERT_EQ((*f.im)[k], (*vorher.im)[k]) << k;
  }
  EXPECT_NE((*f.re)[1], (*vorher.re)[1]);  // the first 512 did change
}

TEST(FFT, MNullLaesstAllesStehen) {
  Folge f = zufall(5u, false);
  Folge vorher = zufall(5u, false);
  FFT(0, *f.re, *f.im);
  for (int k = 1; k <= 4096; ++k) {
    ASSERT_EQ((*f.re)[k], (*vorher.re)[k]) << k;
    ASSERT_EQ((*f.im)[k], (*vorher.im)[k]) << k;
  }
}

}  // namespace
}  // namespace wb
