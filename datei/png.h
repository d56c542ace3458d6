#pragma once
// The PNG of a plain pixel buffer, encoded by libpng: the file the window
// saves and copies and the export tool writes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datei/senke.h"

namespace wb::datei {

// The file handed to `senke` in pieces as libpng makes them, row by row:
// 8-bit RGB without alpha, not interlaced. `pixel` holds 0xFFRRGGBB words
// (the top byte is not read), row y starting at pixel + y * zeilenschritt.
// Returns 0; EINVAL for an empty picture, a `zeilenschritt` smaller than the
// width or a size beyond the format's (then nothing is handed on); ENOMEM
// when memory ran out; EIO once the sink refused.
int PNG_schreiben(const std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeilenschritt,
                  const Senke& senke);

// The same file whole; empty where PNG_schreiben fails.
std::vector<unsigned char> PNG_Datei(const std::uint32_t* pixel, int breite, int hoehe,
                                     std::ptrdiff_t zeilenschritt);

}  // namespace wb::datei
