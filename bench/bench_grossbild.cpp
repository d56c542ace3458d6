// The window grown to a 1920 x 1080 screen (full screen) with the heaviest
// picture: four rows, "fest", dB, fs = 50 kHz, N = 128, signal 7. One click
// recomputes and redraws both the canvas of the normal size and the vector
// picture at the screen's resolution; the paint that follows shows it.
// Also the parts alone: the vector picture, and the canvas, each with its
// computation.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <memory>

#include "app/bildflaeche.h"
#include "app/tform1.h"
#include "plot/bild.h"

namespace {

struct Antworter : wb::Dialoge {
  wb::DlgKnopf zeigen(QWidget*, wb::DlgArt, int, const QString&) override { return wb::OK; }
};

// The window at full-screen size with the heaviest settings, set through its
// own handlers.
std::unique_ptr<wb::TForm1> schweres_fenster() {
  auto f = std::make_unique<wb::TForm1>(std::make_shared<Antworter>());
  f->show();
  QApplication::processEvents();
  f->resize(1920, 1080);
  QApplication::processEvents();
  f->CBu->setCurrentIndex(6);
  f->CBu_click(6);
  f->CBfabt->setCurrentIndex(6);
  f->CBfabt_click(6);
  f->RGlinear_knopf(1)->click();
  f->RGf_knopf(1)->click();
  f->Bu1Click();
  f->Bu2Click();
  f->Bu3Click();
  QApplication::processEvents();
  return f;
}

// A click's work: the handler's redraw and the window's paint.
void VollbildKlick(benchmark::State& st) {
  const auto f = schweres_fenster();
  for (auto _ : st) {
    f->RGf_click(1);
    f->repaint();
  }
  st.counters["scale"] = f->Bild->massstab();
  st.counters["width_px"] = f->Bild->skaliert().width();
  st.counters["height_px"] = f->Bild->skaliert().height();
}
BENCHMARK(VollbildKlick)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same click at the normal size, for comparison.
void NormalKlick(benchmark::State& st) {
  const auto f = schweres_fenster();
  f->resize(wb::CLIENT_BREITE, wb::CLIENT_HOEHE);
  QApplication::processEvents();
  for (auto _ : st) {
    f->RGf_click(1);
    f->repaint();
  }
}
BENCHMARK(NormalKlick)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Windows"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
