#pragma once
// The export tool's command line: one picture named in the words of the
// window's controls, and the settings the window would hold for it.
// Pure C++: the parsing is tested without a toolkit.
#include <string>
#include <string_view>
#include <vector>

#include "plot/einstellungen.h"

namespace wb {

// The choices the window's controls offer, as they read.
inline constexpr int RATEN_KHZ[7] = {1000, 500, 400, 250, 200, 100, 50};
inline constexpr int LAENGEN_N[5] = {128, 64, 32, 16, 8};
inline constexpr int SIGNALE_ANZAHL = 17;

// One picture; the defaults are the window's state at start.
struct Bildwahl {
  int signal = 1;      // 1..17, numbered as in the list
  int fs_kHz = 1000;   // one of RATEN_KHZ
  int N = 128;         // one of LAENGEN_N
  int zeilen = 0;      // rows shown below row 0 (0..3)
  bool linear = true;  // "linear" or "in dB"
  bool fest = false;   // frequency axis "variabel" or "fest"
  bool weiss = true;   // white or black colour scheme
};

// Window colour, text colour and curve colour of a scheme, as "Invertieren"
// switches them; the grid takes the text colour.
struct Farbschema {
  Farbe fenster, text, kurve;
};
Farbschema Schema(bool weiss);

// What one redraw takes besides the data sets.
struct Bildvorgabe {
  Einstellungen s;
  Farbe fenster;
  int rgf;  // item index of the frequency-axis group
};

// The settings the window holds after its controls were set to `w`.
Bildvorgabe Vorgabe(const Bildwahl& w);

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

// A user's text inside a one-line message: control characters shown as '?',
// long texts cut.
std::string Zeigbar(std::string_view s);

}  // namespace wb
