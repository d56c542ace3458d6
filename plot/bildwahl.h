#pragma once
// One picture named in the words of the window's controls, shared by the three
// front ends: the list texts of the controls (window and page), the colour
// schemes, and the option names and values that the export tool's command
// line and the page's link both use. Pure C++.
#include <string>
#include <string_view>
#include <vector>

#include "plot/einstellungen.h"

namespace wb {

// The picture: the window's client area, control row included.
inline constexpr int BILD_BREITE = 1017;
inline constexpr int BILD_HOEHE = 708;

// The list items of the controls, as they read, in their order.
inline constexpr int SIGNALE_ANZAHL = 17;
extern const char* const SIGNAL_TEXTE[SIGNALE_ANZAHL];  // u(t)=
extern const char* const RATEN_TEXTE[7];                // fs/kHz=
extern const char* const LAENGEN_TEXTE[5];              // N =
// Their values.
inline constexpr int RATEN_KHZ[7] = {1000, 500, 400, 250, 200, 100, 50};
inline constexpr int LAENGEN_N[5] = {128, 64, 32, 16, 8};

// One picture; the defaults are the window's state at start.
struct Bildwahl {
  int signal = 1;      // 1..17, numbered as in the list
  int fs_kHz = 1000;   // one of RATEN_KHZ
  int N = 128;         // one of LAENGEN_N
  int zeilen = 0;      // rows shown below row 0 (0..3)
  bool linear = true;  // "linear" or "in dB"
  bool fest = false;   // frequency axis "variabel" or "fest"
  bool weiss = true;   // white or black colour scheme
  friend bool operator==(const Bildwahl&, const Bildwahl&) = default;
};

// Window colour, text colour and curve colour of a scheme, as "Invertieren"
// switches them; the grid takes the text colour.
struct Farbschema {
  Farbe fenster, text, kurve;
};
Farbschema Schema(bool weiss);
// Sets the scheme's colours in the settings (Hintergrund_weiss included).
void Schema_setzen(Einstellungen& s, bool weiss);

// What one redraw takes besides the data sets.
struct Bildvorgabe {
  Einstellungen s;
  Farbe fenster;
  int rgf;  // item index of the frequency-axis group
};

// The settings the window holds after its controls were set to `w`.
Bildvorgabe Vorgabe(const Bildwahl& w);

// The named values of a picture: "signal", "fs", "n", "rows", "scale",
// "axis", "scheme" (the export tool puts "--" before them).
struct Option {
  std::string_view name;
  const char* erlaubt;  // the allowed values, as a sentence for messages
  const char* werte;    // the allowed values, as a list
};
extern const Option OPTIONEN[7];

enum class Wahlergebnis { Gesetzt, Unbekannt, Falsch };
// Sets the option `name` to `wert` in `b`. Case does not matter in the words
// (db, DB); numbers are written plainly. Unknown names and values out of the
// lists leave `b` as it was.
Wahlergebnis Wahl_setzen(Bildwahl& b, std::string_view name, std::string_view wert);
// The option of that name, or null.
const Option* Option_suchen(std::string_view name);

// Every option of `b`, as "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=black".
std::string Fragment(const Bildwahl& b);

// A link's fragment (without '#'), read over the defaults: "name=wert" pairs
// joined by '&', %XX decoded. Returns one note for each pair that was not
// used (unknown name, value out of the list, no '='); the rest is used.
std::vector<std::string> Fragment_lesen(std::string_view fragment, Bildwahl& b);

// A user's text inside a one-line message: control characters shown as '?',
// long texts cut.
std::string Zeigbar(std::string_view s);

}  // namespace wb
