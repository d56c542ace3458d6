// A whole lecture in one process: 100,000 redraws of changing settings through
// the window's own handlers, on the offscreen platform. Reports the resident
// memory after the first 1,000 redraws and after the last, and the median
// time of one handler with its redraw. Exits with 1 if the memory grew by
// 1 MiB or more.
//
//   bench_dauerlauf [redraws]     (default 100000)
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/tform1.h"

namespace {

// Resident memory of this process in KiB, from /proc/self/status.
long vmrss_kib() {
  std::ifstream f("/proc/self/status");
  std::string zeile;
  while (std::getline(f, zeile))
    if (zeile.rfind("VmRSS:", 0) == 0) return std::strtol(zeile.c_str() + 6, nullptr, 10);
  return -1;
}

// The display check may ask once at start; nobody is there to answer.
struct Antworter : wb::Dialoge {
  wb::DlgKnopf zeigen(QWidget*, wb::DlgArt, int, const QString&) override { return wb::OK; }
};

}  // namespace

int main(int argc, char** argv) {
  const long ziel = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  constexpr long ANLAUF = 1000;
  if (ziel < ANLAUF) {
    std::fprintf(stderr, "bench_dauerlauf: at least %ld redraws\n", ANLAUF);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);

  wb::TForm1 f(std::make_shared<Antworter>());
  f.show();
  QApplication::processEvents();

  std::mt19937_64 rng(20261216);
  // Microseconds per handler, the redraw included. Written through once here:
  // pages first touched during the run would count as growth, 4 bytes a redraw.
  std::vector<float> dauer(static_cast<std::size_t>(ziel), 0.0f);
  std::size_t gemessen = 0;
  long rss_anlauf = -1;
  // The course in between, every tenth of the run: a leak climbs steadily, a
  // cache filling up levels off.
  std::vector<std::pair<long, long>> verlauf;
  verlauf.reserve(16);
  const long start = f.redraws();
  long aktionen = 0;

  while (f.redraws() - start < ziel) {
    ++aktionen;
    const auto t0 = std::chrono::steady_clock::now();
    // The rows come one by one early on; after that every kind of change.
    if (aktionen == 50 || aktionen == 150 || aktionen == 300) {
      for (QPushButton* b : {f.Bu1, f.Bu2, f.Bu3})
        if (b->isVisible()) {
          b->click();
          break;
        }
    } else {
      switch (rng() % 8) {
        case 0:
        case 1: {
          const int i = static_cast<int>(rng() % static_cast<unsigned>(f.CBu->count()));
          f.CBu->setCurrentIndex(i);
          emit f.CBu->activated(i);
          break;
        }
        case 2: {
          const int i = static_cast<int>(rng() % static_cast<unsigned>(f.CBfabt->count()));
          f.CBfabt->setCurrentIndex(i);
          emit f.CBfabt->activated(i);
          break;
        }
        case 3: {
          const int i = static_cast<int>(rng() % static_cast<unsigned>(f.CBn->count()));
          f.CBn->setCurrentIndex(i);
          emit f.CBn->activated(i);
          break;
        }
        case 4:
          f.RGlinear_knopf(1 - f.RGlinear_index())->click();
          break;
        case 5:
          f.RGf_knopf(1 - f.RGf_index())->click();
          break;
        case 6:
          f.Bhintergrund->click();
          break;
        default:
          f.Form_active();
          break;
      }
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (gemessen < dauer.size())
      dauer[gemessen++] = std::chrono::duration<float, std::micro>(t1 - t0).count();
    QApplication::processEvents();  // the paint event, as on screen
    const long n = f.redraws() - start;
    if (rss_anlauf < 0 && n >= ANLAUF) rss_anlauf = vmrss_kib();
    if (n % (ziel / 10) == 0 && (verlauf.empty() || verlauf.back().first != n))
      verlauf.emplace_back(n, vmrss_kib());
  }
  const long rss_ende = vmrss_kib();
  const long redraws = f.redraws() - start;

  dauer.resize(gemessen);
  auto mitte = dauer.begin() + static_cast<std::ptrdiff_t>(dauer.size() / 2);
  std::nth_element(dauer.begin(), mitte, dauer.end());
  const long wachstum = rss_ende - rss_anlauf;
  std::printf("redraws: %ld (%ld actions, one redraw each)\n", redraws, aktionen);
  std::printf("VmRSS after the first %ld redraws: %ld KiB\n", ANLAUF, rss_anlauf);
  std::printf("VmRSS after all %ld redraws: %ld KiB\n", redraws, rss_ende);
  std::printf("growth: %ld KiB (limit 1024 KiB)\n", wachstum);
  std::printf("VmRSS on the way (redraws: KiB):");
  for (const auto& [r, kib] : verlauf) std::printf(" %ld: %ld", r, kib);
  std::printf("\n");
  std::printf("median time of one handler with its redraw: %.0f us\n", static_cast<double>(*mitte));
  if (redraws != aktionen) {
    std::printf("FAIL: %ld redraws for %ld actions\n", redraws, aktionen);
    return 1;
  }
  if (wachstum >= 1024) {
    std::printf("FAIL: resident memory grew by 1 MiB or more\n");
    return 1;
  }
  return 0;
}
