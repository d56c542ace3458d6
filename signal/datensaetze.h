#pragma once
// The data sets of one computation run, indexed the way the algorithm numbers
// them: display arrays -50..400, spectrum arrays 1..4096.
#include <array>
#include <cassert>
#include <cstdlib>

#include "signal/reell.h"

namespace wb {

template <int Lo, int Hi>
class Feld {
 public:
  static constexpr int lo = Lo;
  static constexpr int hi = Hi;
  reell& operator[](int i) {
    pruefen(i);
    return a_[static_cast<std::size_t>(i - Lo)];
  }
  const reell& operator[](int i) const {
    pruefen(i);
    return a_[static_cast<std::size_t>(i - Lo)];
  }
  void fill(reell v) { a_.fill(v); }

 private:
  static void pruefen([[maybe_unused]] int i) {
#if defined(WELLENBILD_CHECK_INDEX)
    if (i < Lo || i > Hi) std::abort();
#else
    assert(i >= Lo && i <= Hi);
#endif
  }
  std::array<reell, Hi - Lo + 1> a_{};
};

using Zeitfeld = Feld<-50, 400>;
using Spektrum = Feld<1, 4096>;

// The extended value nearest to -10^500: the start value of a magnitude pass,
// below every magnitude.
inline constexpr reell MINUS_1E500 = -1E500L;

struct Datensaetze {
  Zeitfeld u_t, u1_t, u2_t, u3_t;
  Spektrum U_re, U_im, U1_re, U1_im, U2_re, U2_im, U3_re, U3_im;
  reell Umax = MINUS_1E500, U1max = MINUS_1E500, U2max = MINUS_1E500, U3max = MINUS_1E500;
  reell fs_FT = 0.0L;
};

// Fixed time axis of the display, in seconds.
inline constexpr reell t_min = -25e-6L;
inline constexpr reell t_max = 200e-6L;
inline constexpr reell dt = 0.5e-6L;

}  // namespace wb
