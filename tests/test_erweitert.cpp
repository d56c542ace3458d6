// The extended format computed with integers (the browser's number type)
// against the FPU itself: + - * / sqrt, rounding to integers, comparisons bit
// for bit; exp, log10, sin and cos against the correctly rounded value.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "signal/erweitert.h"

namespace wb {
namespace {

// The 80 bits of a value (the rest of its 16 bytes is padding).
std::string bits(long double v) {
  unsigned char b[10];
  std::memcpy(b, &v, sizeof b);
  char s[32];
  std::snprintf(s, sizeof s, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x", b[9], b[8], b[7], b[6], b[5], b[4],
                b[3], b[2], b[1], b[0]);
  return s;
}

Erweitert E(long double v) { return Erweitert::aus_host(v); }

// Operands that reach every path: full mantissas, short ones (exact results
// and ties), near neighbours (cancellation), and exponent gaps from 0 to 140.
class Operanden {
 public:
  explicit Operanden(std::uint64_t seed) : z_(seed) {}
  long double zahl(int e_von, int e_bis) {
    std::uint64_t m = z_() | (std::uint64_t{1} << 63);
    switch (z_() % 4) {
      case 0:
        m &= ~std::uint64_t{0} << (z_() % 64);  // few bits: ties
        break;
      case 1:
        m |= (std::uint64_t{1} << 63) - 1 - (z_() % 8);  // runs of ones: carries
        break;
      default:
        break;
    }
    const int e = e_von + static_cast<int>(z_() % static_cast<std::uint64_t>(e_bis - e_von + 1));
    const long double v = std::ldexp(static_cast<long double>(m), e - 63);
    return (z_() & 1) != 0 ? -v : v;
  }
  long double nachbar(long double a) {
    long double b = a;
    const int n = static_cast<int>(z_() % 4);
    for (int i = 0; i < n; ++i) b = std::nextafter(b, (z_() & 1) != 0 ? HUGE_VALL : -HUGE_VALL);
    return (z_() % 3) == 0 ? -b : b;
  }
  std::uint64_t operator()() { return z_(); }

 private:
  std::mt19937_64 z_;
};

TEST(Erweitert, ArithmeticRoundsAsTheFpu) {
  Operanden o(1);
  for (int i = 0; i < 1'000'000; ++i) {
    const long double a = o.zahl(-40, 40);
    long double b;
    switch (o() % 3) {
      case 0:
        b = o.nachbar(a);
        break;
      case 1:
        b = std::ldexp(o.zahl(0, 0), std::ilogb(a) - static_cast<int>(o() % 141));
        break;
      default:
        b = o.zahl(-40, 40);
        break;
    }
    const Erweitert x = E(a), y = E(b);
    ASSERT_EQ(bits((x + y).host()), bits(a + b)) << bits(a) << " + " << bits(b);
    ASSERT_EQ(bits((x - y).host()), bits(a - b)) << bits(a) << " - " << bits(b);
    ASSERT_EQ(bits((x * y).host()), bits(a * b)) << bits(a) << " * " << bits(b);
    ASSERT_EQ(bits((x / y).host()), bits(a / b)) << bits(a) << " / " << bits(b);
    ASSERT_EQ(bits(sqrt(fabs(x)).host()), bits(std::sqrt(std::fabs(a)))) << bits(a);
    ASSERT_EQ(x < y, a < b);
    ASSERT_EQ(x <= y, a <= b);
    ASSERT_EQ(x == y, a == b);
  }
}

TEST(Erweitert, EdgeCases) {
  const long double klein = std::ldexp(1.0L, -63);
  struct Fall {
    long double a, b;
  } faelle[] = {
      {1.0L, klein / 2},                // exactly half a unit: stays even
      {1.0L + 2 * klein, klein / 2},    // and rounds down to even
      {1.0L + klein, klein / 2},        // odd: up
      {1.0L, -klein / 4},               // power of two minus a little
      {1.0L, -std::ldexp(1.0L, -200)},  // far below: only sticky
      // 65 places apart, 1 - (2^-65 + 2^-128): the subtrahend's last bit falls
      // off, and only the sticky bit keeps the result from the tie 1 - 2^-65,
      // which rounds up to 1 (from 66 places on, nothing left reaches a tie).
      {1.0L, std::ldexp(1.0L + klein, -65)},
      {-std::ldexp(1.0L + klein, -65), 1.0L},  // the same with the smaller first
      {2.0L - klein, klein},                   // carry into a new binade
      {0.0L, -0.0L},                           // the zeros are equal, neither below
      {-0.0L, 0.0L},
      {-0.0L, -0.0L},
      {3.0L, -3.0L},  // x - x = +0
      {1e-4000L, 1e-4000L},
      {1e4000L, 1e4000L},
      {25e-6L, 0.5e-6L},
  };
  for (const Fall& f : faelle) {
    const Erweitert x = E(f.a), y = E(f.b);
    EXPECT_EQ(bits((x + y).host()), bits(f.a + f.b)) << bits(f.a) << " + " << bits(f.b);
    EXPECT_EQ(bits((x - y).host()), bits(f.a - f.b)) << bits(f.a) << " - " << bits(f.b);
    EXPECT_EQ(bits((x * y).host()), bits(f.a * f.b)) << bits(f.a) << " * " << bits(f.b);
    if (f.b != 0) {
      EXPECT_EQ(bits((x / y).host()), bits(f.a / f.b)) << bits(f.a) << " / " << bits(f.b);
    }
    EXPECT_EQ(x < y, f.a < f.b) << bits(f.a) << " < " << bits(f.b);
    EXPECT_EQ(x > y, f.a > f.b) << bits(f.a) << " > " << bits(f.b);
    EXPECT_EQ(x <= y, f.a <= f.b) << bits(f.a) << " <= " << bits(f.b);
    EXPECT_EQ(x >= y, f.a >= f.b) << bits(f.a) << " >= " << bits(f.b);
    EXPECT_EQ(x == y, f.a == f.b) << bits(f.a) << " == " << bits(f.b);
  }
  EXPECT_TRUE(isnan(Erweitert(0) / Erweitert(0)));
  EXPECT_FALSE(isfinite(Erweitert(1) / Erweitert(0)));
  EXPECT_FALSE(isfinite(E(1e4000L) * E(1e4000L)));
  EXPECT_TRUE(E(-1E500L) < E(-1e499L));
  // Decimal constants and integers convert as the compiler's own.
  for (long double v : {0.49L, 1.667e-5L, 3.136e9L, 0.5e-6L, -1E500L, 3.14159265358979323846264338327950288L})
    EXPECT_EQ(bits(E(v).host()), bits(v));
  for (long long v : {0LL, 1LL, -7LL, 4095LL, 576000000LL, -9223372036854775807LL - 1, 9223372036854775807LL})
    EXPECT_EQ(bits(Erweitert(v).host()), bits(static_cast<long double>(v)));
}

TEST(Erweitert, NearestIntegerHalvesToEven) {
  Operanden o(2);
  for (long double v :
       {0.5L, 1.5L, 2.5L, -0.5L, -2.5L, 25.5L, 0.49999999999999999995L, 73.5L, -1e-30L, 1e15L + 0.5L})
    EXPECT_EQ(lrint(E(v)), std::lrint(v)) << bits(v);
  for (int i = 0; i < 200'000; ++i) {
    const long double v = o.zahl(-3, 40);
    ASSERT_EQ(lrint(E(v)), std::lrint(v)) << bits(v);
  }
}

// The correctly rounded value, from quadruple precision (113 bits).
long double richtig(__float128 q) { return static_cast<long double>(q); }

TEST(Erweitert, FunctionsAreCorrectlyRounded) {
  Operanden o(3);
  const long double pi = 3.14159265358979323846264338327950288L;
  // The FFT's twiddle factors, the arguments of the reduction and of the signals.
  for (int le1 = 1; le1 <= 2048; le1 *= 2) {
    const long double x = pi / le1;
    EXPECT_EQ(bits(cos(E(x)).host()), bits(std::cos(x))) << le1;
    EXPECT_EQ(bits(sin(E(x)).host()), bits(std::sin(x))) << le1;
  }
  std::mt19937_64 z(4);
  std::uniform_real_distribution<double> gleich(0.0, 1.0);
  for (int i = 0; i < 100'000; ++i) {
    const long double r = o.zahl(-70, -1) * 0.785L;  // reduced arguments, down to tiny ones
    ASSERT_EQ(bits(sin(E(r)).host()), bits(richtig(sinq(r)))) << bits(r);
    ASSERT_EQ(bits(cos(E(r)).host()), bits(richtig(cosq(r)))) << bits(r);
    const long double w = o.zahl(-10, 10);  // with reduction
    ASSERT_EQ(bits(sin(E(w)).host()), bits(richtig(sinq(w)))) << bits(w);
    const long double x = -120.0L * gleich(z) + 5.0L * gleich(z) + o.zahl(-80, -30);
    ASSERT_EQ(bits(exp(E(x)).host()), bits(richtig(expq(x)))) << bits(x);
    const long double y = std::fabs(o.zahl(-20, 1));
    ASSERT_EQ(bits(log10(E(y)).host()), bits(richtig(log10q(y)))) << bits(y);
  }
  EXPECT_EQ(bits(exp(E(0.0L)).host()), bits(1.0L));
  EXPECT_EQ(bits(log10(E(1.0L)).host()), bits(0.0L));
  EXPECT_EQ(bits(log10(E(1e-4L)).host()), bits(richtig(log10q(1e-4L))));
  EXPECT_EQ(bits(cos(E(std::ldexp(1.0L, -40))).host()), bits(1.0L));
}

}  // namespace
}  // namespace wb
