/*
 * Finds sizes, glyphs and kerning values in the generated tables and measures text with them: a
 * size is chosen first, the glyph and pair lookups then search within it, and Breite runs Setzen
 * over both without drawing.
 */
#include "canvas/glyphen.h"

#include <algorithm>

namespace wb::glyphen {

const Schriftgroesse* Groesse(int zellhoehe) {
  const Schriftgroesse* beste = nullptr;
  // The sizes may stand in any order: of 11, 15 and 20, a cell of 18 takes 15, and one of 10
  // leaves beste null.
  for (std::size_t i = 0; i < GROESSENANZAHL; ++i)
    if (GROESSEN[i].zellhoehe <= zellhoehe && (!beste || GROESSEN[i].zellhoehe > beste->zellhoehe))
      beste = &GROESSEN[i];
  return beste;
}

namespace {
const Glyph* suchen(const Schriftgroesse& g, char32_t c) {
  const Glyph* ende = g.glyphen + g.glyphanzahl;
  const Glyph* it =
      std::lower_bound(g.glyphen, ende, c, [](const Glyph& a, char32_t z) { return a.zeichen < z; });
  // lower_bound gives the first glyph not below c, possibly the end or a later character, hence
  // both checks.
  return it != ende && it->zeichen == c ? it : nullptr;
}
}  // namespace

const Glyph& Glyph_fuer(const Schriftgroesse& g, char32_t c) {
  if (const Glyph* gl = suchen(g, c)) return *gl;
  return *suchen(g, U'?');  // the table always holds printable ASCII
}

std::int32_t Unterschneidung(const Schriftgroesse& g, char32_t links, char32_t rechts) {
  const Paar* ende = g.paare + g.paaranzahl;
  const Paar* it = std::lower_bound(g.paare, ende, std::pair{links, rechts},
                                    [](const Paar& p, std::pair<char32_t, char32_t> k) {
                                      // Must match the table's sort order, left character first,
                                      // or the binary search misses pairs.
                                      return p.links != k.first ? p.links < k.first : p.rechts < k.second;
                                    });
  return it != ende && it->links == links && it->rechts == rechts ? it->wert : 0;
}

int Breite(int zellhoehe, std::string_view utf8) {
  const Schriftgroesse* g = Groesse(zellhoehe);
  return g ? Setzen(*g, utf8, [](const Glyph&, int) {}) : 0;
}

}  // namespace wb::glyphen
