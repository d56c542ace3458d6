#pragma once
// The uncompressed Windows BMP of a plain pixel buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datei/senke.h"

namespace wb::datei {

// The file handed to `senke`: the 14-byte file header and the 40-byte
// BITMAPINFOHEADER (BI_RGB) in one piece, then the rows bottom-up, one piece
// each, each padded to 4 bytes, pixels as B G R (and a fourth byte 0 at 32
// bits). `pixel` holds 0xFFRRGGBB words (the top byte is not read), row y
// starting at pixel + y * zeilenschritt. `bits` is 24 or 32. Returns 0;
// EINVAL for an empty picture, a `zeilenschritt` smaller than the width or
// other bits, EFBIG for a file that would not fit the format's 32-bit sizes
// (then nothing is handed on and no pixel read); EIO once the sink refused.
int BMP_schreiben(const std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeilenschritt, int bits,
                  const Senke& senke);

// The same file whole; empty where BMP_schreiben refuses.
std::vector<unsigned char> BMP_Datei(const std::uint32_t* pixel, int breite, int hoehe,
                                     std::ptrdiff_t zeilenschritt, int bits);

}  // namespace wb::datei
