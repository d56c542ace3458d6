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
#include "plot/ablesen.h"
#include "plot/bild.h"
#include "plot/daten.h"
#include "plot/optionen.h"
#include "signal/betragsspektrum.h"
#include "signal/signale.h"

namespace {

using namespace wb;

struct Zustand {
  Einstellungen wahl;
  // In the page's canvas's byte order: the pixels go to it as they are.
  RasterCanvas canvas{BILD_BREITE, BILD_HOEHE, Pixelformat::RGBA};
  // The picture at the screen's pixels, kept while scale and size stay.
  std::unique_ptr<SkalenCanvas> skaliert;
  Arbeitsdaten a;     // kept: a redraw computes only what the change needs
  Ablesung ablesung;  // the values read off the picture, for the pointer or the keys
  std::string text;   // the last string handed out
};

Zustand& z() {
  static const auto zustand = std::make_unique<Zustand>();  // the data sets are large: not static storage
  return *zustand;
}

const char* heraus(std::string s) {
  z().text = std::move(s);
  return z().text.c_str();
}

// The reading for the page: "x y row spectrum(0/1)" in picture pixels, a
// line break, the values in words; "" for none.
const char* ablesung_heraus(Ablesung a) {
  z().ablesung = std::move(a);
  const Ablesung& r = z().ablesung;
  if (!r.gefunden) return heraus({});
  return heraus(std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.zeile) + " " +
                (r.spektrum ? "1" : "0") + "\n" + r.text);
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

// Sets one option as a control chooses it (the tone's frequency shows the
// tone): 0 set, 1 unknown name, 2 value not allowed.
EMSCRIPTEN_KEEPALIVE int wb_setzen(const char* name, const char* wert) {
  return static_cast<int>(Option_waehlen(z().wahl, name, wert));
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

// The numbers behind the picture, as the export tool's CSV file. Its digits
// are the magnitudes themselves, not pixel rows: the data sets computed again
// with the exact transform (a redraw's estimates decide only pixels), in data
// of their own; nothing is drawn.
EMSCRIPTEN_KEEPALIVE const char* wb_csv() {
  const Genaue_betraege genau;
  const auto a = std::make_unique<Arbeitsdaten>();
  Signale_berechnen(z().wahl, a->Text_u, a->d);
  return heraus(Daten_csv(z().wahl, *a));
}

// Reading values off the last redraw: at a picture point (the pointer, a
// tap), by a key (plot/ablesen.h's Ablesetaste, `weit` items at a time),
// again after a redraw, or none.
EMSCRIPTEN_KEEPALIVE const char* wb_ablesen(int x, int y) {
  return ablesung_heraus(Ablesen(z().wahl, z().a, x, y));
}
EMSCRIPTEN_KEEPALIVE const char* wb_ablesen_taste(int taste, int weit) {
  if (taste < 0 || taste > static_cast<int>(Ablesetaste::PanelVor)) return ablesung_heraus(z().ablesung);
  return ablesung_heraus(
      Ablesung_taste(z().wahl, z().a, z().ablesung, static_cast<Ablesetaste>(taste), weit));
}
EMSCRIPTEN_KEEPALIVE const char* wb_ablesen_erneuern() {
  return ablesung_heraus(Ablesung_erneuert(z().wahl, z().a, z().ablesung));
}
EMSCRIPTEN_KEEPALIVE const char* wb_ablesen_aus() { return ablesung_heraus({}); }

// The same redraw as an SVG document.
EMSCRIPTEN_KEEPALIVE const char* wb_svg() {
  Zustand& zu = z();
  TabellenSchriftmass mass;
  SvgCanvas c(BILD_BREITE, BILD_HOEHE, mass);
  Bild_zeichnen_sparsam(c, zu.wahl, zu.a);
  return heraus(c.dokument());
}

}  // extern "C"
