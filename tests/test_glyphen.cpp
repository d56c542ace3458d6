// The label glyph table and the raster canvas's text, without Qt: this test
// links only the core (signal/, plot/, canvas/).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "canvas/glyphen.h"
#include "canvas/raster_canvas.h"
#include "canvas/utf8.h"
#include "glyphen_sweep.h"

namespace {

using wb::RasterCanvas;

struct Tinte {
  int links = INT_MAX, oben = INT_MAX, rechts = INT_MIN, unten = INT_MIN, anzahl = 0;
};

Tinte tinte(const RasterCanvas& c) {
  Tinte t;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) != wb::WEISS.rgb()) {
        t.links = std::min(t.links, x), t.rechts = std::max(t.rechts, x);
        t.oben = std::min(t.oben, y), t.unten = std::max(t.unten, y);
        ++t.anzahl;
      }
  return t;
}

// The two boxed labels stay inside their boxes' interiors for every setting,
// at every place the redraw puts them.
TEST(Glyphen, BoxedLabelsFitTheirBoxesInEverySetting) {
  RasterCanvas c(1017, 708);
  c.brush.style = wb::BrushStil::Clear;
  int periodendauer = 0, linienabstand = 0;
  bool periodenkasten = false;
  for (const wb_test::Beschriftung& b : wb_test::Alle_beschriftungen()) {
    const bool p = b.text.starts_with("Periodendauer = "), l = b.text.starts_with("Linienabstand = ");
    if (!p && !l) continue;
    ASSERT_TRUE(b.kasten) << b.text;
    periodendauer += p, linienabstand += l;
    if (p) periodenkasten |= b.kx1 == 334 && b.ky1 == 664 && b.kx2 == 464 && b.ky2 == 682;
    if (l) {
      EXPECT_TRUE(b.kx1 == 555 && b.kx2 == 705 && b.ky2 - b.ky1 == 18) << b.text << " at y " << b.ky2;
    }
    c.fill(wb::WEISS);
    c.font = {wb::SCHWARZ, b.hoehe};
    c.TextOut(b.x, b.y, b.text);
    const Tinte t = tinte(c);
    ASSERT_GT(t.anzahl, 0) << b.text;
    const int w = std::max(b.kstift, 1);
    EXPECT_GE(t.links, b.kx1 + w) << b.text;
    EXPECT_LE(t.rechts, b.kx2 - w - 1) << b.text;
    EXPECT_GE(t.oben, b.ky1 + w) << b.text;
    EXPECT_LE(t.unten, b.ky2 - w - 1) << b.text;
    // The cell a solid brush would fill stays inside the box as well.
    EXPECT_LE(b.x + c.textbreite(b.text), b.kx2 - w) << b.text;
  }
  EXPECT_GT(periodendauer, 10);
  EXPECT_GT(linienabstand, 10);
  EXPECT_TRUE(periodenkasten);
}

// Every character of every label has its own glyph (none falls back to "?").
TEST(Glyphen, EveryLabelCharacterIsInTheTable) {
  for (const wb_test::Beschriftung& b : wb_test::Alle_beschriftungen()) {
    const wb::glyphen::Schriftgroesse* g = wb::glyphen::Groesse(b.hoehe);
    ASSERT_NE(g, nullptr) << b.hoehe;
    EXPECT_EQ(g->zellhoehe, b.hoehe) << "the redraw uses a height the table holds";
    for (std::size_t i = 0; i < b.text.size();) {
      const char32_t z = wb::utf8_naechstes(b.text, i);
      EXPECT_EQ(wb::glyphen::Glyph_fuer(*g, z).zeichen, z) << b.text;
    }
  }
}

TEST(Glyphen, Utf8IsDecodedAndBrokenBytesCountSingly) {
  struct Fall {
    std::string text;
    std::u32string zeichen;
  };
  const Fall faelle[] = {
      {"Ab 1", U"Ab 1"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC2\xB7", U"\u00E4\u00F6\u00FC\u00DF\u00B7"},
      {"\xE2\x82\xAC", U"\u20AC"},                        // three bytes
      {"\xF0\x9F\x98\x80", U"\U0001F600"},                // four bytes
      {"\xC3", U"\uFFFD"},                                // cut short
      {"\xC3x", U"\uFFFDx"},                              // no continuation
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xFF\xFEz", U"\uFFFD\uFFFDz"},                    // never valid
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\x80"
       "a",
       U"\uFFFDa"},  // stray continuation
  };
  for (const Fall& f : faelle) {
    std::u32string ist;
    for (std::size_t i = 0; i < f.text.size();) ist += wb::utf8_naechstes(f.text, i);
    EXPECT_EQ(ist, f.zeichen) << f.text;
  }
}

// A character the table lacks, and a broken byte, are set as "?".
TEST(Glyphen, UnknownCharactersDrawAQuestionMark) {
  const auto zeichnen = [](const std::string& text) {
    RasterCanvas c(80, 30);
    c.brush = {wb::GELB, wb::BrushStil::Solid};
    c.font = {wb::SCHWARZ, 15};
    c.TextOut(3, 4, text);
    std::vector<std::uint32_t> p(c.pixels(), c.pixels() + 80 * 30);
    return p;
  };
  const auto frage = zeichnen("a?b");
  EXPECT_EQ(zeichnen("a\xE2\x82\xAC"
                     "b"),
            frage)
      << "euro sign";
  EXPECT_EQ(zeichnen("a\xFF"
                     "b"),
            frage)
      << "broken byte";
  EXPECT_EQ(zeichnen("a\xF0\x9F\x98\x80"
                     "b"),
            frage)
      << "outside the Basic Multilingual Plane";
  EXPECT_NE(zeichnen("a!b"), frage);
}

// Heights between the table's sizes use the largest that fits; below the
// smallest nothing is set.
TEST(Glyphen, HeightsPickTheLargestTableSizeThatFits) {
  const std::pair<int, int> faelle[] = {{10, 0}, {11, 11}, {14, 11}, {15, 15}, {19, 15}, {20, 20}, {400, 20}};
  for (const auto& [hoehe, tabelle] : faelle) {
    const wb::glyphen::Schriftgroesse* g = wb::glyphen::Groesse(hoehe);
    EXPECT_EQ(g ? g->zellhoehe : 0, tabelle) << hoehe;
    RasterCanvas c(200, 450);
    c.brush = {wb::GELB, wb::BrushStil::Solid};
    c.font = {wb::SCHWARZ, hoehe};
    c.TextOut(2, 2, "Wg 8");
    const Tinte t = tinte(c);
    if (tabelle == 0) {
      EXPECT_EQ(t.anzahl, 0) << hoehe;
    } else {
      EXPECT_GT(t.anzahl, 0) << hoehe;
      EXPECT_EQ(t.unten, 2 + hoehe - 1) << "the cell is filled to its height " << hoehe;
    }
  }
}

}  // namespace
