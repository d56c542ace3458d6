// Cost of one computation run and where it goes. Every redraw runs it once,
// synchronously on the UI thread; the aim is well under 0.5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "signal/datensaetze.h"
#include "signal/fft.h"
#include "signal/signale.h"
#include "signal/sinus.h"
#include "signal/zeitfunktion.h"
#include "tests/wahl.h"

// Counts every heap allocation of the process, so that a run can show it
// allocates nothing.
namespace {
std::atomic<long long> g_allokationen{0};
}

void* operator new(std::size_t n) {
  g_allokationen.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace wb {
namespace {

constexpr int kWiederholungen = 25;

// Besides median and spread: the fastest repetition, the best guess for an
// idle machine when others share it.
double kleinster(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A whole run; allocations counted around the call only. Args: signal as the
// list numbers it (1 the first), kHz, N, RGf (0 "variabel", 1 "fest").
void BM_Lauf(benchmark::State& state) {
  const Einstellungen v = wb_test::Wahl(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                        static_cast<int>(state.range(2)), 0, true, state.range(3) == 1);
  auto d = std::make_unique<Datensaetze>();
  std::string text;
  text.reserve(128);  // the program's Text_u keeps its capacity between runs
  Signale_berechnen(v, text, *d);
  long long allokationen = 0;
  for (auto _ : state) {
    const long long vorher = g_allokationen.load(std::memory_order_relaxed);
    Signale_berechnen(v, text, *d);
    allokationen += g_allokationen.load(std::memory_order_relaxed) - vorher;
    benchmark::DoNotOptimize(d->Umax);
  }
  state.counters["allocs_per_run"] =
      benchmark::Counter(static_cast<double>(allokationen) / static_cast<double>(state.iterations()));
}
// Most common: the start setting. Slowest: a decaying sine, which needs an
// exponential and a sine at every one of its 5265 samples (N = 128).
BENCHMARK(BM_Lauf)
    ->Name("Lauf/haeufig")
    ->Args({1, 1000, 128, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Lauf)
    ->Name("Lauf/langsam")
    ->Args({7, 1000, 128, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);
// The largest sine arguments: the decaying sine at 50 kHz reaches 1,284 rad in
// its 512 samples, where the argument reduction matters.
BENCHMARK(BM_Lauf)
    ->Name("Lauf/grosse_winkel")
    ->Args({6, 50, 128, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);
// The extensions' heaviest run: the tone under a Blackman window, a DFT of
// 4096 points for row 3 (a second transform as long as the Fourier
// integral's), at 50 kHz on the fixed axis.
void BM_LaufErweitert(benchmark::State& state) {
  Einstellungen v = wb_test::Wahl(18, 50, 128, 0, true, true);
  v.f0_zehntel_Hz = 1640625;
  v.fenster = Fensterform::Blackman;
  v.M = static_cast<std::int32_t>(state.range(0));
  auto d = std::make_unique<Datensaetze>();
  std::string text;
  text.reserve(128);
  Signale_berechnen(v, text, *d);
  long long allokationen = 0;
  for (auto _ : state) {
    const long long vorher = g_allokationen.load(std::memory_order_relaxed);
    Signale_berechnen(v, text, *d);
    allokationen += g_allokationen.load(std::memory_order_relaxed) - vorher;
    benchmark::DoNotOptimize(d->U3max);
  }
  state.counters["allocs_per_run"] =
      benchmark::Counter(static_cast<double>(allokationen) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LaufErweitert)
    ->Name("Lauf/erweitert_M")
    ->Arg(0)
    ->Arg(4096)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);

// Survey of all signals, to confirm which is slowest.
BENCHMARK(BM_Lauf)
    ->Name("Lauf/je_signal")
    ->ArgsProduct({benchmark::CreateDenseRange(1, SIGNALE_ANZAHL, 1), {1000}, {128}, {0}})
    ->Unit(benchmark::kMicrosecond);

// The 4096 samples of the Fourier-integral approximation alone. Arg: u_nr
// (0 the first signal).
void BM_Zeitfunktion4096(benchmark::State& state) {
  const auto nr = static_cast<std::uint8_t>(state.range(0));
  const long double fs_FT = 20480000.0L;
  const Signalparameter p = Signal_parameter(wb_test::Wahl(nr + 1));
  for (auto _ : state) {
    long double summe = 0.0L;
    for (int i = 0; i <= 4095; ++i) summe += Zeitfunktion(nr, static_cast<long double>(i) / fs_FT, p);
    benchmark::DoNotOptimize(summe);
  }
}
BENCHMARK(BM_Zeitfunktion4096)
    ->Arg(0)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);

// Sine alone over the arguments of the decaying sine (4096 at 20.48 MHz, 512
// at 50 kHz up to 1,284 rad): the reduced x87 instruction against the
// library's sinl. Arg 0: sin_x, 1: sinl.
void BM_Sinus(benchmark::State& state) {
  const long double omega = 2.0L * 3.14159265358979323846264338327950288L * 20000.0L;
  std::vector<long double> x;
  for (int i = 0; i <= 4095; ++i) x.push_back(omega * (static_cast<long double>(i) / 20480000.0L));
  for (int i = 0; i <= 511; ++i) x.push_back(omega * (static_cast<long double>(i) / 50000.0L));
  const bool bibliothek = state.range(0) == 1;
  for (auto _ : state) {
    long double summe = 0.0L;
    for (long double w : x) summe += bibliothek ? sinl(w) : sin_x(w);
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(x.size()));
}
BENCHMARK(BM_Sinus)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);

// One transform of 2^m points on fresh input each time; the refill is timed
// too and measured alone by Kopie for subtraction. Arg: m.
struct Transformdaten {
  std::unique_ptr<Spektrum> re = std::make_unique<Spektrum>(), im = std::make_unique<Spektrum>();
  std::unique_ptr<Spektrum> re0 = std::make_unique<Spektrum>(), im0 = std::make_unique<Spektrum>();
  Transformdaten() {
    for (int k = 1; k <= 4096; ++k) {
      (*re0)[k] = static_cast<long double>((k * 37) % 101) / 101.0L - 0.5L;
      (*im0)[k] = 0.0L;
    }
  }
  void auffrischen(int n) {
    for (int k = 1; k <= n; ++k) {
      (*re)[k] = (*re0)[k];
      (*im)[k] = (*im0)[k];
    }
  }
};

void BM_FFT(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  Transformdaten t;
  for (auto _ : state) {
    t.auffrischen(1 << m);
    FFT(m, *t.re, *t.im);
    benchmark::DoNotOptimize((*t.re)[1]);
  }
}
BENCHMARK(BM_FFT)
    ->Arg(12)
    ->Arg(9)
    ->Arg(7)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);

void BM_Kopie(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  Transformdaten t;
  for (auto _ : state) {
    t.auffrischen(1 << m);
    benchmark::DoNotOptimize((*t.re)[1]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Kopie)
    ->Arg(12)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kWiederholungen)
    ->ComputeStatistics("min", kleinster)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
