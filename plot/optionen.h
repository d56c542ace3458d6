#pragma once
// The settings by name and value: one table of options that the export
// tool's command line and its --help, the page's links and controls, the
// window's controls and "Befehl kopieren", the words for screen readers and
// every all-settings test use. A row names the option, its values and how it
// reads and writes its part of the settings; the names and values are the
// same everywhere.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "signal/einstellungen.h"

namespace wb {

// What values an option takes.
enum class Werteart : std::uint8_t {
  Woerter,  // one of a list of words (linear, db); case does not matter
  Zahlen,   // one of a list of whole numbers (1000, 500, ...)
  Bereich,  // a number from `von` to `bis` with at most `stellen` decimals (1 to 17; 0.1 to 500)
};

struct Option {
  std::string_view name;    // "fs": the link writes fs=500, the export tool --fs 500
  const char* platzhalter;  // the value's stand-in in --help ("F")
  const char* was;          // what it chooses, for --help, before its values
  const char* subjekt;      // its name in the tool's messages: "fs/kHz" is one of ...
  // How the words for screen readers and the print caption say it, "{}"
  // standing for the value ("fs = {} kHz"); null where they leave it out.
  const char* worte;
  Werteart art;
  std::span<const std::string_view> woerter = {};  // Woerter, in the order of the option's control
  std::span<const int> zahlen = {};                // Zahlen, likewise
  // Bereich, counted in units of the last decimal (0.1 to 500 with 4
  // decimals: 1000 to 5000000).
  std::int64_t von = 0, bis = 0;
  int stellen = 0;
  std::span<const char* const> liste = {};      // items --help lists below the option (the signals)
  std::span<const char* const> wortwerte = {};  // the words for value i, where not the value itself
  bool weglassbar = false;                      // left out of links and commands at its default
  // The mathematics: the value into its part of the settings, and back. A
  // word is its index in `woerter`, a number itself, a range's value its
  // count of units.
  void (*setzen)(Einstellungen& s, std::int64_t wert) = nullptr;
  std::int64_t (*lesen)(const Einstellungen& s) = nullptr;

  // The value of `s` as the option writes it.
  std::string wert(const Einstellungen& s) const;
  // How many values it takes, and value i of them as written, in the order
  // of its control's items (a range from its lowest value, one unit a step).
  std::int64_t anzahl() const;
  std::string wert_nr(std::int64_t i) const;
  // The place of s's value among them (-1 where it is none of them).
  std::int64_t nummer(const Einstellungen& s) const;
  // Its help line: what it chooses and its values ("sampling frequency
  // fs/kHz: 1000, 500, ...").
  std::string hilfe() const;
  // The allowed values as a sentence, for the tool's messages.
  std::string erlaubt() const;
  // The allowed values as a list, for the page's notes ("1 bis 17").
  std::string werte() const;
  // The allowed values as the page's notes say them after the name: "ist
  // eins von 1 bis 18", "ist eine Zahl von 0.1 bis 500 mit höchstens 4
  // Nachkommastellen".
  std::string erlaubt_deutsch() const;
  // Sets its part of `s` from a value as written; false (and `s` unchanged)
  // when the value is not one of the allowed ones.
  bool setzen_text(Einstellungen& s, std::string_view wert) const;
};

// In the order of the control row; the order of links and commands.
extern const std::span<const Option> OPTIONEN;

// The option of that name, or null.
const Option* Option_suchen(std::string_view name, std::span<const Option> tabelle = OPTIONEN);
// The names, joined by `trenner`, each behind `vor`: "--signal, --fs, ...".
std::string Optionsnamen(std::string_view vor, std::string_view trenner,
                         std::span<const Option> tabelle = OPTIONEN);

enum class Wahlergebnis { Gesetzt, Unbekannt, Falsch };
// Sets the option `name` to `wert` in `s`; an unknown name or a value out of
// the list leaves `s` as it was.
Wahlergebnis Option_setzen(Einstellungen& s, std::string_view name, std::string_view wert,
                           std::span<const Option> tabelle = OPTIONEN);

// A control's choice: as Option_setzen, and where the option acts on one
// signal alone (the tone's frequency is the free sine's), that signal is
// chosen too, so that the picture shows what the user moved.
Wahlergebnis Option_waehlen(Einstellungen& s, std::string_view name, std::string_view wert);

// Whether a link or a command writes the option for `s`: not where it may be
// left out and stands at its default.
bool Geschrieben(const Option& o, const Einstellungen& s);

// The options of `s`, as "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=black".
std::string Fragment(const Einstellungen& s, std::span<const Option> tabelle = OPTIONEN);

// A link's fragment (without '#'), read over the start settings: "name=wert"
// pairs joined by '&', %XX decoded. Returns one note for each pair that was
// not used (unknown name, value out of the list, no '='), and one for each
// name given again (the later value holds); the rest is used.
std::vector<std::string> Fragment_lesen(std::string_view fragment, Einstellungen& s,
                                        std::span<const Option> tabelle = OPTIONEN);

// The file the copied command writes, in the directory it is run in.
inline constexpr const char* BEFEHL_DATEI = "wellenbild.png";
// The export tool's command line that draws `s` into BEFEHL_DATEI:
// "wellenbild-export --signal 6 --fs 500 ... -o wellenbild.png". Only option
// names and values of our own appear, so no word needs quoting.
std::string Befehl(const Einstellungen& s, std::span<const Option> tabelle = OPTIONEN);

// The settings in words, for screen readers and the print caption: each
// option as its row says it, then the description line of the signal:
// "Signal 6: Abkl. Sinus, 20 kHz, Tau = 40us, fs = 500 kHz, N = 32, Zeilen 0
// bis 3, Betrag in dB, f-Achse fest. Zeitfunktion : u ( t ) = ...".
std::string In_worten(const Einstellungen& s, std::span<const Option> tabelle = OPTIONEN);

// A user's text inside a one-line message: control characters shown as '?',
// long texts cut.
std::string Zeigbar(std::string_view s);

}  // namespace wb
