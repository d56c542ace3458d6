#pragma once
// The picture alone, for the export tool: encoded as PNG, BMP or SVG, and
// written through the safe writer (datei/), its reasons worded in English.
#include <string>
#include <string_view>

#include "datei/schreiben.h"
#include "export/exportwahl.h"

namespace wb {

// The bytes of the file in the given format, PNG and BMP at `zoom` times the
// window's pixels; empty if encoding failed.
std::string Bild_als_Datei(const Einstellungen& s, Dateiformat f, double zoom = 1);

// A one-line reason for a refused or failed write of `pfad`; empty for success.
std::string Grund(const std::string& pfad, const datei::Ergebnis& e);

}  // namespace wb
