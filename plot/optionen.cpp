#include "plot/optionen.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "plot/listen.h"

namespace wb {

namespace {

bool ganzzahl(std::string_view s, int& v) {
  if (s.empty()) return false;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v);
  return fehler == std::errc{} && ende == s.data() + s.size();
}

std::string klein(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// A number of the list, or none.
template <std::size_t K>
bool aus_liste(const std::array<int, K>& liste, std::string_view wert, int& v) {
  return ganzzahl(wert, v) && std::find(liste.begin(), liste.end(), v) != liste.end();
}

// One of two words: `ja` sets the flag, `nein` clears it.
bool wort(std::string_view wert, const char* ja, const char* nein, bool& ziel) {
  const std::string w = klein(wert);
  if (w != ja && w != nein) return false;
  ziel = w == ja;
  return true;
}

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

}  // namespace

const std::array<Option, 7> OPTIONEN = {{
    {"signal", "S", "test signal, numbered as in the list u(t)=: 1 to 17", "the signal is one of 1 to 17",
     "1 bis 17", SIGNAL_TEXTE,
     [](Einstellungen& s, std::string_view w) {
       int v = 0;
       if (!ganzzahl(w, v) || v < 1 || v > SIGNALE_ANZAHL) return false;
       s.u_nr = static_cast<std::uint8_t>(v - 1);
       return true;
     },
     [](const Einstellungen& s) { return std::to_string(s.u_nr + 1); }},
    {"fs",
     "F",
     "sampling frequency fs/kHz: 1000, 500, 400, 250, 200, 100, 50",
     "fs/kHz is one of 1000, 500, 400, 250, 200, 100 or 50",
     "1000, 500, 400, 250, 200, 100, 50",
     {},
     [](Einstellungen& s, std::string_view w) {
       int v = 0;
       if (!aus_liste(RATEN_KHZ, w, v)) return false;
       s.fs = reell(v) * 1000;
       return true;
     },
     [](const Einstellungen& s) { return std::to_string(lrint(s.fs / 1000)); }},
    {"n",
     "N",
     "window length N: 128, 64, 32, 16, 8",
     "N is one of 128, 64, 32, 16 or 8",
     "128, 64, 32, 16, 8",
     {},
     [](Einstellungen& s, std::string_view w) {
       int v = 0;
       if (!aus_liste(LAENGEN_N, w, v)) return false;
       s.N = v;
       return true;
     },
     [](const Einstellungen& s) { return std::to_string(s.N); }},
    {"rows",
     "R",
     "rows shown below row 0, as after pressing \"U1 zeichnen\" ... \"U3 zeichnen\": 0, 1, 2, 3",
     "the rows shown are 0, 1, 2 or 3",
     "0, 1, 2, 3",
     {},
     [](Einstellungen& s, std::string_view w) {
       int v = 0;
       if (!ganzzahl(w, v) || v < 0 || v > 3) return false;
       s.Zeilen_setzen(v);
       return true;
     },
     [](const Einstellungen& s) { return std::to_string(s.Zeilen()); }},
    {"scale",
     "V",
     "| U(f) | : linear or db",
     "the scale is linear or db",
     "linear, db",
     {},
     [](Einstellungen& s, std::string_view w) { return wort(w, "linear", "db", s.Linear); },
     [](const Einstellungen& s) { return std::string(s.Linear ? "linear" : "db"); }},
    {"axis",
     "V",
     "f-Achse : variabel or fest",
     "the frequency axis is variabel or fest",
     "variabel, fest",
     {},
     [](Einstellungen& s, std::string_view w) {
       bool fest = false;
       if (!wort(w, "fest", "variabel", fest)) return false;
       s.f_Achse = fest ? Frequenzachse::Fest : Frequenzachse::Variabel;
       return true;
     },
     [](const Einstellungen& s) {
       return std::string(s.f_Achse == Frequenzachse::Fest ? "fest" : "variabel");
     }},
    {"scheme",
     "V",
     "colours: white (dark on white) or black (as after \"Invertieren\")",
     "the colour scheme is white or black",
     "white, black",
     {},
     [](Einstellungen& s, std::string_view w) { return wort(w, "white", "black", s.Hintergrund_weiss); },
     [](const Einstellungen& s) { return std::string(s.Hintergrund_weiss ? "white" : "black"); }},
}};

std::string Zeigbar(std::string_view s) {
  std::string r(s.substr(0, 200));
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (s.size() > 200) r += "...";
  return r;
}

const Option* Option_suchen(std::string_view name) {
  const auto o =
      std::find_if(OPTIONEN.begin(), OPTIONEN.end(), [&](const Option& opt) { return opt.name == name; });
  return o == OPTIONEN.end() ? nullptr : &*o;
}

std::string Optionsnamen(std::string_view vor, std::string_view trenner) {
  std::string r;
  for (const Option& o : OPTIONEN) {
    if (!r.empty()) r += trenner;
    r += vor;
    r += o.name;
  }
  return r;
}

Wahlergebnis Option_setzen(Einstellungen& s, std::string_view name, std::string_view wert) {
  const Option* o = Option_suchen(name);
  if (!o) return Wahlergebnis::Unbekannt;
  Einstellungen neu = s;  // a refused value leaves everything as it was
  if (!o->setzen(neu, wert)) return Wahlergebnis::Falsch;
  s = neu;
  return Wahlergebnis::Gesetzt;
}

std::string Fragment(const Einstellungen& s) {
  std::string f;
  for (const Option& o : OPTIONEN) {
    if (!f.empty()) f += '&';
    f += o.name;
    f += '=';
    f += o.wert(s);
  }
  return f;
}

std::vector<std::string> Fragment_lesen(std::string_view fragment, Einstellungen& s) {
  std::vector<std::string> notizen;
  std::vector<std::string> gesetzt;  // the names set so far
  s = Einstellungen{};
  while (!fragment.empty()) {
    const auto und = fragment.find('&');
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
    switch (Option_setzen(s, name, std::string_view(teil).substr(gleich + 1))) {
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
        notizen.push_back(zeig + "unbekannter Name (bekannt: " + Optionsnamen("", ", ") + ")");
        break;
      case Wahlergebnis::Falsch:
        notizen.push_back(zeig + name + " ist eins von " + Option_suchen(name)->werte);
        break;
    }
  }
  return notizen;
}

std::string Befehl(const Einstellungen& s) {
  std::string zeile = "wellenbild-export";
  for (const Option& o : OPTIONEN) {
    zeile += " --";
    zeile += o.name;
    zeile += ' ';
    zeile += o.wert(s);
  }
  return zeile + " -o " + BEFEHL_DATEI;
}

}  // namespace wb
