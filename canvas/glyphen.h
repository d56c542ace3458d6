#pragma once
// The label glyphs as a table, so that drawing text needs no font at run time
// and the window, the export tool and the browser put down the same pixels.
//
// The table (canvas/glyphtabelle.cpp) is made once by tools/glyphtabelle from
// Liberation Sans Narrow Regular, two-colour, vertical hinting only, at the
// cell heights 11, 15 and 20 (pixel sizes 11, 13 and 17). It holds printable
// ASCII, Latin-1 (with ä ö ü ß ·) and the face's kerning pairs among them.
// Liberation Sans Narrow 1.07.4, Copyright 2010 Oracle and/or its affiliates,
// under the Liberation Fonts license: canvas/Liberation-Lizenz.txt.
//
// Setting a text as Qt does with that face: pen positions in 1/64 pixel are
// the sums of the advances, each pair kerned; a glyph's ink lies at the pen
// position rounded down; the advance width is the total rounded half up.
// A character the table lacks (and each byte of broken UTF-8) is set as "?".
// A cell height below 11 sets nothing; other heights use the largest table
// size that fits the cell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "canvas/utf8.h"

namespace wb::glyphen {

struct Glyph {
  char32_t zeichen;
  std::int32_t vorschub;     // advance in 1/64 pixel
  std::int16_t links, oben;  // ink box relative to the pen position and the cell top
  std::uint8_t breite, hoehe;
  std::uint32_t bits;  // offset in BITS: hoehe rows of (breite + 7) / 8 bytes, high bit first
};

// Kerning of a pair in 1/64 pixel, added to the left glyph's advance.
struct Paar {
  char32_t links, rechts;
  std::int32_t wert;
};

struct Schriftgroesse {
  int zellhoehe, pixelgroesse, oberlaenge;
  const Glyph* glyphen;  // sorted by character
  std::size_t glyphanzahl;
  const Paar* paare;  // sorted by (links, rechts)
  std::size_t paaranzahl;
};

// The generated table.
extern const Schriftgroesse GROESSEN[];
extern const std::size_t GROESSENANZAHL;
extern const std::uint8_t BITS[];

// The size for a cell height: the largest one that fits, or none.
const Schriftgroesse* Groesse(int zellhoehe);
// A character's glyph; "?" for one the table lacks.
const Glyph& Glyph_fuer(const Schriftgroesse& g, char32_t c);
std::int32_t Unterschneidung(const Schriftgroesse& g, char32_t links, char32_t rechts);

// Sets the text: f(glyph, x) for every glyph, x its pen position in whole
// pixels from the start. Returns the advance width in pixels.
template <class F>
int Setzen(const Schriftgroesse& g, std::string_view utf8, F&& f) {
  std::int64_t stift = 0;  // 1/64 pixel
  char32_t vorher = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const Glyph& gl = Glyph_fuer(g, utf8_naechstes(utf8, i));
    if (vorher) stift += Unterschneidung(g, vorher, gl.zeichen);
    f(gl, static_cast<int>(stift >> 6));  // arithmetic shift: rounds down
    stift += gl.vorschub;
    vorher = gl.zeichen;
  }
  return static_cast<int>((stift + 32) >> 6);
}

// Advance width in pixels of a text at a cell height (0 where nothing is set).
int Breite(int zellhoehe, std::string_view utf8);

}  // namespace wb::glyphen
