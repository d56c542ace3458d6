#include "export/exportwahl.h"

#include <cctype>

namespace wb {

namespace {

constexpr const char* OPTIONEN_TEXT =
    "--signal, --fs, --n, --rows, --scale, --axis, --scheme, -o (see --help)";
constexpr const char* DATEI_ERLAUBT = "the file name ends in .png, .bmp or .svg";

bool endet_mit(std::string_view s, std::string_view e) {
  if (s.size() <= e.size()) return false;
  const std::string_view ende = s.substr(s.size() - e.size());
  for (std::size_t i = 0; i < e.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(ende[i])) != e[i]) return false;
  return true;
}

Aufruf fehler(std::string m) {
  Aufruf a;
  a.art = Aufruf::Art::Fehler;
  a.meldung = std::move(m);
  return a;
}

}  // namespace

Aufruf Aufruf_lesen(const std::vector<std::string_view>& argumente) {
  Aufruf ergebnis;
  ergebnis.art = Aufruf::Art::Auftrag;
  Bildwahl& b = ergebnis.auftrag.bild;
  bool datei_gegeben = false;

  for (std::size_t i = 0; i < argumente.size(); ++i) {
    std::string_view arg = argumente[i];
    if (arg == "--help" || arg == "-h") {
      Aufruf h;
      h.art = Aufruf::Art::Hilfe;
      return h;
    }
    if (arg.size() < 2 || arg[0] != '-')
      return fehler("unexpected argument '" + Zeigbar(arg) + "'; options are " + OPTIONEN_TEXT);
    std::string_view name = arg, wert;
    bool wert_da = false;
    if (const auto gleich = arg.find('='); arg.starts_with("--") && gleich != std::string_view::npos) {
      name = arg.substr(0, gleich);
      wert = arg.substr(gleich + 1);
      wert_da = true;
    }
    const bool ist_datei = name == "-o" || name == "--output";
    const Option* opt = name.starts_with("--") ? Option_suchen(name.substr(2)) : nullptr;
    if (!ist_datei && !opt)
      return fehler("unknown option '" + Zeigbar(name) + "'; options are " + OPTIONEN_TEXT);
    const char* erlaubt = ist_datei ? DATEI_ERLAUBT : opt->erlaubt;
    if (!wert_da) {
      if (i + 1 >= argumente.size()) return fehler(std::string(name) + " needs a value: " + erlaubt);
      wert = argumente[++i];
    }
    const auto falsch = [&] { return fehler(std::string(name) + " " + Zeigbar(wert) + ": " + erlaubt); };

    if (!ist_datei) {
      if (Wahl_setzen(b, opt->name, wert) != Wahlergebnis::Gesetzt) return falsch();
      continue;
    }
    if (endet_mit(wert, ".png"))
      ergebnis.auftrag.format = Dateiformat::PNG;
    else if (endet_mit(wert, ".bmp"))
      ergebnis.auftrag.format = Dateiformat::BMP;
    else if (endet_mit(wert, ".svg"))
      ergebnis.auftrag.format = Dateiformat::SVG;
    else
      return falsch();
    ergebnis.auftrag.datei = std::string(wert);
    datei_gegeben = true;
  }
  if (!datei_gegeben)
    return fehler("no output file: give -o FILE, where the file name ends in .png, .bmp or .svg");
  return ergebnis;
}

std::string Hilfetext() {
  std::string signale;
  for (const char* s : SIGNAL_TEXTE) {
    std::string_view t(s);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    signale += "                 ";
    signale += t;
    signale += '\n';
  }
  return "Usage: wellenbild-export [OPTION]... -o FILE\n"
         "Draws the WELLENBILD picture for the given settings, without the window's\n"
         "controls, as the window shows it.\n"
         "\n"
         "  --signal S     test signal, numbered as in the list u(t)=: 1 to 17 (default 1)\n" +
         signale +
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

std::string Befehl(const Bildwahl& b) {
  // The link's fragment names every option once, in the order of the help.
  std::string zeile = "wellenbild-export --";
  for (const char c : Fragment(b)) {
    if (c == '&')
      zeile += " --";
    else
      zeile += c == '=' ? ' ' : c;
  }
  return zeile + " -o " + BEFEHL_DATEI;
}

}  // namespace wb
