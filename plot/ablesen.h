#pragma once
// Reading values off the picture: the point, sample or line of a panel under
// or nearest to a picture point, with its numbers in words. Pure functions of
// the settings and the data sets of the last redraw; nothing is drawn, so a
// reading is never part of a saved picture.
#include <cstdint>
#include <string>

#include "plot/bild.h"
#include "signal/einstellungen.h"

namespace wb {

struct Ablesung {
  bool gefunden = false;  // false: no panel there (the rest says nothing)
  int zeile = 0;          // the row, 0..3
  bool spektrum = false;  // the spectrum panel (else the time panel)
  // Which of the panel's items: the sample number k (time, t = k·Ts; row 0:
  // t = k·dt), or the signed step of the spectrum (row 0: bin |i| + 1; rows
  // 1 to 3: step i of the periodic spectrum, f = i·fs/L), negative to the
  // left of f = 0.
  int index = 0;
  int x = 0, y = 0;  // the picture pixel to mark: the point, the marker or the line's top
  // The numbers in words: "f = 23.4375 kHz  |U3| = −12.3 dB",
  // "t = 12 us  u2 = 0.707 V".
  std::string text;
};

// The nearest point of the curve, sample or line drawn in the panel of a
// shown row under the picture point (x, y); none outside every such panel.
Ablesung Ablesen(const Einstellungen& s, const Arbeitsdaten& a, int x, int y);

// `schritt` items on from `von` in the same panel (negative: to the left);
// it stops at the panel's ends. None where `von` is none.
Ablesung Ablesung_weiter(const Einstellungen& s, const Arbeitsdaten& a, const Ablesung& von, int schritt);

// Where a panel's reading starts when it gets the focus: t = 0, or f = 0.
// None where the row is not shown.
Ablesung Ablesung_erste(const Einstellungen& s, const Arbeitsdaten& a, int zeile, bool spektrum);

// The keys that move a reading, alike in every front end.
enum class Ablesetaste : std::uint8_t {
  Links,
  Rechts,  // an item on (`weit` items: ten with Shift)
  Anfang,
  Ende,  // the panel's first or last item
  Hoch,
  Runter,        // the row above or below, at the same place across
  PanelZurueck,  // the panels in reading order: row 0's time and spectrum, row 1's, ...
  PanelVor,
};

// The reading after a key, from `jetzt`; where that is none, the first key
// shows the start of row 0's time panel. None where nothing is shown.
Ablesung Ablesung_taste(const Einstellungen& s, const Arbeitsdaten& a, const Ablesung& jetzt,
                        Ablesetaste taste, int weit);

// The keys' reading after a redraw: the same item of the same panel where
// that row is still shown, else the start of that column's first row.
Ablesung Ablesung_erneuert(const Einstellungen& s, const Arbeitsdaten& a, const Ablesung& alt);

}  // namespace wb
