// The picture's files: the heaviest picture encoded as the window's Ctrl+C
// and Ctrl+S do (PNG by libpng, datei/), against the toolkit's own PNG writer
// that they used before; and the BMP, row by row.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "datei/bmp.h"
#include "datei/png.h"
#include "plot/bilddatei.h"

namespace {

// The canvas is drawn on the first call and kept in a function-local static, so later calls return
// the same pixels. The benchmarks call this before their timed loops: the drawing stays out of the
// measured time, and all three encode an identical picture.
const wb::RasterCanvas& schwerstes() {
  static const wb::RasterCanvas c = [] {
    wb::Einstellungen s;
    s.fs = 50000;
    s.N = 128;
    s.Linear = false;
    s.f_Achse = wb::Frequenzachse::Fest;
    s.Zeilen_setzen(3);
    return wb::Bild_als_Raster(s);
  }();
  return c;
}

void BM_PNG_libpng(benchmark::State& state) {
  const wb::RasterCanvas& c = schwerstes();
  std::size_t groesse = 0;
  for (auto _ : state) {
    const std::vector<unsigned char> png = wb::datei::PNG_Datei(c.pixels(), c.width(), c.height(), c.width());
    // Kept outside the loop for the counter below; the input never changes, so the last pass's
    // size stands for the run.
    groesse = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(groesse);
}
BENCHMARK(BM_PNG_libpng)->Unit(benchmark::kMillisecond);

void BM_PNG_Qt(benchmark::State& state) {
  const wb::RasterCanvas& c = schwerstes();
  // Wraps the canvas's pixels without copying, so the canvas must outlive the image, as the static
  // does. The row length is in bytes, four to a pixel: 1000 pixels make 4000.
  const QImage bild(reinterpret_cast<const uchar*>(c.pixels()), c.width(), c.height(), c.width() * 4,
                    QImage::Format_RGB32);
  qsizetype groesse = 0;
  for (auto _ : state) {
    // A new array and buffer each pass: a buffer left open would write on behind the previous
    // picture. The array's growth is therefore timed too.
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    groesse = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(groesse);
}
BENCHMARK(BM_PNG_Qt)->Unit(benchmark::kMillisecond);

void BM_BMP(benchmark::State& state) {
  const wb::RasterCanvas& c = schwerstes();
  for (auto _ : state) {
    std::size_t n = 0;
    // The callback only adds up the lengths of the pieces and stores nothing, so no disk access
    // enters the time.
    wb::datei::BMP_schreiben(c.pixels(), c.width(), c.height(), c.width(), 24,
                             [&](std::span<const unsigned char> t) {
                               n += t.size();
                               return true;
                             });
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_BMP)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
