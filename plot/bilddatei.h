#pragma once
// The picture alone, for these settings, as the front ends hand it out:
// pixels (the window's canvas) and an SVG document of the same redraw.
#include <string>

#include "canvas/raster_canvas.h"
#include "signal/einstellungen.h"

namespace wb {

// The picture's pixels, BILD_BREITE x BILD_HOEHE.
RasterCanvas Bild_als_Raster(const Einstellungen& s);

// The same redraw as an SVG document.
std::string Bild_als_Svg(const Einstellungen& s);

}  // namespace wb
