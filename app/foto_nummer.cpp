#include "app/foto_nummer.h"

#include <sys/stat.h>

#include <cstdio>

namespace wb {

std::string BMP_Dateiname(int nummer) {
  char name[32];
  std::snprintf(name, sizeof name, "WELLENBILD%02d.BMP", nummer);
  return name;
}

int BMP_freie_Nummer() {
  for (int k = 1; k <= BMP_LETZTE_NUMMER; ++k) {
    // The entry itself, not what a link points to: a dangling link takes its
    // name too. Nothing is opened, so a FIFO cannot hang the search. Where
    // even that look fails (a folder we may not search), the write says why.
    struct stat st {};
    if (::lstat(BMP_Dateiname(k).c_str(), &st) != 0) return k;
  }
  return 0;
}

}  // namespace wb
