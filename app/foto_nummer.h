#pragma once
// The capture's file names: WELLENBILD01.BMP ... WELLENBILD99.BMP in the
// working directory, and the lowest one that is free.
#include <string>

namespace wb {

inline constexpr int BMP_LETZTE_NUMMER = 99;

// "WELLENBILD" + two digits + ".BMP", no directory part.
std::string BMP_Dateiname(int nummer);

// The lowest number from 1 to 99 under whose name nothing exists (no file,
// readable or not, no link, dangling or not, nothing else); 0 when all are
// taken. No file is opened, so they stay free to be deleted while the
// program runs.
int BMP_freie_Nummer();

}  // namespace wb
