#pragma once
// The export tool's command line: the picture's options (plot/optionen.h) with
// "--" before them, and the output file.
#include <string>
#include <string_view>
#include <vector>

#include "signal/einstellungen.h"

namespace wb {

enum class Dateiformat { PNG, BMP, SVG, CSV };

// The sizes --zoom takes: from half the picture's to eight times.
inline constexpr double ZOOM_KLEINSTER = 0.5;
inline constexpr double ZOOM_GROESSTER = 8;

struct Exportauftrag {
  Einstellungen bild;
  std::string datei;
  Dateiformat format = Dateiformat::PNG;
  double zoom = 1;  // PNG and BMP at this many times the window's pixels; the SVG's shown size; not for CSV
};

struct Aufruf {
  enum class Art { Auftrag, Hilfe, Fehler };
  Art art = Art::Fehler;
  Exportauftrag auftrag;
  std::string meldung;  // for Fehler: one line, without the program's name
};

// Reads the arguments after the program name. Accepts "--opt value" and
// "--opt=value"; a later option overrides an earlier one.
Aufruf Aufruf_lesen(const std::vector<std::string_view>& argumente);

// --help, made from the table of options.
std::string Hilfetext();

// Bytes from the command line as a one-line message shows them, valid UTF-8
// whatever they were: a byte that is not UTF-8 as \xHH, a control character
// as '?', cut after 200 bytes with "...".
std::string Zeigbar_utf8(std::string_view s);

}  // namespace wb
