#include "plot/steuerreihe.h"

#include <algorithm>
#include <cstdlib>

#include "plot/listen.h"

namespace wb {

namespace {

constexpr std::string_view SKALA[] = {"linear", "in dB"};
constexpr std::string_view ACHSE[] = {"variabel", "fest"};
// The second row: the window's shapes, and the DFT lengths right-aligned
// as the list N = shows its numbers ("N": as long as the window).
constexpr const char* FENSTER_TEXTE[] = {"Rechteck", "Hann", "Hamming", "Blackman"};
constexpr const char* DFT_TEXTE[] = {"     N", "      8", "    16", "    32", "    64", "  128",
                                     "  256",  "  512",   "1024",   "2048",   "4096"};

// The panels' tab numbers are the design's; they take no focus. The names in
// words begin with a button's visible text where that is words, so that
// speech input finds the button by what it shows.
// clang-format off
constexpr Steuerelement TABELLE[] = {
    {"Pu",           Steuerart::Panel,         0, 686,  28, 21, "", 9},
    {"Lu",           Steuerart::Beschriftung,  3,   4,   0,  0, "u(t)=", -1, {}, {}, {}, "Pu"},
    {"CBu",          Steuerart::Liste,        30, 687, 190, 21, "", 0, "signal", SIGNAL_TEXTE, {}, {}, false, "Testsignal u(t)"},
    {"Pfabt",        Steuerart::Panel,       220, 687,  50, 21, "", 10},
    {"Lfabt",        Steuerart::Beschriftung, 10,   4,   0,  0, "fs/kHz=", -1, {}, {}, {}, "Pfabt"},
    {"CBfabt",       Steuerart::Liste,       272, 687,  52, 21, "", 1, "fs", RATEN_TEXTE, {}, {}, false, "Abtastfrequenz fs in kHz"},
    {"Pn",           Steuerart::Panel,       324, 686,  35, 21, "", 8},
    {"Ln",           Steuerart::Beschriftung, 10,   4,   0,  0, "N = ", -1, {}, {}, {}, "Pn"},
    {"CBn",          Steuerart::Liste,       361, 687,  53, 21, "", 2, "n", LAENGEN_TEXTE, {}, {}, false, "Fensterlänge N"},
    {"Plin",         Steuerart::Panel,       414, 686,  50, 21, "", 7},
    {"Llin",         Steuerart::Beschriftung, 10,   4,   0,  0, "| U(f) | :", -1, {}, {}, {}, "Plin"},
    {"RGlinear",     Steuerart::Gruppe,      465, 678, 100, 29, "", 3, "scale", {}, SKALA, {}, false, "Betrag von U(f)"},
    {"Pf",           Steuerart::Panel,       567, 686,  52, 21, "", 12},
    {"Lf",           Steuerart::Beschriftung,  1,   4,   0,  0, " f-Achse :", -1, {}, {}, {}, "Pf", true},
    {"RGf",          Steuerart::Gruppe,      620, 678, 125, 29, "", 11, "axis", {}, ACHSE, {}, false, "Frequenzachse"},
    {"Bhintergrund", Steuerart::Knopf,       755, 686,  80, 21, "Invertieren", 4, {}, {}, {}, {}, false, "Invertieren: Farben umkehren"},
    {"Bbmp",         Steuerart::Knopf,       845, 686,  90, 21, "Bild --> BMP", 5, {}, {}, {}, {}, false, "Bild als BMP speichern: der ganze Bildschirm"},
    {"Bende",        Steuerart::Knopf,       945, 686,  70, 21, "Beenden", 6, {}, {}, {}, {}, false, "Programm beenden"},
    {"Bu1",          Steuerart::Knopf,       475, 280,  70, 23, "U1 zeichnen", 13, {}, {}, {}, {}, false, "U1 zeichnen: Zeile 1, das abgetastete Signal"},
    {"Bu2",          Steuerart::Knopf,       475, 458,  70, 23, "U2 zeichnen", 14, {}, {}, {}, {}, false, "U2 zeichnen: Zeile 2, das Rechteckfenster"},
    {"Bu3",          Steuerart::Knopf,       475, 635,  70, 23, "U3 zeichnen", 15, {}, {}, {}, {}, false, "U3 zeichnen: Zeile 3, die periodische Fortsetzung"},
    // The second row, below the first, opened from the picture's menu.
    {"Pfenster",     Steuerart::Panel,         0, 716,  52, 21, "", 20, {}, {}, {}, {}, false, {}, 1},
    {"Lfenster",     Steuerart::Beschriftung,  5,   4,   0,  0, "Fenster :", -1, {}, {}, {}, "Pfenster", false, {}, 1},
    {"CBfenster",    Steuerart::Liste,        54, 717,  80, 21, "", 16, "window", FENSTER_TEXTE, {}, {}, false, "Fensterfunktion für Zeile 2 und 3", 1},
    {"Pdft",         Steuerart::Panel,       142, 716,  35, 21, "", 21, {}, {}, {}, {}, false, {}, 1},
    {"Ldft",         Steuerart::Beschriftung, 10,   4,   0,  0, "M = ", -1, {}, {}, {}, "Pdft", false, {}, 1},
    {"CBdft",        Steuerart::Liste,       179, 717,  53, 21, "", 17, "dft", DFT_TEXTE, {}, {}, false, "DFT-Länge M für Zeile 3, mit Nullen aufgefüllt", 1},
    {"Pton",         Steuerart::Panel,       240, 716,  50, 21, "", 22, {}, {}, {}, {}, false, {}, 1},
    {"Lton",         Steuerart::Beschriftung, 10,   4,   0,  0, "f0/kHz=", -1, {}, {}, {}, "Pton", false, {}, 1},
    {"Eton",         Steuerart::Zahl,        292, 717,  72, 21, "", 18, "ton", {}, {}, {}, false, "Frequenz f0 in kHz des Tons, Signal 18", 1},
    {"Rton",         Steuerart::Regler,      372, 717, 400, 21, "", 19, "ton", {}, {}, {}, false, "Frequenz f0 des Tons, Schieberegler", 1},
};
// clang-format on

}  // namespace

const std::span<const Steuerelement> STEUERREIHE = TABELLE;

const Steuerelement& Steuerelement_von(std::string_view name, std::span<const Steuerelement> tabelle) {
  const auto e =
      std::find_if(tabelle.begin(), tabelle.end(), [&](const Steuerelement& s) { return s.name == name; });
  if (e == tabelle.end()) std::abort();  // a name the table lacks is a fault in the code
  return *e;
}

}  // namespace wb
