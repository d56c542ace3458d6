#pragma once
// The export tool's command line: the picture's options (plot/bildwahl.h) with
// "--" before them, and the output file.
#include <string>
#include <string_view>
#include <vector>

#include "plot/bildwahl.h"

namespace wb {

enum class Dateiformat { PNG, BMP, SVG };

struct Exportauftrag {
  Bildwahl bild;
  std::string datei;
  Dateiformat format = Dateiformat::PNG;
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

std::string Hilfetext();

// The file the copied command writes, in the directory it is run in.
inline constexpr const char* BEFEHL_DATEI = "wellenbild.png";

// The command line that draws `b` into BEFEHL_DATEI, every option written out:
// "wellenbild-export --signal 6 --fs 500 ... --scheme black -o wellenbild.png".
// Only option names and values of our own appear, so no word needs quoting.
std::string Befehl(const Bildwahl& b);

}  // namespace wb
