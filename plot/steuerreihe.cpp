#include "plot/steuerreihe.h"

#include <algorithm>
#include <cstdlib>

#include "plot/listen.h"

namespace wb {

// clang-format off
const std::array<Steuerelement, 21> STEUERREIHE = {{
    {"Pu",           Steuerart::Panel,         0, 686,  28, 21, ""},
    {"Lu",           Steuerart::Beschriftung,  3,   4,   0,  0, "u(t)=", -1, {}, {}, {}, {}, "Pu"},
    {"CBu",          Steuerart::Liste,        30, 687, 190, 21, "", 0, "signal", SIGNAL_TEXTE, {}, {}, {}, false, "u(t)="},
    {"Pfabt",        Steuerart::Panel,       220, 687,  50, 21, ""},
    {"Lfabt",        Steuerart::Beschriftung, 10,   4,   0,  0, "fs/kHz=", -1, {}, {}, {}, {}, "Pfabt"},
    {"CBfabt",       Steuerart::Liste,       272, 687,  52, 21, "", 1, "fs", RATEN_TEXTE, {}, {}, {}, false, "fs/kHz="},
    {"Pn",           Steuerart::Panel,       324, 686,  35, 21, ""},
    {"Ln",           Steuerart::Beschriftung, 10,   4,   0,  0, "N = ", -1, {}, {}, {}, {}, "Pn"},
    {"CBn",          Steuerart::Liste,       361, 687,  53, 21, "", 2, "n", LAENGEN_TEXTE, {}, {}, {}, false, "N ="},
    {"Plin",         Steuerart::Panel,       414, 686,  50, 21, ""},
    {"Llin",         Steuerart::Beschriftung, 10,   4,   0,  0, "| U(f) | :", -1, {}, {}, {}, {}, "Plin"},
    {"RGlinear",     Steuerart::Gruppe,      465, 678, 100, 29, "", 3, "scale", {}, {"linear", "in dB"}, {"linear", "db"}, {}, false, "| U(f) |"},
    {"Pf",           Steuerart::Panel,       567, 686,  52, 21, ""},
    {"Lf",           Steuerart::Beschriftung,  1,   4,   0,  0, " f-Achse :", -1, {}, {}, {}, {}, "Pf", true},
    {"RGf",          Steuerart::Gruppe,      620, 678, 125, 29, "", 11, "axis", {}, {"variabel", "fest"}, {"variabel", "fest"}, {}, false, "f-Achse"},
    {"Bhintergrund", Steuerart::Knopf,       755, 686,  80, 21, "Invertieren", 4},
    {"Bbmp",         Steuerart::Knopf,       845, 686,  90, 21, "Bild --> BMP", 5},
    {"Bende",        Steuerart::Knopf,       945, 686,  70, 21, "Beenden", 6},
    {"Bu1",          Steuerart::Knopf,       475, 280,  70, 23, "U1 zeichnen", 13},
    {"Bu2",          Steuerart::Knopf,       475, 458,  70, 23, "U2 zeichnen", 14},
    {"Bu3",          Steuerart::Knopf,       475, 635,  70, 23, "U3 zeichnen", 15},
}};
// clang-format on

const Steuerelement& Steuerelement_von(std::string_view name) {
  const auto e = std::find_if(STEUERREIHE.begin(), STEUERREIHE.end(),
                              [&](const Steuerelement& s) { return s.name == name; });
  if (e == STEUERREIHE.end()) std::abort();  // a name the table lacks is a fault in the code
  return *e;
}

}  // namespace wb
