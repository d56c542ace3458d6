// Every setting the controls allow, drawn with all four rows in the white
// scheme: every signal, rate, length, scale and axis mode (and whatever the
// option table adds), 2380 pictures today. In the sanitizer build this also
// proves every data-set index in range (the accessors abort otherwise).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "alle_einstellungen.h"
#include "canvas/glyphen.h"
#include "canvas/raster_canvas.h"
#include "plot/bild.h"
#include "plot/optionen.h"
#include "qt_umgebung.h"
#include "signal/katalog.h"

namespace {

[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QGuiApplication>);

// The surface the picture clears first: Rectangle(0, 0, 1023, 768) paints
// x 0..1022 and y 0..767, a whole design screen.
constexpr int FLAECHE_B = 1023;
constexpr int FLAECHE_H = 768;
// Everything after the clearing must land in the window's client area, or
// the user would never see it; the client is smaller than the cleared surface.
constexpr int CLIENT_B = 1017;
constexpr int CLIENT_H = 708;

// Pixel extent of all drawing, exclusive on the right and bottom.
struct Ausdehnung {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  void nehmen(int ax, int ay, int bx, int by) {
    x0 = std::min(x0, ax);
    y0 = std::min(y0, ay);
    x1 = std::max(x1, bx);
    y1 = std::max(y1, by);
  }
  void nehmen(const Ausdehnung& a) { nehmen(a.x0, a.y0, a.x1, a.y1); }
  std::string text() const {
    return "x " + std::to_string(x0) + ".." + std::to_string(x1 - 1) + ", y " + std::to_string(y0) + ".." +
           std::to_string(y1 - 1);
  }
};

// The raster canvas with a check of every call before it draws: which pixels
// the call may touch, by the raster canvas's own rules (a line without its end
// pixel, widened below or to the right by a wide pen; a rectangle without its
// right and bottom edges; a text cell of advance width x font height). One
// redraw per setting serves both the pixels and the check.
class Grenzcanvas : public wb::RasterCanvas {
 public:
  Grenzcanvas() : wb::RasterCanvas(CLIENT_B, CLIENT_H) {}

  void beginnen() {
    aufrufe = 0;
    erster_loescht = false;
    ausdehnung = {};
    fehler.clear();
  }

  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (aufrufe++ == 0) {
      // The redraw starts by clearing its whole surface, the one call allowed past the client.
      erster_loescht =
          x1 == 0 && y1 == 0 && x2 == FLAECHE_B && y2 == FLAECHE_H && brush.style == wb::BrushStil::Solid;
    } else if (x2 > x1 && y2 > y1) {
      pruefen(x1, y1, x2, y2, "Rectangle", x1, y1, x2, y2);
    }
    wb::RasterCanvas::Rectangle(x1, y1, x2, y2);
  }
  void LineTo(int x, int y) override {
    ++aufrufe;
    if (x != cx_ || y != cy_) {
      const int w = std::max(pen.width, 1);
      const bool xHaupt = std::abs(x - cx_) >= std::abs(y - cy_);
      // The end pixel is left out: the far end stops one step short.
      const int ex = x - (xHaupt ? (x > cx_ ? 1 : -1) : 0);
      const int ey = y - (xHaupt ? 0 : (y > cy_ ? 1 : -1));
      pruefen(std::min(cx_, ex), std::min(cy_, ey), std::max(cx_, ex) + 1 + (xHaupt ? 0 : w - 1),
              std::max(cy_, ey) + 1 + (xHaupt ? w - 1 : 0), "LineTo", cx_, cy_, x, y);
    }
    wb::RasterCanvas::LineTo(x, y);
  }
  void TextOut(int x, int y, std::string_view utf8) override {
    ++aufrufe;
    if (!utf8.empty() && font.height >= 1)
      pruefen(x, y, x + breite(font.height, utf8), y + font.height, "TextOut", x, y, 0, 0, utf8);
    wb::RasterCanvas::TextOut(x, y, utf8);
  }

  int aufrufe = 0;
  bool erster_loescht = false;
  Ausdehnung ausdehnung;
  std::string fehler;

 private:
  void pruefen(int ax, int ay, int bx, int by, const char* was, int p, int q, int r, int t,
               std::string_view text = {}) {
    ausdehnung.nehmen(ax, ay, bx, by);
    if (ax >= 0 && ay >= 0 && bx <= CLIENT_B && by <= CLIENT_H) return;
    if (fehler.size() > 2000) return;
    fehler += std::string(was) + "(" + std::to_string(p) + "," + std::to_string(q) + "," + std::to_string(r) +
              "," + std::to_string(t) + (text.empty() ? "" : ",\"" + std::string(text) + "\"") +
              ") reaches pixels " + std::to_string(ax) + ".." + std::to_string(bx - 1) + " x " +
              std::to_string(ay) + ".." + std::to_string(by - 1) + "\n";
  }
  // Advance widths as the raster canvas measures them, cached: the same few
  // labels come back in every picture.
  int breite(int hoehe, std::string_view text) {
    auto key = std::make_pair(hoehe, std::string(text));
    if (auto it = breiten_.find(key); it != breiten_.end()) return it->second;
    const int b = wb::glyphen::Breite(hoehe, text);
    breiten_.emplace(std::move(key), b);
    return b;
  }
  std::map<std::pair<int, std::string>, int> breiten_;
};

TEST(Grenzcanvas, FindsDrawingThatLeavesTheClient) {
  struct Fall {
    void (*zeichnen)(Grenzcanvas&);
    bool drinnen;
  };
  const Fall faelle[] = {
      // The end pixel of a line is not drawn: up to x 1017 stays inside.
      {[](Grenzcanvas& c) { c.MoveTo(0, 0), c.LineTo(CLIENT_B, 0); }, true},
      {[](Grenzcanvas& c) { c.MoveTo(0, 0), c.LineTo(CLIENT_B + 1, 0); }, false},
      // A 2-pixel pen widens an x-major line downwards.
      {[](Grenzcanvas& c) { c.pen.width = 2, c.MoveTo(0, CLIENT_H - 1), c.LineTo(10, CLIENT_H - 1); }, false},
      {[](Grenzcanvas& c) { c.pen.width = 2, c.MoveTo(0, CLIENT_H - 2), c.LineTo(10, CLIENT_H - 2); }, true},
      {[](Grenzcanvas& c) { c.MoveTo(5, 5), c.LineTo(5, -3); }, false},
      {[](Grenzcanvas& c) { c.Rectangle(CLIENT_B - 10, 0, CLIENT_B, 10); }, true},
      {[](Grenzcanvas& c) { c.Rectangle(CLIENT_B - 10, 0, CLIENT_B + 1, 10); }, false},
      {[](Grenzcanvas& c) { c.font.height = 15, c.TextOut(CLIENT_B - 5, 0, "1000 kHz"); }, false},
      {[](Grenzcanvas& c) { c.font.height = 15, c.TextOut(0, CLIENT_H - 15, "0"); }, true},
  };
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    Grenzcanvas c;
    c.beginnen();
    c.Rectangle(0, 0, FLAECHE_B, FLAECHE_H);
    faelle[i].zeichnen(c);
    EXPECT_EQ(c.fehler.empty(), faelle[i].drinnen) << "case " << i << ": " << c.fehler;
  }
}

// One test per signal, so the signals run side by side.
class AlleEinstellungen : public ::testing::TestWithParam<int> {};

TEST_P(AlleEinstellungen, EverySettingWithAllRowsDrawsInsideTheClientAndEndsInTheBasicState) {
  const int nr = GetParam();
  auto a = std::make_unique<wb::Arbeitsdaten>();
  Grenzcanvas c;
  Ausdehnung gesamt;
  int bilder = 0, fehler = 0;
  const auto melden = [&](const std::string& was) {
    if (++fehler <= 20) ADD_FAILURE() << was;
  };

  const std::string signal = std::to_string(nr + 1);
  const std::initializer_list<wb_test::Festwert> fest = {
      {"signal", signal}, {"rows", "3"}, {"scheme", "white"}};
  wb_test::Alle_einstellungen(fest, [&](const wb::Einstellungen& s) {
    const wb::Einstellungen vorher = s;
    c.beginnen();
    wb::Bild_zeichnen(c, s, *a);
    ++bilder;
    gesamt.nehmen(c.ausdehnung);
    const std::string wo = wb::Fragment(s);
    if (!c.erster_loescht) melden(wo + ": the redraw does not begin by clearing its surface");
    if (!c.fehler.empty()) melden(wo + ": drawn outside the client area:\n" + c.fehler);
    if (!(s == vorher)) melden(wo + ": the redraw changed the settings");
    // The next redraw starts from what this one leaves: a solid 1-pixel pen, a clear brush.
    if (c.pen.style != wb::PenStil::Solid || c.pen.width != 1 || c.brush.style != wb::BrushStil::Clear)
      melden(wo + ": the redraw ends with a pen or brush other than solid, 1 pixel, clear");
  });

  EXPECT_EQ(bilder, wb_test::Einstellungen_anzahl(fest));
  EXPECT_GE(bilder, 7 * 5 * 2 * 2);
  std::printf(
      "[ alle     ] signal %d: %d pictures drawn; after the clearing all drawing lies within %s "
      "(client 0..%d, 0..%d)\n",
      nr + 1, bilder, gesamt.text().c_str(), CLIENT_B - 1, CLIENT_H - 1);
}

INSTANTIATE_TEST_SUITE_P(Signale, AlleEinstellungen, ::testing::Range(0, wb::SIGNALE_ANZAHL));

// The extensions, on the tone at its highest f0 and in dB (the most lines
// off the axis): every window and DFT length at every rate, length and axis,
// one test per window so that they run side by side.
class AlleErweiterungen : public ::testing::TestWithParam<const char*> {};

TEST_P(AlleErweiterungen, EverySettingDrawsInsideTheClientAndEndsInTheBasicState) {
  auto a = std::make_unique<wb::Arbeitsdaten>();
  Grenzcanvas c;
  int bilder = 0, fehler = 0;
  const std::initializer_list<wb_test::Festwert> fest = {{"signal", "18"},       {"rows", "3"},
                                                         {"scale", "db"},        {"scheme", "white"},
                                                         {"window", GetParam()}, {"ton", "500"}};
  wb_test::Alle_einstellungen(
      fest,
      [&](const wb::Einstellungen& s) {
        c.beginnen();
        wb::Bild_zeichnen(c, s, *a);
        ++bilder;
        const std::string wo = wb::Fragment(s);
        if (!c.fehler.empty() && ++fehler <= 20)
          ADD_FAILURE() << wo << ": drawn outside the client area:\n" << c.fehler;
        if ((c.pen.style != wb::PenStil::Solid || c.pen.width != 1 ||
             c.brush.style != wb::BrushStil::Clear) &&
            ++fehler <= 20)
          ADD_FAILURE() << wo << ": the redraw ends with a pen or brush other than solid, 1 pixel, clear";
      },
      {"dft"});
  EXPECT_EQ(bilder, 7 * 5 * 2 * 11);
}

INSTANTIATE_TEST_SUITE_P(Fenster, AlleErweiterungen,
                         ::testing::Values("rechteck", "hann", "hamming", "blackman"));

}  // namespace
