/*
 * Holds the padded texts of the rate and window length lists, item i reading as value i of
 * RATEN_KHZ or LAENGEN_N.
 */
#include "plot/listen.h"

namespace wb {

const std::array<const char*, RATEN_KHZ.size()> RATEN_TEXTE = {" 1000",  "   500", "   400", "   250",
                                                               "   200", "   100", "     50"};
const std::array<const char*, LAENGEN_N.size()> LAENGEN_TEXTE = {"  128", "    64", "    32", "    16",
                                                                 "      8"};

}  // namespace wb
