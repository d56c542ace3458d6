#pragma once
// The settings by name and value: one table of options that the export
// tool's command line and its --help, the page's links and the window's
// "Befehl kopieren" all use. Each option reads and writes its part of the
// settings; the names and values are the same everywhere.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "signal/einstellungen.h"

namespace wb {

struct Option {
  std::string_view name;               // "fs": the link writes fs=500, the export tool --fs 500
  const char* platzhalter;             // the value's stand-in in --help ("F")
  const char* hilfe;                   // what it chooses, with its values, for --help
  const char* erlaubt;                 // the allowed values as a sentence, for the tool's messages
  const char* werte;                   // the allowed values as a list, for the page's notes
  std::span<const char* const> liste;  // items --help lists below the option (the signals)
  // Sets the option's part of `s` from a value as written; false (and `s`
  // unchanged) when the value is not one of the allowed ones. Case does not
  // matter in the words (db, DB); numbers are written plainly.
  bool (*setzen)(Einstellungen& s, std::string_view wert);
  // The value as the option writes it.
  std::string (*wert)(const Einstellungen& s);
};

// In the order of the control row.
extern const std::array<Option, 7> OPTIONEN;

// The option of that name, or null.
const Option* Option_suchen(std::string_view name);
// The names, joined by `trenner`, each behind `vor`: "--signal, --fs, ...".
std::string Optionsnamen(std::string_view vor, std::string_view trenner);

enum class Wahlergebnis { Gesetzt, Unbekannt, Falsch };
// Sets the option `name` to `wert` in `s`; an unknown name or a value out of
// the list leaves `s` as it was.
Wahlergebnis Option_setzen(Einstellungen& s, std::string_view name, std::string_view wert);

// Every option of `s`, as "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=black".
std::string Fragment(const Einstellungen& s);

// A link's fragment (without '#'), read over the start settings: "name=wert"
// pairs joined by '&', %XX decoded. Returns one note for each pair that was
// not used (unknown name, value out of the list, no '='), and one for each
// name given again (the later value holds); the rest is used.
std::vector<std::string> Fragment_lesen(std::string_view fragment, Einstellungen& s);

// The file the copied command writes, in the directory it is run in.
inline constexpr const char* BEFEHL_DATEI = "wellenbild.png";
// The export tool's command line that draws `s` into BEFEHL_DATEI, every
// option written out: "wellenbild-export --signal 6 --fs 500 ... -o wellenbild.png".
// Only option names and values of our own appear, so no word needs quoting.
std::string Befehl(const Einstellungen& s);

// A user's text inside a one-line message: control characters shown as '?',
// long texts cut.
std::string Zeigbar(std::string_view s);

}  // namespace wb
