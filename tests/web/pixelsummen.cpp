// The export tool's picture (the pixels its PNG holds) for each setting named
// as a link's fragment, one per line on stdin: prints the fragment and the
// FNV-1a (32 bit) over its RGB bytes, as the browser test sums its canvas.
// With the argument "alle", for every setting with all four rows, as the
// option table gives them (tests/alle_einstellungen.h), instead: the
// browser's long run takes its list from here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "alle_einstellungen.h"
#include "plot/bilddatei.h"
#include "plot/optionen.h"

namespace {

void summe(const wb::Einstellungen& w) {
  const wb::RasterCanvas bild = wb::Bild_als_Raster(w);
  std::uint32_t h = 0x811c9dc5u;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const std::uint32_t p = bild.pixel(x, y);
      for (const std::uint32_t k : {p >> 16, (p >> 8) & 0xFFu, p & 0xFFu}) h = (h ^ k) * 0x01000193u;
    }
  std::printf("%s %08x\n", wb::Fragment(w).c_str(), h);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "alle") == 0) {
    wb_test::Alle_einstellungen({{"rows", "3"}}, summe);
    return 0;
  }
  std::string zeile;
  while (std::getline(std::cin, zeile)) {
    wb::Einstellungen w;
    if (!wb::Fragment_lesen(zeile, w).empty()) {
      std::printf("%s bad\n", zeile.c_str());
      continue;
    }
    summe(w);
  }
  return 0;
}
