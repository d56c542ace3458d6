// The window's second row at its heaviest: four rows, dB, "fest", the tone
// (signal 18) under a Hann window with M = 4096. One position of the tone's
// slider, as a drag gives it, is one redraw through the window and the paint
// that shows it; against it the heaviest click of the picture as designed
// (signal 7, fs = 50 kHz, N = 128, four rows, dB, "fest"). And the pointer
// moving over row 3: the reading found and painted over the picture.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/bildflaeche.h"
#include "app/tform1.h"

namespace {

struct Antworter : wb::Dialoge {
  wb::DlgKnopf zeigen(QWidget*, wb::DlgArt, int, const QString&) override { return wb::OK; }
};

// The window at its normal size with the design's heaviest settings, set
// through its own handlers; `erweitert`: the tone, Hann and M = 4096 as well,
// from the second row.
std::unique_ptr<wb::TForm1> fenster(bool erweitert) {
  auto f = std::make_unique<wb::TForm1>(std::make_shared<Antworter>());
  f->show();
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
  if (erweitert) {
    f->Bild->Aerweiterungen->trigger();
    auto* fenster = f->findChild<QComboBox*>(QStringLiteral("CBfenster"));
    auto* dft = f->findChild<QComboBox*>(QStringLiteral("CBdft"));
    emit fenster->activated(1);
    emit dft->activated(dft->count() - 1);
    f->findChild<QSlider*>(QStringLiteral("Rton"))->setValue(1640);
  }
  // At its normal size, whatever the screen: the canvas's own pixels.
  f->resize(wb::CLIENT_BREITE, wb::CLIENT_HOEHE + (erweitert ? wb::REIHE_HOEHE : 0));
  QApplication::processEvents();
  return f;
}

void ReglerSchritt(benchmark::State& st) {
  const auto f = fenster(true);
  auto* regler = f->findChild<QSlider*>(QStringLiteral("Rton"));
  int p = 1000;
  for (auto _ : st) {
    regler->setValue(p = p == 1000 ? 1001 : 1000);
    f->repaint();
  }
  st.counters["M"] = f->einstellungen().DFT_laenge();
}
BENCHMARK(ReglerSchritt)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void SchwersterKlick(benchmark::State& st) {
  const auto f = fenster(false);
  for (auto _ : st) {
    f->RGf_click(1);
    f->repaint();
  }
}
BENCHMARK(SchwersterKlick)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The pointer over row 3's lines, one pixel a step: the reading and the paint.
void AblesungZeiger(benchmark::State& st) {
  const auto f = fenster(true);
  int x = 600;
  for (auto _ : st) {
    x = x >= 1000 ? 600 : x + 1;
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 600), QPointF(f->Bild->mapToGlobal(QPoint(x, 600))),
                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->Bild, &e);
    f->Bild->repaint();
  }
  if (!f->Bild->ablesung_sichtbar())
    st.SkipWithError(("no reading under the pointer at " + std::to_string(x) + " " +
                      std::to_string(f->Bild->width()) + "x" + std::to_string(f->Bild->height()))
                         .c_str());
}
BENCHMARK(AblesungZeiger)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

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
