#include "canvas/glyphen.h"

#include <algorithm>

namespace wb::glyphen {

const Schriftgroesse* Groesse(int zellhoehe) {
  const Schriftgroesse* beste = nullptr;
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
                                      return p.links != k.first ? p.links < k.first : p.rechts < k.second;
                                    });
  return it != ende && it->links == links && it->rechts == rechts ? it->wert : 0;
}

char32_t Naechstes_zeichen(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned c0 = b(i);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  int laenge = 0;
  char32_t c = 0, mindestens = 0;
  if ((c0 & 0xE0) == 0xC0) {
    laenge = 2, c = c0 & 0x1F, mindestens = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    laenge = 3, c = c0 & 0x0F, mindestens = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    laenge = 4, c = c0 & 0x07, mindestens = 0x10000;
  }
  if (laenge == 0 || i + laenge > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < laenge; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  if (c < mindestens || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += laenge;
  return c;
}

int Breite(int zellhoehe, std::string_view utf8) {
  const Schriftgroesse* g = Groesse(zellhoehe);
  return g ? Setzen(*g, utf8, [](const Glyph&, int) {}) : 0;
}

}  // namespace wb::glyphen
