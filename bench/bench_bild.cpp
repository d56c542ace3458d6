// One whole redraw (computation and drawing) for the heaviest picture: all four
// rows, "fest", fs = 50 kHz, N = 128, dB scale; and its split into computing,
// drawing lines and drawing text. Beside it the heaviest with the extensions:
// the same with the tone, a Blackman window and a DFT of 4096 points, whose
// 184,000 lines of row 3 fall some 400 into a pixel column.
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

// The heaviest with the extensions.
wb::Einstellungen schwerstes_erweitert() {
  wb::Einstellungen s = schwerstes();
  s.u_nr = 17;
  s.f0_zehntel_Hz = 1640625;
  s.fenster = wb::Fensterform::Blackman;
  s.M = 4096;
  return s;
}

wb::Einstellungen einstellungen(const benchmark::State& st) {
  return st.range(0) == 1 ? schwerstes_erweitert() : schwerstes();
}

// Counts the calls and draws nothing: the cost of the redraw's own logic.
// Arg 1 in these: the heaviest with the extensions.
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
  const wb::Einstellungen s = einstellungen(st);
  wb::RasterCanvas c(1017, 708);
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Bild_zeichnen(c, s, a);
    benchmark::DoNotOptimize(c.pixels());
  }
}
BENCHMARK(Redraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void NurRechnen(benchmark::State& st) {
  const wb::Einstellungen s = einstellungen(st);
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Signale_berechnen(s, a.Text_u, a.d);
    benchmark::DoNotOptimize(a.d.Umax);
  }
}
BENCHMARK(NurRechnen)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void OhneZeichnen(benchmark::State& st) {
  const wb::Einstellungen s = einstellungen(st);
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
BENCHMARK(OhneZeichnen)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void NurLinien(benchmark::State& st) {
  const wb::Einstellungen s = einstellungen(st);
  OhneText c;
  wb::Arbeitsdaten a;
  for (auto _ : st) {
    wb::Bild_zeichnen(c, s, a);
    benchmark::DoNotOptimize(c.pixels());
  }
}
BENCHMARK(NurLinien)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The heaviest picture by the painter for every scale, at the scale of a
// full screen (1920 x 1080: 1.53) and of device ratios 2 and 3, into a canvas
// kept from one redraw to the next as the window and the page keep theirs;
// second arg 1: the heaviest with the extensions.
void RedrawSkaliert(benchmark::State& st) {
  const wb::Einstellungen s = st.range(1) == 1 ? schwerstes_erweitert() : schwerstes();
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
    ->ArgsProduct({{153, 200, 300}, {0, 1}})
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
