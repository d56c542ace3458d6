// One whole redraw (computation and drawing) for the heaviest picture: all four
// rows, "fest", fs = 50 kHz, N = 128, dB scale; and its split into computing,
// drawing lines and drawing text.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "canvas/raster_canvas.h"
#include "canvas/skalen_canvas.h"
#include "plot/bild.h"
#include "signal/signale.h"

namespace {

wb::Einstellungen schwerstes() {
  wb::Einstellungen s;
  s.fs = 50000;
  s.N = 128;
  s.Linear = false;
  s.f_Achse = wb::Frequenzachse::Fest;
  s.Zeilen_setzen(3);
  return s;
}

// Counts the calls and draws nothing: the cost of the redraw's own logic.
struct Zaehler : wb::Canvas {
  long rechtecke = 0, linien = 0, texte = 0;
  void Rectangle(int, int, int, int) override { ++rechtecke; }
  void LineTo(int x, int y) override {
    ++linien;
    cx_ = x;
    cy_ = y;
  }
  void TextOut(int, int, std::string_view) override { ++texte; }
};

// The raster canvas without text: lines and rectangles only.
struct OhneText : wb::RasterCanvas {
  OhneText() : RasterCanvas(1017, 708) {}
  void TextOut(int, int, std::string_view) override {}
};

void Redraw(benchmark::State& st) {
  const wb::Einstellungen s = schwerstes();
  wb::RasterCanvas c(1017, 708);
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Bild_zeichnen(c, s, a);
    benchmark::DoNotOptimize(c.pixels());
  }
}
BENCHMARK(Redraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void NurRechnen(benchmark::State& st) {
  const wb::Einstellungen s = schwerstes();
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Signale_berechnen(s, a.Text_u, a.d);
    benchmark::DoNotOptimize(a.d.Umax);
  }
}
BENCHMARK(NurRechnen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void OhneZeichnen(benchmark::State& st) {
  const wb::Einstellungen s = schwerstes();
  Zaehler z;
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    z = Zaehler{};
    wb::Bild_zeichnen(z, s, a);
  }
  st.counters["rectangles"] = static_cast<double>(z.rechtecke);
  st.counters["lines"] = static_cast<double>(z.linien);
  st.counters["texts"] = static_cast<double>(z.texte);
}
BENCHMARK(OhneZeichnen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void NurLinien(benchmark::State& st) {
  const wb::Einstellungen s = schwerstes();
  OhneText c;
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Bild_zeichnen(c, s, a);
    benchmark::DoNotOptimize(c.pixels());
  }
}
BENCHMARK(NurLinien)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The heaviest picture by the painter for every scale, at the scale of a
// full screen (1920 x 1080: 1.53) and of device ratios 2 and 3, into a canvas
// kept from one redraw to the next as the window and the page keep theirs.
void RedrawSkaliert(benchmark::State& st) {
  const wb::Einstellungen s = schwerstes();
  const double k = static_cast<double>(st.range(0)) / 100;
  wb::SkalenCanvas c(wb::BILD_BREITE, wb::BILD_HOEHE, k);
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Bild_zeichnen(c, s, a);
    c.abschliessen();
    benchmark::DoNotOptimize(c.pixels());
  }
  st.counters["width_px"] = c.width();
  st.counters["height_px"] = c.height();
}
BENCHMARK(RedrawSkaliert)
    ->Arg(153)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The lightest picture for comparison: row 0 only, "variabel", linear.
void RedrawStart(benchmark::State& st) {
  const wb::Einstellungen s;
  wb::RasterCanvas c(1017, 708);
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Bild_zeichnen(c, s, a);
    benchmark::DoNotOptimize(c.pixels());
  }
}
BENCHMARK(RedrawStart)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
