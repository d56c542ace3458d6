/*
 * Produces the picture or its data in one call per output format. Each function works on its own
 * canvas and its own Arbeitsdaten, so calls share no state through them, and Bild_zeichnen must
 * run before the result is taken.
 */
#include "plot/bilddatei.h"

#include <memory>

#include "canvas/svg_canvas.h"
#include "plot/bild.h"
#include "plot/daten.h"

namespace wb {

RasterCanvas Bild_als_Raster(const Einstellungen& s) {
  RasterCanvas c(BILD_BREITE, BILD_HOEHE);
  const auto a = std::make_unique<Arbeitsdaten>();  // half a megabyte: not on the stack
  Bild_zeichnen(c, s, *a);
  return c;
}

std::unique_ptr<SkalenCanvas> Bild_skaliert(const Einstellungen& s, double k) {
  auto c = std::make_unique<SkalenCanvas>(BILD_BREITE, BILD_HOEHE, k);
  const auto a = std::make_unique<Arbeitsdaten>();
  Bild_zeichnen(*c, s, *a);
  c->abschliessen();
  return c;
}

std::string Bild_als_Svg(const Einstellungen& s, double massstab) {
  TabellenSchriftmass mass;
  SvgCanvas c(BILD_BREITE, BILD_HOEHE, mass);
  const auto a = std::make_unique<Arbeitsdaten>();
  Bild_zeichnen(c, s, *a);
  return c.dokument(massstab);
}

std::string Daten_als_Csv(const Einstellungen& s) {
  RasterCanvas c(BILD_BREITE, BILD_HOEHE);
  const auto a = std::make_unique<Arbeitsdaten>();
  // The pixels are discarded; the redraw runs because it fills the data sets that Daten_csv then
  // reads.
  Bild_zeichnen(c, s, *a);
  return Daten_csv(s, *a);
}

}  // namespace wb
