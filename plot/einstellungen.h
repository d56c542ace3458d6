#pragma once
// The settings state of the window. Handlers write it; the computation and the
// redraw only read it.
#include <cstdint>

#include "canvas/canvas.h"
#include "signal/reell.h"

namespace wb {

struct Einstellungen {
  std::uint8_t u_nr = 0;
  reell fs = 1000000.0L;
  reell Ts = 0.0L;  // 1/fs from the first activation on
  std::int32_t N = 128;
  bool Linear = true;
  bool U1_an = false;
  bool U2_an = false;
  bool U3_an = false;
  bool Hintergrund_weiss = true;
  Farbe Farbe_Text = SCHWARZ;
  Farbe Farbe_Kurve = ROT;
  Farbe Farbe_Raster = SCHWARZ;
  friend bool operator==(const Einstellungen&, const Einstellungen&) = default;
};

}  // namespace wb
