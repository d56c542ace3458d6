#include "datei/bmp.h"

#include <cerrno>

namespace wb::datei {

namespace {

void le16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void le32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

constexpr std::uint64_t KOPF = 14 + 40;

// Bytes per row, padded, and of the whole file; 0 where the arguments or the
// format's 32-bit sizes refuse it (`fehler` says which).
struct Masse {
  std::uint64_t zeile = 0, datei = 0;
  int fehler = 0;
};

Masse masse(const std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeilenschritt, int bits) {
  if (!pixel || breite <= 0 || hoehe <= 0 || zeilenschritt < breite || (bits != 24 && bits != 32))
    return {0, 0, EINVAL};
  const std::uint64_t zeile =
      (static_cast<std::uint64_t>(breite) * static_cast<std::uint64_t>(bits / 8) + 3) / 4 * 4;
  // A row is below 2^34 bytes and the height below 2^31: no wrap.
  const std::uint64_t datei = KOPF + zeile * static_cast<std::uint64_t>(hoehe);
  if (datei > 0xFFFFFFFFu) return {0, 0, EFBIG};
  return {zeile, datei, 0};
}

}  // namespace

int BMP_schreiben(const std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeilenschritt, int bits,
                  const Senke& senke) {
  const Masse m = masse(pixel, breite, hoehe, zeilenschritt, bits);
  if (m.fehler != 0) return m.fehler;

  unsigned char k[KOPF] = {};
  // BITMAPFILEHEADER
  k[0] = 'B';
  k[1] = 'M';
  le32(k + 2, static_cast<std::uint32_t>(m.datei));
  le32(k + 10, static_cast<std::uint32_t>(KOPF));
  // BITMAPINFOHEADER: positive height, rows bottom-up; BI_RGB
  le32(k + 14, 40);
  le32(k + 18, static_cast<std::uint32_t>(breite));
  le32(k + 22, static_cast<std::uint32_t>(hoehe));
  le16(k + 26, 1);
  le16(k + 28, static_cast<std::uint32_t>(bits));
  le32(k + 30, 0);
  le32(k + 34, static_cast<std::uint32_t>(m.datei - KOPF));
  if (!senke(k)) return EIO;

  // One row at a time: the picture is never held a second time.
  const std::size_t bpp = static_cast<std::size_t>(bits / 8);
  std::vector<unsigned char> zeile(m.zeile, 0);  // the padding stays 0, as the fourth byte at 32 bits
  for (int y = hoehe - 1; y >= 0; --y) {
    const std::uint32_t* quelle = pixel + static_cast<std::ptrdiff_t>(y) * zeilenschritt;
    unsigned char* ziel = zeile.data();
    for (int x = 0; x < breite; ++x, ziel += bpp) {
      const std::uint32_t p = quelle[x];
      ziel[0] = static_cast<unsigned char>(p);
      ziel[1] = static_cast<unsigned char>(p >> 8);
      ziel[2] = static_cast<unsigned char>(p >> 16);
    }
    if (!senke(zeile)) return EIO;
  }
  return 0;
}

std::vector<unsigned char> BMP_Datei(const std::uint32_t* pixel, int breite, int hoehe,
                                     std::ptrdiff_t zeilenschritt, int bits) {
  const Masse m = masse(pixel, breite, hoehe, zeilenschritt, bits);
  if (m.fehler != 0) return {};
  std::vector<unsigned char> d;
  d.reserve(m.datei);
  BMP_schreiben(pixel, breite, hoehe, zeilenschritt, bits, [&](std::span<const unsigned char> teil) {
    d.insert(d.end(), teil.begin(), teil.end());
    return true;
  });
  return d;
}

}  // namespace wb::datei
