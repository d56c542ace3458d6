#pragma once
// The height above a spectrum panel's axis at which a magnitude c stands when
// the largest is b, in pixels and unrounded: linear (b at full scale), or in
// dB from the floor at -80 dB to 0 dB at full scale. A template: the picture's
// reell, and the browser's estimates, whose bounds then follow the same steps
// (signal/betragsspektrum.cpp decides with them which pixel rows are sure).
#include "signal/reell.h"

namespace wb {

// Full scale lies HS · VOLL = 120 px above the axis.
inline constexpr int HS = 160;
inline constexpr long double VOLL_WERT = 0.75L;
inline constexpr reell VOLL = VOLL_WERT;

// c, but at least `boden`.
template <class Zahl>
Zahl mindestens(Zahl c, Zahl boden) {
  return boden > c ? boden : c;
}

template <class Zahl>
Zahl Betragshoehe(Zahl c, Zahl b, bool Linear) {
  Zahl v;
  if (Linear) {
    v = c / b;
  } else {
    const Zahl boden = b * Zahl(1e-4L);
    v = (20 * log10(mindestens(c, boden) / b) + 80) / 80;
  }
  return (v * HS) * Zahl(VOLL_WERT);
}

}  // namespace wb
