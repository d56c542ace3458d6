#pragma once
// Every TextOut the redraw makes over all settings the controls allow (17
// signals x 7 rates x 5 lengths x 2 scales x 2 axis modes, rows 0 to 3), with
// the Rectangle drawn just before it. Distinct calls only.
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "plot/bild.h"
#include "recording_canvas.h"

namespace wb_test {

struct Beschriftung {
  std::string text;
  int hoehe, x, y;
  bool kasten;  // a Rectangle came just before
  int kx1, ky1, kx2, ky2, kstift;
  friend auto operator<=>(const Beschriftung&, const Beschriftung&) = default;
};

inline std::vector<Beschriftung> Alle_beschriftungen() {
  constexpr int RATEN_KHZ[7] = {1000, 500, 400, 250, 200, 100, 50};
  constexpr int LAENGEN[5] = {128, 64, 32, 16, 8};
  std::set<Beschriftung> alle;
  const auto a = std::make_unique<wb::Arbeitsdaten>();
  wb::RecordingCanvas c;
  for (int nr = 0; nr < 17; ++nr)
    for (int khz : RATEN_KHZ)
      for (int N : LAENGEN)
        for (bool linear : {true, false})
          for (int rgf : {0, 1})
            for (int zeilen = 0; zeilen <= 3; ++zeilen) {
              wb::Einstellungen s;
              s.u_nr = static_cast<std::uint8_t>(nr);
              s.fs = static_cast<long double>(khz) * 1000;
              s.f_Achse = rgf == 0 ? wb::Frequenzachse::Variabel : wb::Frequenzachse::Fest;
              s.N = N;
              s.Linear = linear;
              s.U1_an = zeilen >= 1;
              s.U2_an = zeilen >= 2;
              s.U3_an = zeilen >= 3;
              c.clear();
              wb::Bild_zeichnen(c, s, *a);
              for (std::size_t i = 0; i < c.calls.size(); ++i) {
                const wb::Call& t = c.calls[i];
                if (t.kind != wb::Call::Kind::TextOut) continue;
                Beschriftung b{t.text, t.font.height, t.x1, t.y1, false, 0, 0, 0, 0, 0};
                if (i > 0 && c.calls[i - 1].kind == wb::Call::Kind::Rectangle) {
                  const wb::Call& r = c.calls[i - 1];
                  b.kasten = true;
                  b.kx1 = r.x1, b.ky1 = r.y1, b.kx2 = r.x2, b.ky2 = r.y2, b.kstift = r.pen.width;
                }
                alle.insert(b);
              }
            }
  return {alle.begin(), alle.end()};
}

}  // namespace wb_test
