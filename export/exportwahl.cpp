/*
 * Turns the command line into an Aufruf and builds the texts shown to the user. Aufruf_lesen goes
 * through the arguments from left to right, splits each into name and value, and stores the value
 * as zoom, picture option or output file; the first error or help request ends the reading.
 * Unknown arguments and refused values pass through Zeigbar_utf8 before they enter a message,
 * which keeps it on one line. Hilfetext lays out the table OPTIONEN by means of absatz.
 */
#include "export/exportwahl.h"

#include <cctype>
#include <charconv>

#include "plot/optionen.h"

namespace wb {

namespace {

constexpr const char* DATEI_ERLAUBT = "the file name ends in .png, .bmp, .svg or .csv";
// The limits are spelled out here and again in Hilfetext, so a change to ZOOM_KLEINSTER or
// ZOOM_GROESSTER has to be repeated in both texts.
constexpr const char* ZOOM_ERLAUBT = "the zoom is a number from 0.5 to 8, such as 2 or 1.5";
// Where the help's texts begin, and how wide its lines may be.
constexpr std::size_t EINZUG = 17;
constexpr std::size_t ZEILE = 80;

std::string optionen_text() { return Optionsnamen("--", ", ") + ", --zoom, -o (see --help)"; }

// A plain decimal number (2, 1.5, .75, 2.000000000000000) in the zoom's range.
bool zoom_lesen(std::string_view w, double& z) {
  // Needed before from_chars, which by itself would also take a minus sign, an exponent such as
  // 1e0, "inf" and "nan".
  if (w.empty() || w.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  double v = 0;
  const auto [ende, fehler] = std::from_chars(w.data(), w.data() + w.size(), v);
  // The whole text must be used up: for "1.5.2" from_chars stops at the second dot, and the rest
  // ".2" makes it a refusal. `z` keeps its old value on every refusal.
  if (fehler != std::errc{} || ende != w.data() + w.size()) return false;
  if (!(v >= ZOOM_KLEINSTER && v <= ZOOM_GROESSTER)) return false;
  z = v;
  return true;
}

// Ignores the case of `s` only, so `e` must be given in lower case. Something has to stand before
// the ending: ".png" alone is refused.
bool endet_mit(std::string_view s, std::string_view e) {
  if (s.size() <= e.size()) return false;
  const std::string_view ende = s.substr(s.size() - e.size());
  for (std::size_t i = 0; i < e.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(ende[i])) != e[i]) return false;
  return true;
}

// The length of the UTF-8 character at the start of `s`; 0 where none starts
// (a stray or missing continuation byte, an overlong form, a surrogate,
// beyond U+10FFFF).
std::size_t utf8_laenge(std::string_view s) {
  // Past the end this gives 0, which is below 0x80 and so fails every continuation check; a
  // cut-off character is refused without reading beyond `s`. An empty `s` would count as one byte,
  // so callers pass at least one.
  const auto b = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const auto folge = [&](std::size_t i, unsigned von = 0x80, unsigned bis = 0xBF) {
    return b(i) >= von && b(i) <= bis;
  };
  const unsigned c = b(0);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return folge(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The second byte's range shuts out the bad forms: E0 80 80 would be an overlong form, and ED
    // A0 80 the surrogate U+D800.
    const bool zweites = c == 0xE0 ? folge(1, 0xA0) : c == 0xED ? folge(1, 0x80, 0x9F) : folge(1);
    return zweites && folge(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // Likewise F0 needs at least 90, and F4 at most 8F: F4 90 80 80 would be U+110000.
    const bool zweites = c == 0xF0 ? folge(1, 0x90) : c == 0xF4 ? folge(1, 0x80, 0x8F) : folge(1);
    return zweites && folge(2) && folge(3) ? 4 : 0;
  }
  return 0;
}

// A value as the message shows it: in quotes where it is empty or has blanks
// at an end, which would otherwise not show.
std::string wert_gezeigt(std::string_view w) {
  // The test for empty comes first, because front() and back() need at least one character.
  const bool zitieren = w.empty() || std::isspace(static_cast<unsigned char>(w.front())) ||
                        std::isspace(static_cast<unsigned char>(w.back()));
  std::string s = Zeigbar_utf8(w);
  if (zitieren) {
    // Appended, not concatenated: GCC 12 at -O3 warns falsely on "'" + s.
    s.insert(s.begin(), '\'');
    s.push_back('\'');
  }
  return s;
}

Aufruf fehler(std::string m) {
  Aufruf a;
  a.art = Aufruf::Art::Fehler;
  a.meldung = std::move(m);
  return a;
}

// `kopf` padded to the indent, then `text` broken between words so that no
// line is longer than ZEILE; later lines indented.
std::string absatz(std::string kopf, std::string_view text) {
  std::string r = std::move(kopf);
  std::size_t spalte = r.size();
  // A head of 17 bytes or more gets a line of its own: "  -o, --output FILE" has 19, whereas "
  // --zoom K" has 10 and is followed by 7 blanks.
  if (spalte >= EINZUG) {
    r += '\n';
    spalte = 0;
  }
  r.append(EINZUG - spalte, ' ');
  spalte = EINZUG;
  bool erstes = true;
  while (!text.empty()) {
    // Splits at single blanks, so two in a row give an empty word between them and both are
    // printed again. The columns in Hilfetext's file formats rely on this.
    const std::size_t lz = text.find(' ');
    const std::string_view wort = text.substr(0, lz);
    text = lz == std::string_view::npos ? std::string_view{} : text.substr(lz + 1);
    // Counts the blank before the word: from column 70 a word of 9 bytes just fits, one of 10
    // moves down. A word too long for a whole line is not cut.
    if (!erstes && spalte + 1 + wort.size() > ZEILE) {
      r += '\n';
      r.append(EINZUG, ' ');
      spalte = EINZUG;
      erstes = true;
    }
    if (!erstes) {
      r += ' ';
      ++spalte;
    }
    r += wort;
    spalte += wort.size();
    erstes = false;
  }
  return r + '\n';
}

}  // namespace

std::string Zeigbar_utf8(std::string_view s) {
  constexpr std::size_t HOECHSTENS = 200;
  std::string r;
  while (!s.empty()) {
    // Checked before each character, so none is split and the result can run slightly over: from
    // 199 bytes a four-byte character leads to 203, then the dots make 206.
    if (r.size() >= HOECHSTENS) {
      r += "...";
      break;
    }
    const std::size_t n = utf8_laenge(s);
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (n == 0) {
      // Not UTF-8: the byte's value, so that no terminal gets it raw.
      constexpr const char* ZIFFERN = "0123456789abcdef";
      r += "\\x";
      r += ZIFFERN[c >> 4];
      r += ZIFFERN[c & 0xF];
      // Only this one byte is skipped, and reading resumes at the next: E2 followed by "a" shows
      // as \xe2a.
      s.remove_prefix(1);
      continue;
    }
    // Control characters, C1 ones (U+0080..U+009F) included, would act on
    // the terminal or break the line.
    const bool steuer =
        n == 1 ? c < 0x20 || c == 0x7F : n == 2 && c == 0xC2 && static_cast<unsigned char>(s[1]) < 0xA0;
    if (steuer)
      r += '?';
    else
      r.append(s.substr(0, n));
    s.remove_prefix(n);
  }
  return r;
}

Aufruf Aufruf_lesen(const std::vector<std::string_view>& argumente) {
  Aufruf ergebnis;
  ergebnis.art = Aufruf::Art::Auftrag;
  // A reference into `ergebnis`, so options set through it are already part of the returned job.
  Einstellungen& s = ergebnis.auftrag.bild;
  bool datei_gegeben = false;

  for (std::size_t i = 0; i < argumente.size(); ++i) {
    std::string_view arg = argumente[i];
    if (arg == "--help" || arg == "-h") {
      Aufruf h;
      h.art = Aufruf::Art::Hilfe;
      return h;
    }
    if (arg.size() < 2 || arg[0] != '-')
      return fehler("unexpected argument '" + Zeigbar_utf8(arg) + "'; options are " + optionen_text());
    std::string_view name = arg, wert;
    bool wert_da = false;
    // Split at the first '=', so a value may contain more of them. "--fs=" gives an empty value
    // and does not take the next argument, and "-o=x.png" is not split, hence an unknown option.
    if (const auto gleich = arg.find('='); arg.starts_with("--") && gleich != std::string_view::npos) {
      name = arg.substr(0, gleich);
      wert = arg.substr(gleich + 1);
      wert_da = true;
    }
    if (name == "--help")
      return fehler("--help takes no value: " + wert_gezeigt(wert) + "; write --help alone");
    const bool ist_datei = name == "-o" || name == "--output", ist_zoom = name == "--zoom";
    const Option* opt = name.starts_with("--") ? Option_suchen(name.substr(2)) : nullptr;
    if (!ist_datei && !ist_zoom && !opt)
      return fehler("unknown option '" + Zeigbar_utf8(name) + "'; options are " + optionen_text());
    const std::string erlaubt = ist_datei ? DATEI_ERLAUBT : ist_zoom ? ZOOM_ERLAUBT : opt->erlaubt();
    if (!wert_da) {
      if (i + 1 >= argumente.size()) return fehler(std::string(name) + " needs a value: " + erlaubt);
      // The next argument is the value whatever it looks like: in "-o --help" the help request is
      // read as a file name and refused for its ending.
      wert = argumente[++i];
    }
    const auto falsch = [&] { return fehler(std::string(name) + " " + wert_gezeigt(wert) + ": " + erlaubt); };

    if (ist_zoom) {
      if (!zoom_lesen(wert, ergebnis.auftrag.zoom)) return falsch();
      continue;
    }
    if (!ist_datei) {
      if (Option_setzen(s, opt->name, wert) != Wahlergebnis::Gesetzt) return falsch();
      continue;
    }
    // Format and name are set together, so with several -o the last one decides both.
    if (endet_mit(wert, ".png"))
      ergebnis.auftrag.format = Dateiformat::PNG;
    else if (endet_mit(wert, ".bmp"))
      ergebnis.auftrag.format = Dateiformat::BMP;
    else if (endet_mit(wert, ".svg"))
      ergebnis.auftrag.format = Dateiformat::SVG;
    else if (endet_mit(wert, ".csv"))
      ergebnis.auftrag.format = Dateiformat::CSV;
    else
      return falsch();
    ergebnis.auftrag.datei = std::string(wert);
    datei_gegeben = true;
  }
  // Asked only after the loop, so --help works without a file and a faulty option is reported
  // first.
  if (!datei_gegeben) return fehler(std::string("no output file: give -o FILE, where ") + DATEI_ERLAUBT);
  return ergebnis;
}

std::string Hilfetext() {
  std::string h =
      "Usage: wellenbild-export [OPTION]... -o FILE\n"
      "Draws the WELLENBILD picture for the given settings, without the window's\n"
      "controls, as the window shows it.\n"
      "\n";
  // Default settings supply the defaults printed below, so the help follows a change in
  // Einstellungen.
  const Einstellungen start;
  for (const Option& o : OPTIONEN) {
    h += absatz("  --" + std::string(o.name) + " " + o.platzhalter,
                o.hilfe() + " (default " + o.wert(start) + ")");
    // Trailing blanks are cut because absatz could carry extra ones into the output.
    for (std::string_view t : o.liste) {
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      h += absatz("", t);
    }
  }
  h += absatz("  -o, --output FILE", "the picture; the extension chooses the format:");
  h += absatz("", ".png or .bmp  the window's pixels, 1017 x 708");
  h += absatz("", ".svg          vector graphics, the labels as outlines");
  h += absatz("", ".csv          the numbers behind it: row,quantity,x,value");
  h += absatz("  --zoom K",
              "PNG and BMP at K times the size, drawn anew at that size (2 or 3 for print and slides); "
              "the SVG's shown size: 0.5 to 8 (default 1)");
  h += absatz("  -h, --help", "this text");
  return h +
         "\n"
         "Options may also be written --fs=500. An existing file of that name is\n"
         "replaced; a symbolic link there is refused.\n"
         "Exit status: 0 written, 2 bad arguments or output not writable, 1 other failure.\n"
         "\n"
         "Example: wellenbild-export --signal 6 --fs 500 --n 32 --rows 3 --scale db -o fig.svg\n";
}

}  // namespace wb
