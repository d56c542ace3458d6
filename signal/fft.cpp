#include "signal/fft.h"

#include <cmath>
#include <cstring>

#include "signal/reell.h"

namespace wb {

namespace {

constexpr reell pi = 3.14159265358979323846264338327950288L;

// Exchanges the bytes of two values. An 80-bit load or store costs several
// cycles; a plain 16-byte move does not, and nothing is computed here.
inline void tauschen(reell& a, reell& b) {
  unsigned char t[sizeof(reell)];
  std::memcpy(t, &a, sizeof t);
  std::memcpy(&a, &b, sizeof t);
  std::memcpy(&b, t, sizeof t);
}

}  // namespace

void FFT(int m, Spektrum& re, Spektrum& im) {
  const int n = 1 << m;
  const int h = n / 2;

  // Bit-reversal permutation, 1-based: r is the reversed partner of i.
  int r = 1;
  for (int i = 1; i <= n - 1; ++i) {
    if (i < r) {
      tauschen(re[i], re[r]);
      tauschen(im[i], im[r]);
    }
    int b = h;
    while (b < r) {
      r -= b;
      b /= 2;
    }
    r += b;
  }

  // Butterfly stages. The twiddle factor u runs by rotation with w, so each
  // stage costs one cosine and one sine; the rounding of every rotation is
  // carried on to the next group and is part of the result.
  for (int l = 1; l <= m; ++l) {
    const int le = 1 << l;
    const int le1 = le / 2;
    reell ur = 1.0L;
    reell ui = 0.0L;
    const reell wr = cos(pi / reell(le1));
    const reell wi = -sin(pi / reell(le1));
    for (int p = 1; p <= le1; ++p) {
      for (int i = p; i <= n; i += le) {
        const int q = i + le1;
        // Each operand is loaded once, before the first store: the 80-bit
        // loads and stores are what a butterfly spends most of its time on,
        // and the compiler cannot tell that re and im do not overlap.
        const reell xr = re[i], xi = im[i], yr = re[q], yi = im[q];
        const reell tr = yr * ur - yi * ui;
        const reell ti = yr * ui + yi * ur;
        re[q] = xr - tr;
        im[q] = xi - ti;
        re[i] = xr + tr;
        im[i] = xi + ti;
      }
      const reell ur_alt = ur;
      ur = ur_alt * wr - ui * wi;
      ui = ur_alt * wi + ui * wr;
    }
  }
}

}  // namespace wb
