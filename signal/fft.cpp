#include "signal/fft.h"

#include <cmath>
#include <utility>

namespace wb {

namespace {

constexpr long double pi = 3.14159265358979323846264338327950288L;

// Twiddle factor of a stage: starts at 1 and turns by w = e^(-j pi / le1) once
// per butterfly group. w costs one cosine and one sine per stage; the
// rotation carries the rounding on, which is part of the result.
struct Drehung {
  long double ur = 1.0L, ui = 0.0L;
  long double wr, wi;
  explicit Drehung(int le1)
      : wr(std::cos(pi / static_cast<long double>(le1))), wi(-std::sin(pi / static_cast<long double>(le1))) {}
  void weiter() {
    const long double ur_alt = ur;
    ur = ur_alt * wr - ui * wi;
    ui = ur_alt * wi + ui * wr;
  }
};

// One butterfly on values already in registers.
inline void schmetterling(long double& xr, long double& xi, long double& yr, long double& yi, long double ur,
                          long double ui) {
  const long double tr = yr * ur - yi * ui;
  const long double ti = yr * ui + yi * ur;
  yr = xr - tr;
  yi = xi - ti;
  xr = xr + tr;
  xi = xi + ti;
}

// Stage with le1 = L on its own: pairs (i, i + L) for i = p, p + 2L, ...
void stufe(int n, int L, Spektrum& re, Spektrum& im) {
  Drehung u(L);
  for (int p = 1; p <= L; ++p) {
    for (int i = p; i <= n; i += 2 * L) {
      const int q = i + L;
      long double xr = re[i], xi = im[i], yr = re[q], yi = im[q];
      schmetterling(xr, xi, yr, yi, u.ur, u.ui);
      re[q] = yr;
      im[q] = yi;
      re[i] = xr;
      im[i] = xi;
    }
    u.weiter();
  }
}

// Stages le1 = L and le1 = 2L in one pass over the data. The four points
// a, a+L, a+2L, a+3L meet only each other in these two stages, so they are
// loaded once and stored once: the 80-bit loads and stores are what the
// transform spends its time on. Each butterfly gets the same operands and the
// same twiddle factor as in two separate passes, so the result is the same to
// the last bit.
void stufenpaar(int n, int L, Spektrum& re, Spektrum& im) {
  Drehung u(L);       // first stage, group p
  Drehung v(2 * L);   // second stage, group p
  Drehung v2(2 * L);  // second stage, group p + L: the same rotation, L turns ahead
  for (int p = 1; p <= L; ++p) v2.weiter();
  for (int p = 1; p <= L; ++p) {
    for (int a = p; a <= n; a += 4 * L) {
      const int b = a + L, c = a + 2 * L, d = a + 3 * L;
      long double ar = re[a], ai = im[a], br = re[b], bi = im[b];
      long double cr = re[c], ci = im[c], dr = re[d], di = im[d];
      schmetterling(ar, ai, br, bi, u.ur, u.ui);
      schmetterling(cr, ci, dr, di, u.ur, u.ui);
      schmetterling(ar, ai, cr, ci, v.ur, v.ui);
      schmetterling(br, bi, dr, di, v2.ur, v2.ui);
      re[a] = ar;
      im[a] = ai;
      re[b] = br;
      im[b] = bi;
      re[c] = cr;
      im[c] = ci;
      re[d] = dr;
      im[d] = di;
    }
    u.weiter();
    v.weiter();
    v2.weiter();
  }
}

}  // namespace

void FFT(int m, Spektrum& re, Spektrum& im) {
  const int n = 1 << m;
  const int h = n / 2;

  // Bit-reversal permutation, 1-based: r is the reversed partner of i.
  int r = 1;
  for (int i = 1; i <= n - 1; ++i) {
    if (i < r) {
      std::swap(re[i], re[r]);
      std::swap(im[i], im[r]);
    }
    int b = h;
    while (b < r) {
      r -= b;
      b /= 2;
    }
    r += b;
  }

  // Butterfly stages l = 1..m, le1 = 2^(l-1), two at a time where possible.
  int l = 1;
  for (; l + 1 <= m; l += 2) stufenpaar(n, 1 << (l - 1), re, im);
  if (l == m) stufe(n, 1 << (l - 1), re, im);
}

}  // namespace wb
