#pragma once
// The uncompressed Windows BMP of a plain pixel buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb::datei {

// A complete file: the 14-byte file header, the 40-byte BITMAPINFOHEADER
// (BI_RGB) and the rows bottom-up, each padded to 4 bytes, pixels as B G R
// (and a fourth byte 0 at 32 bits). `pixel` holds 0xFFRRGGBB words (the top
// byte is not read), row y starting at pixel + y * zeilenschritt.
// `bits` is 24 or 32. Empty for an empty picture, a `zeilenschritt` smaller
// than the width, other bits, or a file that would not fit the format's
// 32-bit sizes; then no pixel is read.
std::vector<unsigned char> BMP_Datei(const std::uint32_t* pixel, int breite, int hoehe,
                                     std::ptrdiff_t zeilenschritt, int bits);

}  // namespace wb::datei
