#include "datei/bmp.h"

namespace wb::datei {

namespace {

void le16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void le32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

std::vector<unsigned char> BMP_Datei(const std::uint32_t* pixel, int breite, int hoehe,
                                     std::ptrdiff_t zeilenschritt, int bits) {
  if (!pixel || breite <= 0 || hoehe <= 0 || zeilenschritt < breite || (bits != 24 && bits != 32)) return {};
  const std::uint64_t w = static_cast<std::uint64_t>(breite);
  const std::uint64_t h = static_cast<std::uint64_t>(hoehe);
  const std::uint64_t bpp = static_cast<std::uint64_t>(bits / 8);
  const std::uint64_t zeile = (w * bpp + 3) / 4 * 4;
  constexpr std::uint64_t KOPF = 14 + 40;
  // A row is below 2^34 bytes and the height below 2^31: no wrap.
  const std::uint64_t flaeche = zeile * h;
  if (KOPF + flaeche > 0xFFFFFFFFu) return {};

  std::vector<unsigned char> d(KOPF + flaeche, 0);
  unsigned char* k = d.data();
  // BITMAPFILEHEADER
  k[0] = 'B';
  k[1] = 'M';
  le32(k + 2, static_cast<std::uint32_t>(KOPF + flaeche));
  le32(k + 10, static_cast<std::uint32_t>(KOPF));
  // BITMAPINFOHEADER: positive height, rows bottom-up; BI_RGB
  le32(k + 14, 40);
  le32(k + 18, static_cast<std::uint32_t>(w));
  le32(k + 22, static_cast<std::uint32_t>(h));
  le16(k + 26, 1);
  le16(k + 28, static_cast<std::uint32_t>(bits));
  le32(k + 30, 0);
  le32(k + 34, static_cast<std::uint32_t>(flaeche));

  for (std::uint64_t y = 0; y < h; ++y) {
    const std::uint32_t* quelle = pixel + static_cast<std::ptrdiff_t>(h - 1 - y) * zeilenschritt;
    unsigned char* ziel = k + KOPF + y * zeile;
    for (std::uint64_t x = 0; x < w; ++x, ziel += bpp) {
      const std::uint32_t p = quelle[x];
      ziel[0] = static_cast<unsigned char>(p);
      ziel[1] = static_cast<unsigned char>(p >> 8);
      ziel[2] = static_cast<unsigned char>(p >> 16);
      // 32 bits: the fourth byte stays 0, unused in BI_RGB
    }
  }
  return d;
}

}  // namespace wb::datei
