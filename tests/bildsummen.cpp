// One line per setting (every signal, rate, length, scale, axis and scheme,
// four rows): the link's fragment and FNV-1a over the picture's pixels (one
// step per pixel).
// Built twice, with the window's long double and with the browser's integer
// extended format; the test compares the two lists.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "canvas/raster_canvas.h"
#include "plot/bild.h"
#include "plot/listen.h"
#include "plot/optionen.h"
#include "wahl.h"

int main() {
  using namespace wb;
  RasterCanvas c(BILD_BREITE, BILD_HOEHE);
  const auto a = std::make_unique<Arbeitsdaten>();
  for (int signal = 1; signal <= SIGNALE_ANZAHL; ++signal)
    for (int fs : RATEN_KHZ)
      for (int n : LAENGEN_N)
        for (int fest = 0; fest < 2; ++fest)
          for (int linear = 0; linear < 2; ++linear)
            for (int weiss = 0; weiss < 2; ++weiss) {
              const Einstellungen w = wb_test::Wahl(signal, fs, n, 3, linear != 0, fest != 0, weiss != 0);
              Bild_zeichnen_sparsam(c, w, *a);
              std::uint32_t h = 0x811c9dc5u;
              const std::uint32_t* p = c.pixels();
              for (int i = 0; i < BILD_BREITE * BILD_HOEHE; ++i) h = (h ^ (p[i] & 0xffffffu)) * 0x01000193u;
              std::printf("%s %08x\n", Fragment(w).c_str(), h);
            }
  return 0;
}
