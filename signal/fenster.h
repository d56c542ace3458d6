#pragma once
// The windows that weight the N samples of rows 2 and 3, as closed forms in
// their periodic form: w[n] = w(n/N) for n = 0..N-1, the cosine sum over a
// period of N samples. That is the form a DFT of N samples is built on: a
// tone on a bin gives exactly three lines under Hann and Hamming (five under
// Blackman), and the window's side lobes are those of the textbooks. The
// outline of row 2 is the same w(x) over 0 <= x <= 1.
#include "signal/einstellungen.h"
#include "signal/katalog.h"
#include "signal/reell.h"
#include "signal/sinus.h"

namespace wb {

// w(x) at x = t/(N·Ts); 1 everywhere for the rectangle.
inline reell Fenster(Fensterform f, reell x) {
  using katalog::zwei_pi;
  switch (f) {
    case Fensterform::Rechteck:
      break;
    case Fensterform::Hann:
      return 0.5L - 0.5L * cos_x(zwei_pi * x);
    case Fensterform::Hamming:
      return 0.54L - 0.46L * cos_x(zwei_pi * x);
    case Fensterform::Blackman:
      return 0.42L - 0.5L * cos_x(zwei_pi * x) + 0.08L * cos_x(2.0L * zwei_pi * x);
  }
  return 1.0L;
}

// The weight of sample n of a window of N samples; n/N is exact (N a power
// of two).
inline reell Fensterwert(Fensterform f, int n, int N) { return Fenster(f, reell(n) / N); }

}  // namespace wb
