#pragma once
// Every setting the options allow, as the all-settings tests, the pictures'
// sums and the browser's long run (through tests/web/pixelsummen) go through
// them: each option of the table over all its values, some held at one
// value. The counts come from the tables, so a new signal or a new option
// extends every sweep without an edit here or in the tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/optionen.h"
#include "signal/signale.h"

namespace wb_test {

// An option held at one value, as written: {"rows", "3"}.
struct Festwert {
  std::string_view name, wert;
};

// The extensions beyond the picture as designed (window shape, DFT length,
// the tone's f0). The sweeps over every setting hold them at their start
// values, where they draw the designed pictures: with them the sweeps would
// take some 90 times as long. Their own sweeps name them in `mit`.
inline constexpr std::string_view ERWEITERUNGEN[] = {"window", "dft", "ton"};

// The values a sweep gives an option: all of them, but a range with
// decimals only at its two ends.
inline std::vector<std::string> Sweepwerte(const wb::Option& o) {
  if (o.art == wb::Werteart::Bereich && o.stellen > 0) return {o.wert_nr(0), o.wert_nr(o.anzahl() - 1)};
  std::vector<std::string> r;
  for (std::int64_t i = 0; i < o.anzahl(); ++i) r.push_back(o.wert_nr(i));
  return r;
}

struct Sweep {
  wb::Einstellungen basis;  // the start settings with the held values
  std::vector<std::pair<const wb::Option*, std::vector<std::string>>> achsen;
};

// The options not held, each with its values: those the computation reads
// outermost, so that a sparing redraw computes each data set once, the rest
// in the table's order. The extensions are held at their start values unless
// named in `mit`.
inline Sweep Sweep_von(std::initializer_list<Festwert> fest,
                       std::initializer_list<std::string_view> mit = {}) {
  Sweep sw;
  for (const Festwert& f : fest)
    if (wb::Option_setzen(sw.basis, f.name, f.wert) != wb::Wahlergebnis::Gesetzt) {
      std::fprintf(stderr, "sweep: no option %.*s=%.*s\n", static_cast<int>(f.name.size()), f.name.data(),
                   static_cast<int>(f.wert.size()), f.wert.data());
      std::abort();
    }
  const auto gehalten = [&](const wb::Option& o) {
    const bool erweiterung =
        std::find(std::begin(ERWEITERUNGEN), std::end(ERWEITERUNGEN), o.name) != std::end(ERWEITERUNGEN);
    return std::any_of(fest.begin(), fest.end(), [&](const Festwert& f) { return f.name == o.name; }) ||
           (erweiterung && std::find(mit.begin(), mit.end(), o.name) == mit.end());
  };
  for (const wb::Option& o : wb::OPTIONEN)
    if (!gehalten(o)) sw.achsen.emplace_back(&o, Sweepwerte(o));
  const auto rechnet = [&sw](const auto& achse) {
    return std::any_of(achse.second.begin(), achse.second.end(), [&](const std::string& w) {
      wb::Einstellungen s = sw.basis;
      wb::Option_setzen(s, achse.first->name, w);
      return !wb::Gleiche_Rechnung(s, sw.basis);
    });
  };
  std::stable_partition(sw.achsen.begin(), sw.achsen.end(), rechnet);
  return sw;
}

// How many settings the sweep goes through.
inline long Einstellungen_anzahl(std::initializer_list<Festwert> fest = {},
                                 std::initializer_list<std::string_view> mit = {}) {
  long n = 1;
  for (const auto& achse : Sweep_von(fest, mit).achsen) n *= static_cast<long>(achse.second.size());
  return n;
}

// Calls f(s) for every setting, the last option fastest; the extensions named
// in `mit` are swept too.
template <class F>
void Alle_einstellungen(std::initializer_list<Festwert> fest, F&& f,
                        std::initializer_list<std::string_view> mit = {}) {
  const Sweep sw = Sweep_von(fest, mit);
  std::vector<std::size_t> i(sw.achsen.size(), 0);
  for (;;) {
    wb::Einstellungen s = sw.basis;
    for (std::size_t k = 0; k < i.size(); ++k)
      wb::Option_setzen(s, sw.achsen[k].first->name, sw.achsen[k].second[i[k]]);
    f(static_cast<const wb::Einstellungen&>(s));
    std::size_t k = i.size();
    for (; k > 0; --k) {
      if (++i[k - 1] < sw.achsen[k - 1].second.size()) break;
      i[k - 1] = 0;
    }
    if (k == 0) return;
  }
}

}  // namespace wb_test
