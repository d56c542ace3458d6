/*
 * Renders a job in the format it names and hands the bytes to datei::schreiben, replacing an
 * existing file. SVG and CSV are complete before the write begins, while PNG and BMP are encoded
 * from a finished canvas as the temporary file is written. The result's code and errno value then
 * become one line of text.
 */
#include "export/bildexport.h"

#include <cstring>
#include <memory>

#include "datei/bmp.h"
#include "datei/png.h"
#include "plot/bilddatei.h"

namespace wb {

namespace {

// The name in quotes, by appending: GCC 12 at -O3 takes "'" + s for an
// overlapping copy (a false -Wrestrict).
std::string zitiert(const std::string& pfad) {
  std::string z(1, '\'');
  z += Zeigbar_utf8(pfad);
  z += '\'';
  return z;
}

}  // namespace

datei::Ergebnis Bild_schreiben(const Exportauftrag& a) {
  if (a.format == Dateiformat::SVG)
    return datei::schreiben(a.datei, Bild_als_Svg(a.bild, a.zoom), datei::Modus::Ersetzen);
  if (a.format == Dateiformat::CSV)
    return datei::schreiben(a.datei, Daten_als_Csv(a.bild), datei::Modus::Ersetzen);
  // Drawn before schreiben is called, so a bad_alloc here comes before a temporary file exists.
  // The canvas must outlive that call, because the lambda reads it by reference.
  const std::unique_ptr<SkalenCanvas> pixel = Bild_skaliert(a.bild, a.zoom);
  const SkalenCanvas& c = *pixel;
  const bool bmp = a.format == Dateiformat::BMP;
  return datei::schreiben(
      a.datei,
      [&](const datei::Senke& senke) {
        // The second c.width() is PNG_schreiben's row step in pixels: the rows follow each other
        // without a gap.
        return bmp ? datei::BMP_schreiben(c.pixels(), c.width(), c.height(), c.width(), 24, senke)
                   : datei::PNG_schreiben(c.pixels(), c.width(), c.height(), c.width(), senke);
      },
      datei::Modus::Ersetzen);
}

std::string Grund(const std::string& pfad, const datei::Ergebnis& e) {
  switch (e.grund) {
    case datei::Grund::Keiner:
      break;
    case datei::Grund::Symbolischer_Link:
      return zitiert(pfad) + " is a symbolic link; not writing through it";
    case datei::Grund::Keine_Datei:
      return zitiert(pfad) + " exists and is not a regular file";
    case datei::Grund::Vorhanden:
      return zitiert(pfad) + " exists";
    case datei::Grund::Systemfehler:
      return "cannot write " + zitiert(pfad) + ": " + std::strerror(e.fehler);
  }
  return {};
}

}  // namespace wb
