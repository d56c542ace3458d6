#pragma once
#include "signal/datensaetze.h"

namespace wb {

// In-place radix-2 DIT transform of n = 2^m values at indices 1..n
// (0 <= m <= 12); indices above n are left untouched. Not scaled.
void FFT(int m, Spektrum& re, Spektrum& im);

}  // namespace wb
