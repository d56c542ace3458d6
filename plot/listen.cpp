#include "plot/listen.h"

namespace wb {

const std::array<const char*, SIGNALE_ANZAHL> SIGNAL_TEXTE = {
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
const std::array<const char*, 7> RATEN_TEXTE = {" 1000",  "   500", "   400", "   250",
                                                "   200", "   100", "     50"};
const std::array<const char*, 5> LAENGEN_TEXTE = {"  128", "    64", "    32", "    16", "      8"};

}  // namespace wb
