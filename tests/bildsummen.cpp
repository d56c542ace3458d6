// One line per setting (every signal, rate, length, scale, axis and scheme,
// four rows, as the option table gives them; then the extensions: every
// window and DFT length at every rate, length and axis, on the tone at both
// ends of f0, in dB): the link's fragment and FNV-1a over the picture's
// pixels (one step per pixel); first a line with their number.
// Built twice, with the window's long double and with the browser's integer
// extended format; the test compares the two lists.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "alle_einstellungen.h"
#include "canvas/raster_canvas.h"
#include "plot/bild.h"
#include "plot/optionen.h"

int main() {
  using namespace wb;
  RasterCanvas c(BILD_BREITE, BILD_HOEHE);
  const auto a = std::make_unique<Arbeitsdaten>();
  const auto summe = [&](const Einstellungen& w) {
    Bild_zeichnen_sparsam(c, w, *a);
    std::uint32_t h = 0x811c9dc5u;
    const std::uint32_t* p = c.pixels();
    for (int i = 0; i < BILD_BREITE * BILD_HOEHE; ++i) h = (h ^ (p[i] & 0xffffffu)) * 0x01000193u;
    std::printf("%s %08x\n", Fragment(w).c_str(), h);
  };
  const std::initializer_list<wb_test::Festwert> alle = {{"rows", "3"}};
  const std::initializer_list<wb_test::Festwert> ton = {
      {"signal", "18"}, {"rows", "3"}, {"scale", "db"}, {"scheme", "white"}};
  const std::initializer_list<std::string_view> erweiterungen = {"window", "dft", "ton"};
  std::printf("%ld settings\n",
              wb_test::Einstellungen_anzahl(alle) + wb_test::Einstellungen_anzahl(ton, erweiterungen));
  wb_test::Alle_einstellungen(alle, summe);
  wb_test::Alle_einstellungen(ton, summe, erweiterungen);
  return 0;
}
