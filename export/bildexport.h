#pragma once
// The picture alone, for the export tool: drawn by the window's redraw onto a
// canvas of the window's plot area, encoded as PNG, BMP or SVG, and written so
// that no half-written file and no write through a symbolic link can occur.
#include <QImage>
#include <string>
#include <string_view>

#include "export/exportwahl.h"

namespace wb {

// The pixels the window's canvas holds for these settings. Needs a
// QGuiApplication (text).
QImage Bild_als_Raster(const Bildwahl& w);

// The same redraw as an SVG document. Needs a QGuiApplication (font metrics).
std::string Bild_als_Svg(const Bildwahl& w);

// The bytes of the file in the given format; empty if encoding failed.
std::string Bild_als_Datei(const Bildwahl& w, Dateiformat f);

// Whether `pfad` may be written: empty if so, else a one-line reason. A
// symbolic link, a directory or a file not writable by us is refused.
std::string Ziel_pruefen(const std::string& pfad);

// Writes `inhalt` to a new file in the target's directory and renames it onto
// `pfad`: the name either keeps what it had or gets the whole file. Empty on
// success, else a one-line reason; then nothing is left behind.
std::string Datei_schreiben(const std::string& pfad, std::string_view inhalt);

}  // namespace wb
