// The page's way into the core: a small C interface over the picture's
// settings (the table of options in plot/optionen.h, as the export tool reads
// them), the redraw onto the raster canvas and the SVG of the same redraw.
// The page keeps no settings of its own; it asks here.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE  // natively, for the tests
#endif

#include <cstdint>
#include <memory>
#include <string>

#include "canvas/raster_canvas.h"
#include "canvas/skalen_canvas.h"
#include "canvas/svg_canvas.h"
#include "plot/bild.h"
#include "plot/optionen.h"

namespace {

using namespace wb;

struct Zustand {
  Einstellungen wahl;
  // In the page's canvas's byte order: the pixels go to it as they are.
  RasterCanvas canvas{BILD_BREITE, BILD_HOEHE, Pixelformat::RGBA};
  // The picture at the screen's pixels, kept while scale and size stay.
  std::unique_ptr<SkalenCanvas> skaliert;
  Arbeitsdaten a;    // kept: a redraw computes only what the change needs
  std::string text;  // the last string handed out
};

Zustand& z() {
  static const auto zustand = std::make_unique<Zustand>();  // the data sets are large: not static storage
  return *zustand;
}

const char* heraus(std::string s) {
  z().text = std::move(s);
  return z().text.c_str();
}

}  // namespace

extern "C" {

// Reads a link's fragment (without '#') over the defaults; the notes on pairs
// passed over, one per line, or "".
EMSCRIPTEN_KEEPALIVE const char* wb_fragment_lesen(const char* fragment) {
  std::string notizen;
  for (const std::string& n : Fragment_lesen(fragment, z().wahl)) notizen += n + "\n";
  return heraus(std::move(notizen));
}

// Sets one option as the link names it: 0 set, 1 unknown name, 2 value not allowed.
EMSCRIPTEN_KEEPALIVE int wb_setzen(const char* name, const char* wert) {
  return static_cast<int>(Option_setzen(z().wahl, name, wert));
}

// The fragment of the present settings.
EMSCRIPTEN_KEEPALIVE const char* wb_fragment() { return heraus(Fragment(z().wahl)); }

// The present value of an option, as the link writes it; "" for an unknown name.
EMSCRIPTEN_KEEPALIVE const char* wb_wert(const char* name) {
  const Option* o = Option_suchen(name);
  return heraus(o ? o->wert(z().wahl) : std::string());
}

// Redraws the picture; returns its pixels as RGBA bytes, row by row.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* wb_zeichnen() {
  Zustand& zu = z();
  Bild_zeichnen_sparsam(zu.canvas, zu.wahl, zu.a);
  return reinterpret_cast<const std::uint8_t*>(zu.canvas.pixels());
}

// Redraws the picture at scale k (the CSS scale times the device's pixel
// ratio) into breite x hoehe device pixels, with the painter for every scale;
// returns its RGBA bytes, or null for a size out of reason.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* wb_zeichnen_skaliert(double k, int breite, int hoehe) {
  if (!(k >= 0.25 && k <= 8) || breite < 1 || hoehe < 1 || breite > 8 * BILD_BREITE + 8 ||
      hoehe > 8 * BILD_HOEHE + 8)
    return nullptr;
  Zustand& zu = z();
  if (!zu.skaliert || zu.skaliert->massstab() != k || zu.skaliert->width() != breite ||
      zu.skaliert->height() != hoehe)
    // The page's canvas's byte order: the pixels go to it as they are.
    zu.skaliert =
        std::make_unique<SkalenCanvas>(BILD_BREITE, BILD_HOEHE, k, breite, hoehe, Pixelformat::RGBA);
  Bild_zeichnen_sparsam(*zu.skaliert, zu.wahl, zu.a);
  zu.skaliert->abschliessen();
  return reinterpret_cast<const std::uint8_t*>(zu.skaliert->pixels());
}

// The settings in words, for screen readers and the print caption.
EMSCRIPTEN_KEEPALIVE const char* wb_worte() { return heraus(In_worten(z().wahl)); }

// The same redraw as an SVG document.
EMSCRIPTEN_KEEPALIVE const char* wb_svg() {
  Zustand& zu = z();
  TabellenSchriftmass mass;
  SvgCanvas c(BILD_BREITE, BILD_HOEHE, mass);
  Bild_zeichnen_sparsam(c, zu.wahl, zu.a);
  return heraus(c.dokument());
}

}  // extern "C"
