#pragma once
// The two colour schemes that "Invertieren" switches between: the window
// colour (the picture's background) and the drawing colours. Computed from
// the settings' scheme flag, never stored beside it.
#include "canvas/canvas.h"
#include "signal/einstellungen.h"

namespace wb {

struct Farbschema {
  Farbe fenster;  // window colour: the background the redraw clears with
  Farbe Text;     // frames, axes, texts
  Farbe Kurve;    // curves and sample markers
  Farbe Raster;   // the dotted grid: always the text colour
};

constexpr Farbschema Schema(bool Hintergrund_weiss) {
  return Hintergrund_weiss ? Farbschema{WEISS, SCHWARZ, ROT, SCHWARZ}
                           : Farbschema{SCHWARZ, WEISS, GELB, WEISS};
}
constexpr Farbschema Schema(const Einstellungen& s) { return Schema(s.Hintergrund_weiss); }

}  // namespace wb
