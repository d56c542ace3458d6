// Reading values off the picture (plot/ablesen.h): the item under a point,
// its numbers in words, stepping through a panel, and every reading on what
// the redraw drew.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "plot/ablesen.h"
#include "plot/bild.h"
#include "plot/optionen.h"
#include "recording_canvas.h"
#include "signal/zahlformat.h"

namespace wb {
namespace {

struct Bild {
  Einstellungen s;
  std::unique_ptr<Arbeitsdaten> a = std::make_unique<Arbeitsdaten>();
  RecordingCanvas c;
  explicit Bild(const char* fragment) {
    EXPECT_TRUE(Fragment_lesen(fragment, s).empty()) << fragment;
    Bild_zeichnen(c, s, *a);
  }
};

// A value as the readings write it: "−" for a leading minus.
std::string minus(std::string t) {
  if (!t.empty() && t[0] == '-') t.replace(0, 1, "\u2212");
  return t;
}

TEST(Ablesen, TheItemUnderAPointAndItsNumbers) {
  // Row 3: 64 lines of a tone at 10.5 bins, in dB; line 21 is 328.125 kHz,
  // nint(21 · 200 / 64) = 66 px right of f = 0.
  Bild db("signal=18&n=64&ton=164.0625&rows=3&scale=db&window=hann");
  const Datensaetze& d = db.a->d;
  Ablesung r = Ablesen(db.s, *db.a, 785 + 66, 600);
  ASSERT_TRUE(r.gefunden);
  EXPECT_EQ(r.zeile, 3);
  EXPECT_TRUE(r.spektrum);
  EXPECT_EQ(r.index, 21);
  EXPECT_EQ(r.x, 851);
  EXPECT_EQ(r.y, Betrag_y(d, false, 653, 22, 3));
  EXPECT_EQ(r.text,
            "f = 328.125 kHz  |U3| = " + minus(fest(20 * log10(d.U3_re[22] / d.U3max), 0, 1)) + " dB");
  // The same line left of f = 0.
  r = Ablesen(db.s, *db.a, 785 - 66, 530);
  EXPECT_EQ(r.index, -21);
  EXPECT_EQ(r.text.rfind("f = \u2212328.125 kHz  |U3| = ", 0), 0u) << r.text;

  // Row 2: sample 12 of the Hann-weighted window, 2 px a sample.
  r = Ablesen(db.s, *db.a, 54 + 24 - 1, 400);
  ASSERT_TRUE(r.gefunden);
  EXPECT_EQ(r.zeile, 2);
  EXPECT_FALSE(r.spektrum);
  EXPECT_EQ(r.index, 12);
  EXPECT_EQ(r.x, 78);
  EXPECT_EQ(r.y, 430 - static_cast<int>(nint(75 * d.u2_t[12])));
  EXPECT_EQ(r.text, "t = 12 us  u2 = " + minus(fest(d.u2_t[12], 0, 3)) + " V");

  // Row 0: the curve, one point a pixel, 0.5 us apart.
  r = Ablesen(db.s, *db.a, 54 + 25, 100);
  EXPECT_EQ(r.zeile, 0);
  EXPECT_EQ(r.index, 25);
  EXPECT_EQ(r.text, "t = 12.5 us  u = " + minus(fest(d.u_t[25], 0, 3)) + " V");

  // Linear: the share of the maximum; row 1 of the same signal.
  Bild linear("signal=18&n=64&ton=164.0625&rows=3&scale=linear");
  r = Ablesen(linear.s, *linear.a, 785, 300);
  ASSERT_TRUE(r.gefunden);
  EXPECT_EQ(r.zeile, 1);
  EXPECT_EQ(r.text, "f = 0 kHz  |U1| / U max = " + fest(linear.a->d.U1_re[1] / linear.a->d.U1max, 0, 3));

  // Outside every panel: the gap between the columns, below the picture, the
  // frame's excluded right edge, and a row that is not shown.
  for (const auto& [x, y] :
       {std::pair{500, 300}, std::pair{100, 700}, std::pair{1016, 100}, std::pair{-1, 80}})
    EXPECT_FALSE(Ablesen(db.s, *db.a, x, y).gefunden) << x << ", " << y;
  Bild zwei("signal=18&rows=2");
  EXPECT_FALSE(Ablesen(zwei.s, *zwei.a, 785, 600).gefunden);
  EXPECT_FALSE(Ablesen(zwei.s, *zwei.a, 200, 607).gefunden);
  EXPECT_FALSE(Ablesung_erste(zwei.s, *zwei.a, 3, true).gefunden);
}

TEST(Ablesen, SteppingStartsAtZeroAndStopsAtThePanelsEnds) {
  Bild b("signal=6&fs=500&n=16&rows=3");
  const Einstellungen& s = b.s;
  // The time panels from t = 0, samples -12 to 100.
  Ablesung r = Ablesung_erste(s, *b.a, 2, false);
  EXPECT_EQ(r.index, 0);
  EXPECT_EQ(r.text.substr(0, 8), "t = 0 us");
  EXPECT_EQ(Ablesung_weiter(s, *b.a, r, 1).index, 1);
  EXPECT_EQ(Ablesung_weiter(s, *b.a, r, -1000).index, -12);
  r = Ablesung_weiter(s, *b.a, r, 1000);
  EXPECT_EQ(r.index, 100);
  EXPECT_EQ(r.text.substr(0, 10), "t = 200 us");
  EXPECT_EQ(Ablesung_weiter(s, *b.a, r, 1).index, 100);
  // Row 3's lines: nint(1.125 · 16) = 18 a side.
  r = Ablesung_erste(s, *b.a, 3, true);
  EXPECT_EQ(r.index, 0);
  EXPECT_EQ(r.x, 785);
  r = Ablesung_weiter(s, *b.a, r, 5);
  EXPECT_EQ(r.index, 5);
  EXPECT_EQ(r.text.substr(0, 16), "f = 156.25 kHz  ");  // 5 · 500/16
  EXPECT_EQ(Ablesung_weiter(s, *b.a, r, 100).index, 18);
  EXPECT_EQ(Ablesung_weiter(s, *b.a, r, -100).index, -18);
  EXPECT_FALSE(Ablesung_weiter(s, *b.a, Ablesung{}, 1).gefunden);
}

// The points of a panel: the markers of row 3's lines, or the vertices of a
// curve, as the redraw drew them inside the panel.
std::set<std::pair<int, int>> gezeichnet(const RecordingCanvas& c, int zeile, bool marken) {
  const int oben = std::array{5, 169, 339, 507}[static_cast<std::size_t>(zeile)];
  std::set<std::pair<int, int>> r;
  for (const Call& k : c.calls) {
    if (marken && k.kind == Call::Kind::Rectangle && k.x2 - k.x1 == 3 && k.y2 - k.y1 == 3 && k.x1 >= 555 &&
        k.y1 >= oben && k.y1 < oben + 170)
      r.insert({k.x1 + 1, k.y1 + 1});
    if (!marken && k.kind == Call::Kind::LineTo && k.pen.width == 2 && k.x2 >= 555 && k.y2 >= oben &&
        k.y2 < oben + 170)
      r.insert({k.x2, k.y2});
  }
  return r;
}

// Stepping from the left end to the right end of a spectrum panel visits
// exactly the points the redraw drew there, and pointing at each gives it back.
TEST(Ablesen, EveryReadingIsAPointTheRedrawDrew) {
  const struct {
    const char* fragment;
    int zeile;
    bool marken;
  } faelle[] = {
      {"signal=18&n=16&rows=3&scale=db", 3, true},
      {"signal=6&fs=50&n=128&rows=3&axis=fest", 3, true},  // some 13 lines a column, every one drawn
      {"signal=18&n=64&ton=164.0625&dft=4096&fs=50&rows=3&scale=db&axis=fest&window=blackman", 3, true},
      {"signal=18&n=64&dft=512&rows=3&scale=db", 3, true},
      {"signal=5&fs=200&rows=2&scale=db&axis=fest", 2, false},
      {"signal=6&rows=1", 1, false},
  };
  for (const auto& f : faelle) {
    Bild b(f.fragment);
    const std::set<std::pair<int, int>> punkte = gezeichnet(b.c, f.zeile, f.marken);
    ASSERT_FALSE(punkte.empty()) << f.fragment;
    std::set<std::pair<int, int>> besucht;
    Ablesung r = Ablesung_weiter(b.s, *b.a, Ablesung_erste(b.s, *b.a, f.zeile, true), -1000000);
    for (int n = 0; n < 1000000; ++n) {
      ASSERT_TRUE(r.gefunden && r.zeile == f.zeile && r.spektrum) << f.fragment;
      EXPECT_EQ(punkte.count({r.x, r.y}), 1u) << f.fragment << ": " << r.x << ", " << r.y << " " << r.text;
      besucht.insert({r.x, r.y});
      const Ablesung weiter = Ablesung_weiter(b.s, *b.a, r, 1);
      if (weiter.index == r.index) break;
      EXPECT_GE(weiter.x, r.x) << f.fragment;
      r = weiter;
    }
    EXPECT_EQ(besucht, punkte) << f.fragment;
    for (const auto& [x, y] : punkte) {
      const Ablesung p = Ablesen(b.s, *b.a, x, y);
      EXPECT_TRUE(p.gefunden && p.x == x && p.y == y) << f.fragment << ": " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace wb
