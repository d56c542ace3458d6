#pragma once
// The picture alone, for these settings, as the front ends hand it out:
// pixels (the window's canvas) and an SVG document of the same redraw.
#include <memory>
#include <string>

#include "canvas/raster_canvas.h"
#include "canvas/skalen_canvas.h"
#include "signal/einstellungen.h"

namespace wb {

// The picture's pixels, BILD_BREITE x BILD_HOEHE.
RasterCanvas Bild_als_Raster(const Einstellungen& s);

// The picture at scale k (0.5 to 8), round(BILD_BREITE·k) x
// round(BILD_HOEHE·k) device pixels, by the painter for every scale; at 1 the
// pixels of Bild_als_Raster.
std::unique_ptr<SkalenCanvas> Bild_skaliert(const Einstellungen& s, double k);

// The same redraw as an SVG document, shown at `massstab` times its size.
std::string Bild_als_Svg(const Einstellungen& s, double massstab = 1);

// The numbers behind the same redraw, as CSV (plot/daten.h).
std::string Daten_als_Csv(const Einstellungen& s);

}  // namespace wb
