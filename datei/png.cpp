#include "datei/png.h"

#include <png.h>

#include <cerrno>
#include <new>

namespace wb::datei {

namespace {

// What libpng's callbacks share with the encoder. libpng leaves its errors
// by longjmp, so nothing here needs a destructor.
struct Zustand {
  const Senke* senke;
  bool abgelehnt;  // the sink refused a piece
};

extern "C" void png_fehler(png_structp png, png_const_charp) { png_longjmp(png, 1); }
extern "C" void png_warnung(png_structp, png_const_charp) {}

extern "C" void png_schreib(png_structp png, png_bytep daten, std::size_t n) {
  auto* z = static_cast<Zustand*>(png_get_io_ptr(png));
  bool weiter = false;
  try {
    weiter = (*z->senke)({daten, n});
  } catch (...) {
    // No exception may cross libpng's C frames: ends like a refused piece.
  }
  if (!weiter) {
    z->abgelehnt = true;
    png_error(png, "write");
  }
}

extern "C" void png_spuelen(png_structp) {}

// libpng's part, without C++ objects in its frame: a longjmp out of libpng
// lands here and skips no destructor. `zeile` holds 3 * breite bytes.
int kodieren(const std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeilenschritt,
             unsigned char* zeile, Zustand* z) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, z, png_fehler, png_warnung);
  if (!png) return ENOMEM;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return ENOMEM;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // Every other error of libpng with valid sizes is memory, its own or
    // zlib's.
    return z->abgelehnt ? EIO : ENOMEM;
  }
  png_set_write_fn(png, z, png_schreib, png_spuelen);
  png_set_IHDR(png, info, static_cast<png_uint_32>(breite), static_cast<png_uint_32>(hoehe), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < hoehe; ++y) {
    const std::uint32_t* quelle = pixel + static_cast<std::ptrdiff_t>(y) * zeilenschritt;
    unsigned char* ziel = zeile;
    for (int x = 0; x < breite; ++x, ziel += 3) {
      const std::uint32_t p = quelle[x];
      ziel[0] = static_cast<unsigned char>(p >> 16);
      ziel[1] = static_cast<unsigned char>(p >> 8);
      ziel[2] = static_cast<unsigned char>(p);
    }
    png_write_row(png, zeile);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}

// PNG's own limit for a side (2^31 - 1) and libpng's default for the
// readers' sake (1,000,000), the smaller.
constexpr int GROESSTE_SEITE = 1000000;

}  // namespace

int PNG_schreiben(const std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeilenschritt,
                  const Senke& senke) {
  if (!pixel || breite <= 0 || hoehe <= 0 || zeilenschritt < breite || breite > GROESSTE_SEITE ||
      hoehe > GROESSTE_SEITE)
    return EINVAL;
  Zustand z{&senke, false};
  try {
    std::vector<unsigned char> zeile(static_cast<std::size_t>(breite) * 3);
    return kodieren(pixel, breite, hoehe, zeilenschritt, zeile.data(), &z);
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  }
}

std::vector<unsigned char> PNG_Datei(const std::uint32_t* pixel, int breite, int hoehe,
                                     std::ptrdiff_t zeilenschritt) {
  std::vector<unsigned char> d;
  const int e = PNG_schreiben(pixel, breite, hoehe, zeilenschritt, [&](std::span<const unsigned char> teil) {
    d.insert(d.end(), teil.begin(), teil.end());
    return true;
  });
  if (e != 0) return {};
  return d;
}

}  // namespace wb::datei
