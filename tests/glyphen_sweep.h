#pragma once
// Every TextOut the redraw makes over all settings the controls allow (every
// signal, rate, length, scale and axis mode, rows 0 to 3, in the white
// scheme), with the Rectangle drawn just before it. Distinct calls only.
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "alle_einstellungen.h"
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
  std::set<Beschriftung> alle;
  const auto a = std::make_unique<wb::Arbeitsdaten>();
  wb::RecordingCanvas c;
  Alle_einstellungen({{"scheme", "white"}}, [&](const wb::Einstellungen& s) {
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
  });
  return {alle.begin(), alle.end()};
}

}  // namespace wb_test
