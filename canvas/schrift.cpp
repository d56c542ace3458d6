/*
 * Turns the embedded outline font into placed glyph pictures for painting and into SVG paths for
 * export, both in one shared object from Label(). setzen() walks a text, maps each character
 * through glyph(), adds kerning and advances, and has bild() rasterise what is not yet kept. Its
 * results hold pointers into the picture cache, so the two caches are emptied together. pfad()
 * works from the same glyph indices but in em units, with a cache of its own.
 */
#include "canvas/schrift.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "canvas/utf8.h"

// The rasteriser itself, compiled here once. Its warnings are its own: the
// header comes from a system folder.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace wb {

// The face's bytes, embedded by the build (canvas/LiberationSansNarrow-Regular.ttf).
extern const unsigned char SCHRIFT_DATEN[];
extern const std::size_t SCHRIFT_GROESSE;

struct Schrift::Info {
  stbtt_fontinfo f;
};

Schrift::Schrift() : info_(new Info) {
  if (!stbtt_InitFont(&info_->f, SCHRIFT_DATEN, stbtt_GetFontOffsetForIndex(SCHRIFT_DATEN, 0))) std::abort();
  // The scale for an em of one pixel is 1 / units per em, so its inverse gives the units back:
  // 1/2048 yields 2048.
  einheiten_pro_em_ = static_cast<int>(std::lround(1.0 / stbtt_ScaleForMappingEmToPixels(&info_->f, 1.0f)));
}

Schrift::~Schrift() { delete info_; }

Schrift& Schrift::Label() {
  static Schrift s;
  return s;
}

int Schrift::glyph(char32_t zeichen) const {
  const int g = stbtt_FindGlyphIndex(&info_->f, static_cast<int>(zeichen));
  // Index 0 is the font's glyph for a missing character, so it counts as not found.
  return g != 0 ? g : stbtt_FindGlyphIndex(&info_->f, '?');
}

double Schrift::unterschneidung_em(int links, int rechts) const {
  return static_cast<double>(stbtt_GetGlyphKernAdvance(&info_->f, links, rechts)) / einheiten_pro_em_;
}

const Schrift::Glyphbild& Schrift::bild(int glyph, float skala) {
  std::uint32_t bits;
  std::memcpy(&bits, &skala, sizeof bits);
  // Glyph index in the upper half, the scale's exact bit pattern in the lower: scales that differ
  // in the last bit get separate pictures.
  const std::uint64_t schluessel = (static_cast<std::uint64_t>(glyph) << 32) | bits;
  if (const auto it = bilder_.find(schluessel); it != bilder_.end()) return it->second;
  Glyphbild b;
  unsigned char* d =
      stbtt_GetGlyphBitmap(&info_->f, skala, skala, glyph, &b.breite, &b.hoehe, &b.links, &b.oben);
  if (d) {
    b.deckung.assign(d, d + static_cast<std::size_t>(b.breite) * static_cast<std::size_t>(b.hoehe));
    stbtt_FreeBitmap(d, nullptr);
  } else {
    // No bitmap, as for a space: the zero size is kept too, so the glyph is not rasterised again.
    b.breite = b.hoehe = 0;
  }
  return bilder_.emplace(schluessel, std::move(b)).first->second;
}

const std::vector<Schrift::Gesetzt>& Schrift::setzen(std::string_view utf8, double em, double x0) {
  // The two doubles take a fixed number of bytes ahead of the text, so different inputs cannot run
  // together into one key. x0 belongs in it because its fraction decides which pixel each glyph
  // falls on.
  schluessel_.assign(reinterpret_cast<const char*>(&em), sizeof em);
  schluessel_.append(reinterpret_cast<const char*>(&x0), sizeof x0);
  schluessel_.append(utf8);
  if (const auto it = saetze_.find(schluessel_); it != saetze_.end()) return it->second;
  // The glyph pictures the entries point to must stay: both go together.
  if (saetze_.size() >= 1024 || bilder_.size() >= 4096) {
    saetze_.clear();
    bilder_.clear();
  }
  // This reference stays good through the loop: bild() adds to bilder_ only.
  std::vector<Gesetzt>& gesetzt = saetze_[schluessel_];
  const float skala = stbtt_ScaleForMappingEmToPixels(&info_->f, static_cast<float>(em));
  double stift = x0;
  int vorher = -1;
  for (std::size_t i = 0; i < utf8.size();) {
    const int g = glyph(utf8_naechstes(utf8, i));
    if (vorher >= 0) stift += static_cast<double>(stbtt_GetGlyphKernAdvance(&info_->f, vorher, g)) * skala;
    // Only the placed position is cut to a pixel; stift keeps its fraction. With the pen at 7.9
    // the glyph goes to 7, and an advance of 5.3 leads to 13.2, not 12.3. The picture's address
    // survives later insertions, since an unordered_map does not move its elements.
    gesetzt.push_back({&bild(g, skala), static_cast<int>(std::floor(stift))});
    int vorschub = 0, links = 0;
    stbtt_GetGlyphHMetrics(&info_->f, g, &vorschub, &links);
    stift += static_cast<double>(vorschub) * skala;
    vorher = g;
  }
  return gesetzt;
}

const std::string& Schrift::pfad(int g, double& vorschub_em) {
  if (const auto it = umrisse_.find(g); it != umrisse_.end()) {
    // The advance is an output as well, so a cached outline has to deliver it too.
    vorschub_em = it->second.vorschub_em;
    return it->second.pfad;
  }
  int vorschub = 0, links = 0;
  stbtt_GetGlyphHMetrics(&info_->f, g, &vorschub, &links);
  vorschub_em = static_cast<double>(vorschub) / einheiten_pro_em_;
  stbtt_vertex* v = nullptr;
  const int n = stbtt_GetGlyphShape(&info_->f, g, &v);
  std::string d;
  const auto punkt = [&](int x, int y) {
    char buf[48];
    // Font units over the em, y downwards; five decimals are far below a
    // pixel at any size the picture is shown.
    std::snprintf(buf, sizeof buf, "%.5g %.5g", static_cast<double>(x) / einheiten_pro_em_,
                  -static_cast<double>(y) / einheiten_pro_em_);
    d += buf;
  };
  for (int i = 0; i < n; ++i) {
    switch (v[i].type) {
      case STBTT_vmove:
        // A move starts the next contour, so the one before is closed here; the last is closed
        // after the loop. A glyph with a hole, such as "o", gives two M...Z runs in one path.
        if (i > 0) d += 'Z';
        d += 'M';
        punkt(v[i].x, v[i].y);
        break;
      case STBTT_vline:
        d += 'L';
        punkt(v[i].x, v[i].y);
        break;
      case STBTT_vcurve:
        d += 'Q';
        // SVG wants the control point before the end point.
        punkt(v[i].cx, v[i].cy);
        d += ' ';
        punkt(v[i].x, v[i].y);
        break;
      case STBTT_vcubic:
        d += 'C';
        punkt(v[i].cx, v[i].cy);
        d += ' ';
        punkt(v[i].cx1, v[i].cy1);
        d += ' ';
        punkt(v[i].x, v[i].y);
        break;
      default:
        break;
    }
    d += ' ';
  }
  if (n > 0) d += 'Z';
  stbtt_FreeShape(&info_->f, v);
  return umrisse_.emplace(g, Umriss{std::move(d), vorschub_em}).first->second.pfad;
}

}  // namespace wb
