#include "app/foto_nummer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace wb {

std::string BMP_Dateiname(int nummer) {
  char name[32];
  std::snprintf(name, sizeof name, "WELLENBILD%02d.BMP", nummer);
  return name;
}

int BMP_freie_Nummer() {
  for (int k = 1; k <= BMP_LETZTE_NUMMER; ++k) {
    // Non-blocking, so that a FIFO under the name cannot hang the search.
    const int fd = ::open(BMP_Dateiname(k).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return k;
    ::close(fd);
  }
  return 0;
}

}  // namespace wb
