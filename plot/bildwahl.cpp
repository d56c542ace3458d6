/*
 * Translates a picture choice between option texts, a link's fragment and the settings a redraw
 * takes. Fragment_lesen resets the choice, splits the link into pairs and hands name and value to
 * Wahl_setzen, which looks the name up in OPTIONEN and stores the value only if it is allowed.
 * Fragment goes the other way, and Vorgabe turns a finished choice into settings, window colour
 * and axis item. Apart from the constant tables no state is kept between calls.
 */
#include "plot/bildwahl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace wb {

// Position i belongs to signal i + 1, so it equals the u_nr that Vorgabe computes; reordering the
// texts would label the wrong signal.
const char* const SIGNAL_TEXTE[SIGNALE_ANZAHL] = {
    " 1: Rechteck- Impuls  Breite 50us",   " 2: Dreieck- Impuls  Breite 50us",
    " 3: (1- cos) - Impuls  Breite 50us",  " 4: Hamming- Funktion  Breite 50us",
    " 5: Blackman- Funktion  Breite 50us", " 6: Abkl. Sinus, 20 kHz, Tau = 40us",
    " 7: Abkl. Sinus, 20 kHz, Tau = 30 T", " 8: Sinus, 10 kHz, 1 Periode",
    " 9: Sinus, 20 kHz, 1 Periode",        "10: (1- cos) - Doppelimpuls ",
    "11: Sägezahn- Impuls  Breite 50us",   "12: Exponentialfunktion Tau = 40us ",
    "13: Sinushalbschwing. Breite 50us",   "14: Trapezsignal Breite 3*[50us/3]",
    "15: Parabelbögen Breite 4*[50us/4]",  "16: Sinus, 31.25 kHz, 1 Periode",
    "17: Cosinus, 15.625 kHz, 1 Periode ",
};
// Runs parallel to RATEN_KHZ: item 1 reads 500 and stands for RATEN_KHZ[1] = 500. Both must change
// together.
const char* const RATEN_TEXTE[7] = {" 1000", "   500", "   400", "   250", "   200", "   100", "     50"};
const char* const LAENGEN_TEXTE[5] = {"  128", "    64", "    32", "    16", "      8"};

// A row here only makes a name known. Wahl_setzen needs a branch of its own for it, because its
// last else takes every name not tested before as "scheme".
const Option OPTIONEN[7] = {
    {"signal", "the signal is one of 1 to 17", "1 bis 17"},
    {"fs", "fs/kHz is one of 1000, 500, 400, 250, 200, 100 or 50", "1000, 500, 400, 250, 200, 100, 50"},
    {"n", "N is one of 128, 64, 32, 16 or 8", "128, 64, 32, 16, 8"},
    {"rows", "the rows shown are 0, 1, 2 or 3", "0, 1, 2, 3"},
    {"scale", "the scale is linear or db", "linear, db"},
    {"axis", "the frequency axis is variabel or fest", "variabel, fest"},
    {"scheme", "the colour scheme is white or black", "white, black"},
};

namespace {

// The whole text must be the number: from_chars takes no leading blank or '+', and the end check
// refuses "12x". In that case v already holds 12, so callers read into a temporary and copy it
// only on success.
bool ganzzahl(std::string_view s, int& v) {
  if (s.empty()) return false;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v);
  return fehler == std::errc{} && ende == s.data() + s.size();
}

std::string klein(std::string_view s) {
  std::string r(s);
  // tolower is undefined for negative values other than EOF, which a plain char above 0x7F can be;
  // hence the detour over unsigned char.
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

template <std::size_t K>
bool in_liste(const int (&liste)[K], int v) {
  return std::find(std::begin(liste), std::end(liste), v) != std::end(liste);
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
    // Two characters must follow the '%'. A cut-off "%4" at the end, or "%zz", is kept as it
    // stands.
    if (s[i] == '%' && i + 2 < s.size()) {
      const int h = hexziffer(s[i + 1]), l = hexziffer(s[i + 2]);
      if (h >= 0 && l >= 0) {
        // "%64" gives 6 * 16 + 4 = 100, the letter d. Skipping both digits means the result is not
        // decoded again: "%2564" becomes "%64".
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

std::string Zeigbar(std::string_view s) {
  // The limit counts bytes, and substr accepts shorter texts. Bytes from 0x80 up pass the unsigned
  // test below, so UTF-8 letters are not replaced.
  std::string r(s.substr(0, 200));
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (s.size() > 200) r += "...";
  return r;
}

Farbschema Schema(bool weiss) {
  return weiss ? Farbschema{WEISS, SCHWARZ, ROT} : Farbschema{SCHWARZ, WEISS, GELB};
}

// The window colour has no field in the settings, so a caller that clears the background takes it
// from Schema itself, as Vorgabe does.
void Schema_setzen(Einstellungen& s, bool weiss) {
  const Farbschema f = Schema(weiss);
  s.Hintergrund_weiss = weiss;
  s.Farbe_Text = f.text;
  s.Farbe_Kurve = f.kurve;
  s.Farbe_Raster = f.text;
}

Bildvorgabe Vorgabe(const Bildwahl& w) {
  Bildvorgabe v{};
  Einstellungen& s = v.s;
  // The choice counts signals from 1, the settings from 0: signal 6 becomes u_nr 5.
  s.u_nr = static_cast<std::uint8_t>(w.signal - 1);
  // From kHz to Hz: 500 gives fs = 500000 and Ts = 2 us. Ts is derived here and must follow any
  // change of fs.
  s.fs = reell(w.fs_kHz) * 1000;
  s.Ts = 1 / s.fs;
  s.N = w.N;
  s.Linear = w.linear;
  // Rows add up from the top: zeilen = 2 switches on U1 and U2 but not U3.
  s.U1_an = w.zeilen >= 1;
  s.U2_an = w.zeilen >= 2;
  s.U3_an = w.zeilen >= 3;
  Schema_setzen(s, w.weiss);
  v.fenster = Schema(w.weiss).fenster;
  v.rgf = w.fest ? 1 : 0;
  return v;
}

const Option* Option_suchen(std::string_view name) {
  const auto o = std::find_if(std::begin(OPTIONEN), std::end(OPTIONEN),
                              [&](const Option& opt) { return opt.name == name; });
  return o == std::end(OPTIONEN) ? nullptr : o;
}

// A value is checked completely before the field is written, so a refusal leaves the choice
// unchanged. Names must arrive in lower case; the words of a value may come in any case.
Wahlergebnis Wahl_setzen(Bildwahl& b, std::string_view name, std::string_view wert) {
  if (!Option_suchen(name)) return Wahlergebnis::Unbekannt;
  int zahl = 0;
  const std::string w = klein(wert);
  // The first word stands for true: "linear", "fest" and "white" set their flags, the second word
  // clears them, anything else is Falsch.
  const auto zwei = [&](const char* ja, const char* nein, bool& ziel) {
    if (w != ja && w != nein) return Wahlergebnis::Falsch;
    ziel = w == ja;
    return Wahlergebnis::Gesetzt;
  };
  if (name == "signal") {
    if (!ganzzahl(wert, zahl) || zahl < 1 || zahl > SIGNALE_ANZAHL) return Wahlergebnis::Falsch;
    b.signal = zahl;
  } else if (name == "fs") {
    if (!ganzzahl(wert, zahl) || !in_liste(RATEN_KHZ, zahl)) return Wahlergebnis::Falsch;
    b.fs_kHz = zahl;
  } else if (name == "n") {
    if (!ganzzahl(wert, zahl) || !in_liste(LAENGEN_N, zahl)) return Wahlergebnis::Falsch;
    b.N = zahl;
  } else if (name == "rows") {
    if (!ganzzahl(wert, zahl) || zahl < 0 || zahl > 3) return Wahlergebnis::Falsch;
    b.zeilen = zahl;
  } else if (name == "scale") {
    return zwei("linear", "db", b.linear);
  } else if (name == "axis") {
    return zwei("fest", "variabel", b.fest);
  } else {  // scheme
    return zwei("white", "black", b.weiss);
  }
  return Wahlergebnis::Gesetzt;
}

// Writes every option, defaults too, so reading the text back with Fragment_lesen gives an equal
// choice if the values are in range.
std::string Fragment(const Bildwahl& b) {
  std::string f = "signal=";
  f += std::to_string(b.signal);
  f += "&fs=";
  f += std::to_string(b.fs_kHz);
  f += "&n=";
  f += std::to_string(b.N);
  f += "&rows=";
  f += std::to_string(b.zeilen);
  f += b.linear ? "&scale=linear" : "&scale=db";
  f += b.fest ? "&axis=fest" : "&axis=variabel";
  f += b.weiss ? "&scheme=white" : "&scheme=black";
  return f;
}

std::vector<std::string> Fragment_lesen(std::string_view fragment, Bildwahl& b) {
  std::vector<std::string> notizen;
  // Options the link does not name get their defaults, not what b held before.
  b = Bildwahl{};
  while (!fragment.empty()) {
    const auto und = fragment.find('&');
    // Decoding follows the split, so "%26" inside a pair does not end it. The '=' is looked for
    // afterwards, so "%3D" does separate name and value.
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
    switch (Wahl_setzen(b, name, std::string_view(teil).substr(gleich + 1))) {
      case Wahlergebnis::Gesetzt:
        break;
      case Wahlergebnis::Unbekannt:
        notizen.push_back(zeig + "unbekannter Name (bekannt: signal, fs, n, rows, scale, axis, scheme)");
        break;
      case Wahlergebnis::Falsch:
        // The lookup cannot be null here: Falsch is returned only after the name was found.
        notizen.push_back(zeig + name + " ist eins von " + Option_suchen(name)->werte);
        break;
    }
  }
  return notizen;
}

}  // namespace wb
