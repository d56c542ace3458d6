/*
 * Reads, writes and describes the settings by way of one table, in which each row names an option,
 * its allowed values and two functions that set and read its field. Text from a command line or
 * link goes through Option_setzen to setzen_text, which checks it and hands a number to the row's
 * setzen. Fragment, Befehl and In_worten walk the same table the other way, using lesen and
 * skipping extensions at their start values. The table's order is therefore the order of the
 * output. Most functions take the table as an argument, so they work on other tables too.
 */
#include "plot/optionen.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iterator>

#include "plot/listen.h"
#include "signal/zeitfunktion.h"

namespace wb {

namespace {

// True only if the text is a number from its first to its last character; " 8", "+8" and "8x" are
// refused. For "8x" v is still overwritten with 8, so the result must be tested before v is used.
bool ganzzahl(std::string_view s, int& v) {
  if (s.empty()) return false;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v);
  return fehler == std::errc{} && ende == s.data() + s.size();
}

std::string klein(std::string_view s) {
  std::string r(s);
  // The cast keeps bytes above 0x7F from reaching tolower as negative numbers, for which it is
  // undefined.
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Exact for n from 0 to 18; 10^19 no longer fits in 64 signed bits.
constexpr std::int64_t zehn_hoch(int n) {
  std::int64_t r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

// A range's value, counted in units of its last decimal, as written: 1640625
// with 4 decimals is "164.0625", 1000 is "0.1", 170000 is "17".
std::string dezimal_text(std::int64_t einheiten, int stellen) {
  const std::int64_t teiler = zehn_hoch(stellen);
  // Negated as unsigned, since the lowest signed value has no positive counterpart.
  const std::uint64_t betrag =
      einheiten < 0 ? 0 - static_cast<std::uint64_t>(einheiten) : static_cast<std::uint64_t>(einheiten);
  std::string r = std::to_string(betrag / static_cast<std::uint64_t>(teiler));
  if (einheiten < 0) r.insert(r.begin(), '-');
  if (stellen == 0) return r;
  std::string rest = std::to_string(betrag % static_cast<std::uint64_t>(teiler));
  // Puts back the zeros that the number lost as an integer: 1640625 % 10000 is 625, which must
  // read "0625", or 164.0625 would become 164.625. The remainder is below 10^stellen, so the count
  // of zeros is never negative.
  rest.insert(0, static_cast<std::size_t>(stellen) - rest.size(), '0');
  while (!rest.empty() && rest.back() == '0') rest.pop_back();
  if (!rest.empty()) r += "." + rest;
  return r;
}

// A plain decimal number with at most `stellen` decimals ("164.0625", "17",
// "-2"), as a count of units of its last decimal. No blanks, no '+', no
// exponent.
bool dezimal_lesen(std::string_view s, int stellen, std::int64_t& einheiten) {
  const bool minus = !s.empty() && s[0] == '-';
  if (minus) s.remove_prefix(1);
  const auto punkt = s.find('.');
  const std::string_view ganz = s.substr(0, punkt);
  // Only the first point splits; a second one stays in the decimals and fails the digit test.
  const std::string_view bruch = punkt == std::string_view::npos ? std::string_view{} : s.substr(punkt + 1);
  const auto ziffern = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Twelve digits before the point bound the result: with 4 decimals it stays below 10^16, far
  // inside 64 bits. An empty whole part refuses "", "-" and ".5".
  if (ganz.empty() || ganz.size() > 12 || !ziffern(ganz) || !ziffern(bruch)) return false;
  // A point needs digits after it, so "17." is refused. More decimals than stellen are refused,
  // not rounded; with stellen = 0 this rules out any point.
  if (punkt != std::string_view::npos && (bruch.empty() || bruch.size() > static_cast<std::size_t>(stellen)))
    return false;
  std::int64_t v = 0;
  for (char c : ganz) v = v * 10 + (c - '0');
  // Missing decimals count as zeros. "12.5" with 4 decimals starts at 12 and runs 125, 1250,
  // 12500, 125000.
  for (int i = 0; i < stellen; ++i)
    v = v * 10 + (static_cast<std::size_t>(i) < bruch.size() ? bruch[static_cast<std::size_t>(i)] - '0' : 0);
  einheiten = minus ? -v : v;
  return true;
}

// Takes off the blanks that pad the list texts, so that they can stand inside a sentence.
std::string ohne_raender(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

// The -1 for other characters lets the decoder tell a bad digit from the value 0.
int hexziffer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX as a browser writes it for characters outside the address's own set.
std::string dekodiert(std::string_view s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // An incomplete or malformed escape is not an error: the '%' is copied and the following
    // characters are read as ordinary text.
    if (s[i] == '%' && i + 2 < s.size()) {
      const int h = hexziffer(s[i + 1]), l = hexziffer(s[i + 2]);
      if (h >= 0 && l >= 0) {
        r += static_cast<char>(h * 16 + l);
        i += 2;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

// The values in a sentence or a list: a range from its lowest to its
// highest, a list one by one, `und` before the last (none: commas only).
std::string aufzaehlung(const Option& o, std::string_view bis_wort, std::string_view und) {
  // A range names only its two ends. Listing it would be hopeless for "ton", which has 4999001
  // values.
  if (o.art == Werteart::Bereich) return o.wert_nr(0) + std::string(bis_wort) + o.wert_nr(o.anzahl() - 1);
  std::string r;
  for (std::int64_t i = 0; i < o.anzahl(); ++i) {
    // With " or " the lengths read "128, 64, 32, 16 or 8"; without it the last separator is a
    // comma as well.
    if (i > 0) r += !und.empty() && i == o.anzahl() - 1 ? und : ", ";
    r += o.wert_nr(i);
  }
  return r;
}

// Numbers and words are parallel: In_worten takes the index of the number found here to pick the
// words.
constexpr int ZEILEN[] = {0, 1, 2, 3};
constexpr const char* ZEILEN_WORTE[] = {"nur Zeile 0 (u(t) und |U(f)|)", "Zeilen 0 bis 1", "Zeilen 0 bis 2",
                                        "Zeilen 0 bis 3"};
// The position is the value passed to setzen, where 0 means linear. Swapping the words would turn
// the setting round.
constexpr std::string_view SKALEN[] = {"linear", "db"};
constexpr const char* SKALEN_WORTE[] = {"linear", "in dB"};
constexpr std::string_view ACHSEN[] = {"variabel", "fest"};  // in the order of Frequenzachse
constexpr std::string_view SCHEMATA[] = {"white", "black"};
constexpr std::string_view FENSTER[] = {"rechteck", "hann", "hamming",
                                        "blackman"};  // in the order of Fensterform
constexpr const char* FENSTER_WORTE[] = {"Rechteckfenster", "Hann-Fenster", "Hamming-Fenster",
                                         "Blackman-Fenster"};
// "n": as long as the window; then the powers of two, value i being 4 << i.
constexpr std::string_view DFT_LAENGEN[] = {"n",   "8",   "16",   "32",   "64",  "128",
                                            "256", "512", "1024", "2048", "4096"};

// The number that setzen takes and lesen returns depends on art: the index of the word for
// Woerter, the number itself for Zahlen, and a count of last-decimal units for Bereich. The two
// functions of a row must agree on it. setzen does not check; setzen_text does so before calling
// it.
constexpr Option TABELLE[] = {
    {.name = "signal",
     .platzhalter = "S",
     .was = "test signal, numbered as in the list u(t)=",
     .subjekt = "the signal",
     .worte = "Signal {}",
     .art = Werteart::Bereich,
     .von = 1,
     .bis = SIGNALE_ANZAHL,
     .liste = SIGNAL_TEXTE,
     .wortwerte = SIGNAL_TEXTE,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.u_nr = static_cast<std::uint8_t>(v - 1); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return s.u_nr + 1; }},
    {.name = "fs",
     .platzhalter = "F",
     .was = "sampling frequency fs/kHz",
     .subjekt = "fs/kHz",
     .worte = "fs = {} kHz",
     .art = Werteart::Zahlen,
     .zahlen = RATEN_KHZ,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.fs = reell(static_cast<int>(v)) * 1000; },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return lrint(s.fs / 1000); }},
    {.name = "n",
     .platzhalter = "N",
     .was = "window length N",
     .subjekt = "N",
     .worte = "N = {}",
     .art = Werteart::Zahlen,
     .zahlen = LAENGEN_N,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.N = static_cast<std::int32_t>(v); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return s.N; }},
    {.name = "rows",
     .platzhalter = "R",
     .was = "rows shown below row 0, as after pressing \"U1 zeichnen\" ... \"U3 zeichnen\"",
     .subjekt = "the number of rows shown",
     .worte = "{}",
     .art = Werteart::Zahlen,
     .zahlen = ZEILEN,
     .wortwerte = ZEILEN_WORTE,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.Zeilen_setzen(static_cast<int>(v)); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return s.Zeilen(); }},
    {.name = "scale",
     .platzhalter = "V",
     .was = "magnitude scale | U(f) |",
     .subjekt = "the scale",
     .worte = "Betrag {}",
     .art = Werteart::Woerter,
     .woerter = SKALEN,
     .wortwerte = SKALEN_WORTE,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.Linear = v == 0; },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return s.Linear ? 0 : 1; }},
    {.name = "axis",
     .platzhalter = "V",
     .was = "frequency axis f-Achse",
     .subjekt = "the frequency axis",
     .worte = "f-Achse {}",
     .art = Werteart::Woerter,
     .woerter = ACHSEN,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.f_Achse = static_cast<Frequenzachse>(v); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return static_cast<std::int64_t>(s.f_Achse); }},
    // The words leave the colours out: they say what the picture shows.
    {.name = "scheme",
     .platzhalter = "V",
     .was = "colour scheme (black: as after \"Invertieren\")",
     .subjekt = "the colour scheme",
     .worte = nullptr,
     .art = Werteart::Woerter,
     .woerter = SCHEMATA,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.Hintergrund_weiss = v == 0; },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return s.Hintergrund_weiss ? 0 : 1; }},
    // The extensions, left out of links and commands at their start values,
    // so that every earlier link and command keeps its picture.
    {.name = "window",
     .platzhalter = "W",
     .was = "window that weights the N samples of rows 2 and 3",
     .subjekt = "the window",
     .worte = "{}",
     .art = Werteart::Woerter,
     .woerter = FENSTER,
     .wortwerte = FENSTER_WORTE,
     .weglassbar = true,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.fenster = static_cast<Fensterform>(v); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return static_cast<std::int64_t>(s.fenster); }},
    // A length up to N is N itself: the DFT never drops samples, and a link
    // keeps its M when N changes.
    {.name = "dft",
     .platzhalter = "M",
     .was =
         "DFT length M of row 3: the N samples and M - N zeros (n: M = N, no zeros; a length up to N is N)",
     .subjekt = "the DFT length M",
     .worte = "DFT-Länge M = {}",
     .art = Werteart::Woerter,
     .woerter = DFT_LAENGEN,
     .weglassbar = true,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.M = v == 0 ? 0 : 4 << v; },
     .lesen = [](const Einstellungen& s) -> std::int64_t {
       // Finds the largest listed length not above s.M. M = 256 stops at i = 6, since 4 << 6 is
       // 256; M = 0 stays at 0, the word "n". The bound on i keeps the index inside DFT_LAENGEN.
       std::int64_t i = 0;
       while (i + 1 < static_cast<std::int64_t>(std::size(DFT_LAENGEN)) && (4 << (i + 1)) <= s.M) ++i;
       return i;
     }},
    {.name = "ton",
     .platzhalter = "F0",
     .was = "frequency f0/kHz of signal 18, \"Sinus, f0 frei\", with at most 4 decimals",
     .subjekt = "f0/kHz",
     .worte = "f0 = {} kHz",
     .art = Werteart::Bereich,
     .von = 1000,
     .bis = 5000000,
     .stellen = 4,
     .weglassbar = true,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.f0_zehntel_Hz = static_cast<std::int32_t>(v); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return s.f0_zehntel_Hz; }},
#ifdef WELLENBILD_PROBEOPTION
// Only in a test build: more rows, to show that a row is all an option needs.
#include WELLENBILD_PROBEOPTION
#endif
};

}  // namespace

// A view of the table, not a copy; its rows live as long as the program.
const std::span<const Option> OPTIONEN = TABELLE;

// For a range the steps are units of the last decimal, both ends included: "ton" has 5000000 -
// 1000 + 1 values.
std::int64_t Option::anzahl() const {
  switch (art) {
    case Werteart::Woerter:
      return static_cast<std::int64_t>(woerter.size());
    case Werteart::Zahlen:
      return static_cast<std::int64_t>(zahlen.size());
    case Werteart::Bereich:
      break;
  }
  return bis - von + 1;
}

// The index is not checked; callers keep it from 0 to anzahl() - 1. For a range it is counted from
// von, so index 0 of "ton" is 1000 units, written "0.1".
std::string Option::wert_nr(std::int64_t i) const {
  const auto k = static_cast<std::size_t>(i);
  switch (art) {
    case Werteart::Woerter:
      return std::string(woerter[k]);
    case Werteart::Zahlen:
      return std::to_string(zahlen[k]);
    case Werteart::Bereich:
      break;
  }
  return dezimal_text(von + i, stellen);
}

// The inverse of wert_nr: the position of the current value among the allowed ones, or -1 if the
// settings hold something else. For fs = 500 kHz lesen gives 500, found at position 1.
std::int64_t Option::nummer(const Einstellungen& s) const {
  const std::int64_t v = lesen(s);
  switch (art) {
    case Werteart::Woerter:
      break;
    case Werteart::Zahlen: {
      const auto z = std::find(zahlen.begin(), zahlen.end(), v);
      return z == zahlen.end() ? -1 : z - zahlen.begin();
    }
    case Werteart::Bereich:
      return v >= von && v <= bis ? v - von : -1;
  }
  // For words lesen already gives the position, so only its range is checked.
  return v >= 0 && v < anzahl() ? v : -1;
}

// Writes the current value the way setzen_text reads it. Numbers outside the allowed ones are
// still written as they are; a word index without a word becomes "?", since there is no text to
// look up.
std::string Option::wert(const Einstellungen& s) const {
  const std::int64_t v = lesen(s);
  switch (art) {
    case Werteart::Woerter:
      return v >= 0 && v < anzahl() ? wert_nr(v) : "?";
    case Werteart::Zahlen:
      return std::to_string(v);
    case Werteart::Bereich:
      break;
  }
  return dezimal_text(v, stellen);
}

// Each kind is checked in its own way and brought to the number its setzen expects; the field is
// written only after the switch, so a false result means s was not touched.
bool Option::setzen_text(Einstellungen& s, std::string_view w) const {
  std::int64_t v = 0;
  switch (art) {
    case Werteart::Woerter: {
      // Only the input is lowered, so the words in the table must themselves be in lower case to
      // be found.
      const auto gefunden = std::find(woerter.begin(), woerter.end(), klein(w));
      if (gefunden == woerter.end()) return false;
      v = gefunden - woerter.begin();
      break;
    }
    case Werteart::Zahlen: {
      int z = 0;
      if (!ganzzahl(w, z) || std::find(zahlen.begin(), zahlen.end(), z) == zahlen.end()) return false;
      v = z;
      break;
    }
    case Werteart::Bereich:
      // The limits are compared in units, not in kHz: "500" for "ton" becomes 5000000, just
      // allowed, and "500.0001" is one unit too many.
      if (!dezimal_lesen(w, stellen, v) || v < von || v > bis) return false;
      break;
  }
  setzen(s, v);
  return true;
}

// Two values are joined by "or", as in "linear or db"; longer lists take commas only.
std::string Option::hilfe() const {
  return std::string(was) + ": " + aufzaehlung(*this, " to ", anzahl() == 2 ? " or " : "");
}

// Three sentence forms: "f0/kHz is a number from 0.1 to 500 with at most 4 decimals", "the scale
// is linear or db", "N is one of 128, 64, 32, 16 or 8".
std::string Option::erlaubt() const {
  const std::string s(subjekt);
  if (art == Werteart::Bereich && stellen > 0)
    return s + " is a number from " + aufzaehlung(*this, " to ", "") + " with at most " +
           std::to_string(stellen) + " decimals";
  if (art != Werteart::Bereich && anzahl() == 2) return s + " is " + aufzaehlung(*this, "", " or ");
  return s + " is one of " + aufzaehlung(*this, " to ", " or ");
}

std::string Option::werte() const { return aufzaehlung(*this, " bis ", ""); }

// Has no subject, because Fragment_lesen puts the option's name before it.
std::string Option::erlaubt_deutsch() const {
  if (art == Werteart::Bereich && stellen > 0)
    return "ist eine Zahl von " + werte() + " mit höchstens " + std::to_string(stellen) + " Nachkommastellen";
  return "ist eins von " + werte();
}

std::string Zeigbar(std::string_view s) {
  // Cuts first, so a very long text costs no more than 200 bytes of work; the dots are added after
  // the replacement and only if something was cut.
  std::string r(s.substr(0, 200));
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (s.size() > 200) r += "...";
  return r;
}

// Compares exactly, so the name must already be in lower case. The pointer leads into the caller's
// table and is valid only as long as that table is.
const Option* Option_suchen(std::string_view name, std::span<const Option> tabelle) {
  const auto o =
      std::find_if(tabelle.begin(), tabelle.end(), [&](const Option& opt) { return opt.name == name; });
  return o == tabelle.end() ? nullptr : &*o;
}

// The separator goes between names, the prefix before each: "--" and ", " give "--signal, --fs"
// and so on.
std::string Optionsnamen(std::string_view vor, std::string_view trenner, std::span<const Option> tabelle) {
  std::string r;
  for (const Option& o : tabelle) {
    if (!r.empty()) r += trenner;
    r += vor;
    r += o.name;
  }
  return r;
}

// Tells an unknown name from a refused value, so that callers can list the names in one case and
// the allowed values in the other.
Wahlergebnis Option_setzen(Einstellungen& s, std::string_view name, std::string_view wert,
                           std::span<const Option> tabelle) {
  const Option* o = Option_suchen(name, tabelle);
  if (!o) return Wahlergebnis::Unbekannt;
  Einstellungen neu = s;  // a refused value leaves everything as it was
  if (!o->setzen_text(neu, wert)) return Wahlergebnis::Falsch;
  s = neu;
  return Wahlergebnis::Gesetzt;
}

namespace {

// Options that act on one signal alone, and that signal as the option
// `signal` writes it.
struct Eigenes_signal {
  std::string_view option, signal;
};
constexpr Eigenes_signal EIGENE_SIGNALE[] = {{"ton", "18"}};

}  // namespace

// For a choice made by hand: setting "ton" to 25 also selects signal 18, as the frequency would
// otherwise change nothing visible. A refused value leaves the signal alone. Fragment_lesen calls
// Option_setzen instead, so a link with "signal=3" and "ton=25" keeps signal 3 in either order.
Wahlergebnis Option_waehlen(Einstellungen& s, std::string_view name, std::string_view wert) {
  const Wahlergebnis r = Option_setzen(s, name, wert);
  if (r == Wahlergebnis::Gesetzt)
    for (const Eigenes_signal& g : EIGENE_SIGNALE)
      if (g.option == name) Option_setzen(s, "signal", g.signal);
  return r;
}

// Compares what lesen returns with that of fresh settings, so no row has to repeat its start
// value. Options that are not weglassbar are written even at their start value.
bool Geschrieben(const Option& o, const Einstellungen& s) {
  return !o.weglassbar || o.lesen(s) != o.lesen(Einstellungen{});
}

// What is left out here comes back on reading, because Fragment_lesen begins with fresh settings.
std::string Fragment(const Einstellungen& s, std::span<const Option> tabelle) {
  std::string f;
  for (const Option& o : tabelle) {
    if (!Geschrieben(o, s)) continue;
    if (!f.empty()) f += '&';
    f += o.name;
    f += '=';
    f += o.wert(s);
  }
  return f;
}

std::vector<std::string> Fragment_lesen(std::string_view fragment, Einstellungen& s,
                                        std::span<const Option> tabelle) {
  std::vector<std::string> notizen;
  // Only accepted names enter, so "n=7&n=8" gives the note on 7 but none on repetition, while
  // "n=8&n=16&n=32" gives two.
  std::vector<std::string> gesetzt;  // the names set so far
  // Old settings must not show through: an extension missing from the link means its start value.
  s = Einstellungen{};
  while (!fragment.empty()) {
    const auto und = fragment.find('&');
    // Split first, then decoded: an escaped '&' stays part of its pair, whereas an escaped '='
    // counts as the separator below.
    const std::string teil = dekodiert(fragment.substr(0, und));
    fragment = und == std::string_view::npos ? std::string_view{} : fragment.substr(und + 1);
    if (teil.empty()) continue;  // "a=1&&b=2", a trailing '&'
    const auto gleich = teil.find('=');
    // Appended, not "\"" + ...: GCC 12 at -O3 warns of an overlapping copy there.
    std::string zeig(1, '"');
    zeig += Zeigbar(teil);
    zeig += "\" übergangen: ";
    if (gleich == std::string::npos) {
      notizen.push_back(zeig + "kein Name=Wert");
      continue;
    }
    const std::string name = klein(std::string_view(teil).substr(0, gleich));
    // The value is everything after the first '=', so a further '=' belongs to it and makes it
    // fail the check.
    switch (Option_setzen(s, name, std::string_view(teil).substr(gleich + 1), tabelle)) {
      case Wahlergebnis::Gesetzt:
        // A link that names a setting twice was likely put together by hand:
        // the later value holds, and the note says so.
        if (std::find(gesetzt.begin(), gesetzt.end(), name) != gesetzt.end())
          notizen.push_back("\"" + name + "\" mehrfach angegeben: der letzte Wert gilt (" + Zeigbar(teil) +
                            ")");
        else
          gesetzt.push_back(name);
        break;
      case Wahlergebnis::Unbekannt:
        notizen.push_back(zeig + "unbekannter Name (bekannt: " + Optionsnamen("", ", ", tabelle) + ")");
        break;
      case Wahlergebnis::Falsch:
        // Falsch implies that the name is in this same table, so the lookup does not return null.
        notizen.push_back(zeig + name + " " + Option_suchen(name, tabelle)->erlaubt_deutsch());
        break;
    }
  }
  return notizen;
}

// Uses the same choice and order of options as Fragment, in the form " --fs 500".
std::string Befehl(const Einstellungen& s, std::span<const Option> tabelle) {
  std::string zeile = "wellenbild-export";
  for (const Option& o : tabelle) {
    if (!Geschrieben(o, s)) continue;
    zeile += " --";
    zeile += o.name;
    zeile += ' ';
    zeile += o.wert(s);
  }
  return zeile + " -o " + BEFEHL_DATEI;
}

std::string In_worten(const Einstellungen& s, std::span<const Option> tabelle) {
  std::string r;
  for (const Option& o : tabelle) {
    // An extension at its start value is not said: the words stay those of
    // the picture as designed.
    if (!o.worte || !Geschrieben(o, s)) continue;
    // Position -1, or an option without words of its own, falls back to the plain value: fs has
    // none and reads "fs = 500 kHz", while 3 rows read "Zeilen 0 bis 3".
    const std::int64_t i = o.nummer(s);
    const std::string wert = i >= 0 && static_cast<std::size_t>(i) < o.wortwerte.size()
                                 ? ohne_raender(o.wortwerte[static_cast<std::size_t>(i)])
                                 : o.wert(s);
    std::string satz(o.worte);
    // Fills the first "{}" only; a sentence without one is used unchanged.
    if (const auto platz = satz.find("{}"); platz != std::string::npos) satz.replace(platz, 2, wert);
    if (!r.empty()) r += ", ";
    r += satz;
  }
  std::string text;
  // The signal's formula text is written into `text` and ends the description, after the options
  // and a full stop.
  Zeitfunktion_text(s.u_nr, s.Ts(), Signal_parameter(s), text);
  return r + ". " + ohne_raender(text);
}

}  // namespace wb
