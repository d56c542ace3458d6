/*
 * Turns the exporter's command line into a checked order, and the order's picture choice into the
 * settings for drawing. Aufruf_lesen walks the arguments once and returns an order, a request for
 * help or an error with its message; it prints nothing itself. Vorgabe then converts the choice
 * without checking it again, so values from elsewhere must already keep the same ranges.
 */
#include "app/exportwahl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace wb {

namespace {

constexpr const char* OPTIONEN = "--signal, --fs, --n, --rows, --scale, --axis, --scheme, -o (see --help)";

// The number must fill the whole string: "12a" stops before the end and fails, as do a leading
// blank, a plus sign and a value too large for int. A minus sign is read, so callers check the
// range. After a failure v may already hold the leading digits.
bool ganzzahl(std::string_view s, int& v) {
  if (s.empty()) return false;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v);
  return fehler == std::errc{} && ende == s.data() + s.size();
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string klein(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Strictly longer, so a bare ".png" without a name before it does not count. Case matters here;
// the caller passes a lowered copy.
bool endet_mit(const std::string& s, std::string_view e) {
  return s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

Aufruf fehler(std::string m) {
  Aufruf a;
  a.art = Aufruf::Art::Fehler;
  a.meldung = std::move(m);
  return a;
}

}  // namespace

// Makes foreign text fit for a message: control bytes become question marks and at most 200 bytes
// are kept, with dots marking the cut. Bytes from 0x80 up stay, so UTF-8 names remain readable.
std::string Zeigbar(std::string_view s) {
  std::string r(s.substr(0, 200));
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (s.size() > 200) r += "...";
  return r;
}

Farbschema Schema(bool weiss) {
  return weiss ? Farbschema{WEISS, SCHWARZ, ROT} : Farbschema{SCHWARZ, WEISS, GELB};
}

// Signals count from 1 outside and from 0 in the settings; fs goes from kHz to Hz, so 500 gives
// 500000 and Ts = 0.000002 s. Rows are cumulative: 2 switches on U1 and U2 but not U3.
Bildvorgabe Vorgabe(const Bildwahl& w) {
  Bildvorgabe v{};
  Einstellungen& s = v.s;
  s.u_nr = static_cast<std::uint8_t>(w.signal - 1);
  s.fs = static_cast<long double>(w.fs_kHz) * 1000;
  s.Ts = 1.0L / s.fs;
  s.N = w.N;
  s.Linear = w.linear;
  s.U1_an = w.zeilen >= 1;
  s.U2_an = w.zeilen >= 2;
  s.U3_an = w.zeilen >= 3;
  const Farbschema f = Schema(w.weiss);
  s.Hintergrund_weiss = w.weiss;
  s.Farbe_Text = f.text;
  s.Farbe_Kurve = f.kurve;
  s.Farbe_Raster = f.text;
  v.fenster = f.fenster;
  v.rgf = w.fest ? 1 : 0;
  return v;
}

// The first fault ends the reading, and so does a help option met before one. A repeated option
// overrides its earlier value.
Aufruf Aufruf_lesen(const std::vector<std::string_view>& argumente) {
  Aufruf ergebnis;
  ergebnis.art = Aufruf::Art::Auftrag;
  // Options write straight into the result; an error returns a fresh Aufruf, so a half-filled
  // order never leaves this function.
  Bildwahl& b = ergebnis.auftrag.bild;
  std::string datei;
  bool datei_gegeben = false;

  for (std::size_t i = 0; i < argumente.size(); ++i) {
    std::string_view arg = argumente[i];
    if (arg == "--help" || arg == "-h") {
      Aufruf h;
      h.art = Aufruf::Art::Hilfe;
      return h;
    }
    if (arg.size() < 2 || arg[0] != '-')
      return fehler("unexpected argument '" + Zeigbar(arg) + "'; options are " + OPTIONEN);
    std::string_view name = arg, wert;
    bool wert_da = false;
    // Only long options split, at the first equals sign: "--output=a=b.png" gives "a=b.png", while
    // "-o=a.png" stays whole and is unknown. With "--fs=" the value is empty but counts as given,
    // so the next argument is not consumed.
    if (const auto gleich = arg.find('='); arg.starts_with("--") && gleich != std::string_view::npos) {
      name = arg.substr(0, gleich);
      wert = arg.substr(gleich + 1);
      wert_da = true;
    }

    struct Option {
      std::string_view name;
      const char* erlaubt;  // the allowed values, for the messages
    };
    static constexpr Option OPTS[] = {
        {"--signal", "the signal is one of 1 to 17"},
        {"--fs", "fs/kHz is one of 1000, 500, 400, 250, 200, 100 or 50"},
        {"--n", "N is one of 128, 64, 32, 16 or 8"},
        {"--rows", "the rows shown are 0, 1, 2 or 3"},
        {"--scale", "the scale is linear or db"},
        {"--axis", "the frequency axis is variabel or fest"},
        {"--scheme", "the colour scheme is white or black"},
        {"-o", "the file name ends in .png, .bmp or .svg"},
        {"--output", "the file name ends in .png, .bmp or .svg"},
    };
    const auto opt =
        std::find_if(std::begin(OPTS), std::end(OPTS), [&](const Option& o) { return o.name == name; });
    // From here on the name is one in the table, which lets the last branch below stand for both
    // spellings of the output option. A new table entry needs its own branch before that one.
    if (opt == std::end(OPTS))
      return fehler("unknown option '" + Zeigbar(name) + "'; options are " + OPTIONEN);
    if (!wert_da) {
      if (i + 1 >= argumente.size()) return fehler(std::string(name) + " needs a value: " + opt->erlaubt);
      // The next argument is taken even when it starts with a dash: "--rows -1" fails on its
      // range, and "-o --help" on its ending.
      wert = argumente[++i];
    }
    const auto falsch = [&] { return fehler(std::string(name) + " " + Zeigbar(wert) + ": " + opt->erlaubt); };

    int zahl = 0;
    // Keywords and endings are compared in lower case, but the file name is stored from the
    // untouched value: "Fig.PNG" selects PNG and keeps its spelling.
    const std::string w = klein(wert);
    if (name == "--signal") {
      if (!ganzzahl(wert, zahl) || zahl < 1 || zahl > SIGNALE_ANZAHL) return falsch();
      b.signal = zahl;
    } else if (name == "--fs") {
      if (!ganzzahl(wert, zahl) ||
          std::find(std::begin(RATEN_KHZ), std::end(RATEN_KHZ), zahl) == std::end(RATEN_KHZ))
        return falsch();
      b.fs_kHz = zahl;
    } else if (name == "--n") {
      if (!ganzzahl(wert, zahl) ||
          std::find(std::begin(LAENGEN_N), std::end(LAENGEN_N), zahl) == std::end(LAENGEN_N))
        return falsch();
      b.N = zahl;
    } else if (name == "--rows") {
      if (!ganzzahl(wert, zahl) || zahl < 0 || zahl > 3) return falsch();
      b.zeilen = zahl;
    } else if (name == "--scale") {
      if (w != "linear" && w != "db") return falsch();
      b.linear = w == "linear";
    } else if (name == "--axis") {
      if (w != "variabel" && w != "fest") return falsch();
      b.fest = w == "fest";
    } else if (name == "--scheme") {
      if (w != "white" && w != "black") return falsch();
      b.weiss = w == "white";
    } else {  // -o, --output
      if (wert.empty()) return falsch();
      if (endet_mit(w, ".png"))
        ergebnis.auftrag.format = Dateiformat::PNG;
      else if (endet_mit(w, ".bmp"))
        ergebnis.auftrag.format = Dateiformat::BMP;
      else if (endet_mit(w, ".svg"))
        ergebnis.auftrag.format = Dateiformat::SVG;
      else
        return falsch();
      datei = std::string(wert);
      datei_gegeben = true;
    }
  }
  // Checked after the loop because the output option may stand anywhere; it alone is required, the
  // others keep the defaults of Bildwahl.
  if (!datei_gegeben)
    return fehler("no output file: give -o FILE, where the file name ends in .png, .bmp or .svg");
  ergebnis.auftrag.datei = std::move(datei);
  return ergebnis;
}

// The allowed values stand here as plain text and again in the option table's messages; a change
// to the checked lists or to the defaults must be carried into these texts by hand.
std::string Hilfetext() {
  return "Usage: wellenbild-export [OPTION]... -o FILE\n"
         "Draws the WELLENBILD picture for the given settings, without the window's\n"
         "controls, as the window shows it.\n"
         "\n"
         "  --signal S     test signal, numbered as in the list u(t)=: 1 to 17 (default 1)\n"
         "  --fs F         sampling frequency fs/kHz: 1000, 500, 400, 250, 200, 100, 50\n"
         "                 (default 1000)\n"
         "  --n N          window length N: 128, 64, 32, 16, 8 (default 128)\n"
         "  --rows R       rows shown below row 0, as after pressing \"U1 zeichnen\" ...\n"
         "                 \"U3 zeichnen\": 0, 1, 2, 3 (default 0)\n"
         "  --scale V      | U(f) | : linear or db (default linear)\n"
         "  --axis V       f-Achse : variabel or fest (default variabel)\n"
         "  --scheme V     colours: white (dark on white) or black (as after\n"
         "                 \"Invertieren\") (default white)\n"
         "  -o, --output FILE\n"
         "                 the picture; the extension chooses the format:\n"
         "                 .png or .bmp  the window's pixels, 1017 x 708\n"
         "                 .svg          vector graphics of the same picture\n"
         "  -h, --help     this text\n"
         "\n"
         "Options may also be written --fs=500. An existing file of that name is\n"
         "replaced; a symbolic link there is refused.\n"
         "Exit status: 0 written, 2 bad arguments or output not writable, 1 other failure.\n"
         "\n"
         "Example: wellenbild-export --signal 6 --fs 500 --n 32 --rows 3 --scale db -o fig.svg\n";
}

}  // namespace wb
