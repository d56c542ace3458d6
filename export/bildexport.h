#pragma once
// The picture alone, for the export tool: drawn, encoded as PNG, BMP or SVG
// while it is written through the safe writer (datei/), and its reasons
// worded in English.
#include <string>

#include "datei/schreiben.h"
#include "export/exportwahl.h"

namespace wb {

// Draws the picture of `a` and writes it to `a.datei` in `a.format`, PNG and
// BMP at `a.zoom` times the window's pixels: the pixels are held once, the
// file's bytes go straight to disk. CSV: the numbers behind the picture. A file there is replaced
// (Modus::Ersetzen). Memory running out shows as Grund::Systemfehler with ENOMEM, or as std::bad_alloc while
// drawing.
datei::Ergebnis Bild_schreiben(const Exportauftrag& a);

// A one-line reason for a refused or failed write of `pfad`; empty for success.
std::string Grund(const std::string& pfad, const datei::Ergebnis& e);

}  // namespace wb
