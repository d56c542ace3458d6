#pragma once
// The items of the window's three drop-down lists, as they read and in their
// order, with the values they choose. The window and the page fill their
// lists from here; the options of the export tool and the links take the
// same values.
#include <array>
#include <cstddef>

#include "signal/katalog.h"

namespace wb {

// u(t)=: item i is u_nr i, from the catalogue of signals.
inline constexpr std::array<const char*, SIGNALE_ANZAHL> SIGNAL_TEXTE = [] {
  std::array<const char*, SIGNALE_ANZAHL> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = SIGNALE[i].liste;
  return t;
}();

// fs/kHz=: the rates in kHz; fs is the rate times 1000.
inline constexpr std::array<int, 7> RATEN_KHZ = {1000, 500, 400, 250, 200, 100, 50};
extern const std::array<const char*, RATEN_KHZ.size()> RATEN_TEXTE;

// N =
inline constexpr std::array<int, 5> LAENGEN_N = {128, 64, 32, 16, 8};
extern const std::array<const char*, LAENGEN_N.size()> LAENGEN_TEXTE;

}  // namespace wb
