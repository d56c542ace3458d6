#pragma once
// The capture's file names: WELLENBILD01.BMP ... WELLENBILD99.BMP in the
// working directory, and the lowest one that is free.
#include <string>

namespace wb {

inline constexpr int BMP_LETZTE_NUMMER = 99;

// "WELLENBILD" + two digits + ".BMP", no directory part.
std::string BMP_Dateiname(int nummer);

// The lowest number from 1 to 99 whose file cannot be opened for reading; 0
// when all are taken. Every file opened is closed again at once, so the
// files stay free to be deleted or replaced while the program runs.
int BMP_freie_Nummer();

}  // namespace wb
