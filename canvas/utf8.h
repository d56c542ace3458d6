#pragma once
// UTF-8 read and written in one place, so the raster canvas's glyphs and the
// SVG document's text show a broken label alike.
#include <cstddef>
#include <string>
#include <string_view>

namespace wb {

// The character of s at i, advancing i past it. A broken sequence (a stray or
// invalid lead byte, a missing continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF) is U+FFFD and consumes one byte, so each of its
// bytes counts singly.
inline char32_t utf8_naechstes(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned c0 = b(i);
  if (c0 < 0x80) {
    ++i;
    return c0;
  }
  std::size_t laenge = 0;
  char32_t c = 0, mindestens = 0;  // shorter forms of a value are malformed
  if ((c0 & 0xE0) == 0xC0) {
    laenge = 2, c = c0 & 0x1F, mindestens = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    laenge = 3, c = c0 & 0x0F, mindestens = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    laenge = 4, c = c0 & 0x07, mindestens = 0x10000;
  }
  if (laenge == 0 || s.size() - i < laenge) {
    ++i;
    return 0xFFFD;
  }
  for (std::size_t k = 1; k < laenge; ++k) {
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

// Appends c (at most U+10FFFF, no surrogate) as UTF-8.
inline void utf8_anhaengen(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace wb
