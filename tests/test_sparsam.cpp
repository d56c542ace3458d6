// A redraw that computes only what a change needs (the page redraws so)
// draws exactly what a redraw from scratch draws, whatever the order of the
// changes; keeping the Fourier integral gives the very data sets of a full run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "alle_einstellungen.h"
#include "plot/bild.h"
#include "plot/listen.h"
#include "plot/optionen.h"
#include "recording_canvas.h"
#include "signal/signale.h"
#include "wahl.h"

namespace wb {
namespace {

std::vector<std::string> aufzeichnung(const RecordingCanvas& c) {
  std::vector<std::string> r;
  r.reserve(c.calls.size());
  for (const Call& k : c.calls) r.push_back(describe(k));
  return r;
}

template <int Lo, int Hi>
int erster_unterschied(const Feld<Lo, Hi>& a, const Feld<Lo, Hi>& b) {
  for (int i = Lo; i <= Hi; ++i)
    if (!(a[i] == b[i])) return i;
  return Hi + 1;
}

TEST(Sparsam, KeptIntegralGivesTheDataSetsOfAFullRun) {
  const auto voll = std::make_unique<Datensaetze>();
  const auto behalten = std::make_unique<Datensaetze>();
  std::string t1, t2;
  // Every other length after the first, jumping down and up, and the first
  // again last.
  std::vector<std::string> laengen = wb_test::Sweepwerte(*Option_suchen("n"));
  std::rotate(laengen.begin(), laengen.begin() + 1, laengen.end());
  std::reverse(laengen.begin() + 1, laengen.end() - 1);
  wb_test::Alle_einstellungen(
      {{"n", laengen.back()}, {"rows", "0"}, {"scale", "linear"}, {"scheme", "white"}}, [&](Einstellungen v) {
        if (HasFatalFailure()) return;  // the first failure ends the sweep
        Signale_berechnen(v, t2, *behalten);
        for (const std::string& n : laengen) {
          ASSERT_EQ(Option_setzen(v, "n", n), Wahlergebnis::Gesetzt);
          Signale_berechnen(v, t1, *voll);
          Signale_berechnen(v, t2, *behalten, true);
          const std::string wo = Fragment(v);
          const Datensaetze &a = *voll, &b = *behalten;
          ASSERT_EQ(t1, t2) << wo;
          for (auto f : {&Datensaetze::u_t, &Datensaetze::u1_t, &Datensaetze::u2_t, &Datensaetze::u3_t})
            ASSERT_EQ(erster_unterschied(a.*f, b.*f), Zeitfeld::hi + 1) << wo;
          for (auto f : {&Datensaetze::U_re, &Datensaetze::U_im, &Datensaetze::U1_re, &Datensaetze::U1_im,
                         &Datensaetze::U2_re, &Datensaetze::U2_im, &Datensaetze::U3_re, &Datensaetze::U3_im})
            ASSERT_EQ(erster_unterschied(a.*f, b.*f), Spektrum::hi + 1) << wo;
          ASSERT_TRUE(a.Umax == b.Umax && a.U1max == b.U1max && a.U2max == b.U2max && a.U3max == b.U3max &&
                      a.fs_FT == b.fs_FT)
              << wo;
        }
      });
}

// A seeded walk through the controls, one change a step, as a user clicks.
TEST(Sparsam, EveryChangeDrawsWhatARedrawFromScratchDraws) {
  std::mt19937 zufall(20261216);
  const auto wahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  Einstellungen w;
  const auto sparsam = std::make_unique<Arbeitsdaten>();
  for (int schritt = 0; schritt < 400; ++schritt) {
    switch (wahl(7)) {
      case 0:
        w.u_nr = static_cast<std::uint8_t>(wahl(SIGNALE_ANZAHL));
        break;
      case 1:
        w.fs = reell(RATEN_KHZ[static_cast<std::size_t>(wahl(7))]) * 1000;
        break;
      case 2:
        w.N = LAENGEN_N[static_cast<std::size_t>(wahl(5))];
        break;
      case 3:
        w.Zeilen_setzen(wahl(4));
        break;
      case 4:
        w.Linear = !w.Linear;
        break;
      case 5:
        w.f_Achse = w.f_Achse == Frequenzachse::Fest ? Frequenzachse::Variabel : Frequenzachse::Fest;
        break;
      default:
        w.Hintergrund_weiss = !w.Hintergrund_weiss;
        break;
    }
    RecordingCanvas a, b;
    Bild_zeichnen_sparsam(a, w, *sparsam);
    const auto frisch = std::make_unique<Arbeitsdaten>();
    Bild_zeichnen(b, w, *frisch);
    ASSERT_EQ(aufzeichnung(a), aufzeichnung(b)) << "step " << schritt << ": " << Fragment(w);
    ASSERT_EQ(sparsam->Text_u, frisch->Text_u) << Fragment(w);
  }
}

// The same with the extensions: a walk that sets any option of the table to
// any of its values (the tone anywhere in its range), so that the window, the
// DFT length and f0 change between and with everything else.
TEST(Sparsam, EveryChangeWithTheExtensionsDrawsWhatARedrawFromScratchDraws) {
  std::mt19937 zufall(20261217);
  Einstellungen w;
  w.u_nr = 17;
  const auto sparsam = std::make_unique<Arbeitsdaten>();
  for (int schritt = 0; schritt < 200; ++schritt) {
    const Option& o = OPTIONEN[zufall() % OPTIONEN.size()];
    const std::int64_t i = static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(o.anzahl()));
    ASSERT_EQ(Option_setzen(w, o.name, o.wert_nr(i)), Wahlergebnis::Gesetzt) << o.name;
    // The tone half the time, so that f0 matters.
    if (zufall() % 2 == 0) w.u_nr = 17;
    RecordingCanvas a, b;
    Bild_zeichnen_sparsam(a, w, *sparsam);
    const auto frisch = std::make_unique<Arbeitsdaten>();
    Bild_zeichnen(b, w, *frisch);
    ASSERT_EQ(aufzeichnung(a), aufzeichnung(b)) << "step " << schritt << ": " << Fragment(w);
  }
}

}  // namespace
}  // namespace wb
