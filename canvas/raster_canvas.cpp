#include "canvas/raster_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "canvas/glyphen.h"

namespace wb {

namespace {

// Only the start of a clipped line needs it: 2*i*m reaches 2^65 for lines
// between far-apart 32-bit coordinates.
__extension__ typedef __int128 Breit;

struct Muster {
  std::uint32_t bits;  // bit k set: pixel k of the period is drawn
  int periode;
};

constexpr Muster musterFuer(PenStil s) {
  switch (s) {
    case PenStil::Dotted:
      return {0b1u, 3};  // on 1, off 2: clearly dotted, not a grey line
    case PenStil::DashDot:
      return {0x3Fu | (1u << 9), 13};  // on 6, off 3, on 1, off 3
    case PenStil::Solid:
      break;
  }
  return {1u, 1};
}

// The steps of a line with major extent n and minor extent m (0 <= m <= n,
// n > 0): pixel i lies i steps along the major axis and
// j = floor((2*i*m + n - 1) / (2*n)) steps along the minor one. Calls
// schreiben(idx, j) for i = von..bis (0 <= von <= bis < n), idx being
// start + i*haupt + j*neben. The error term e is that division's remainder
// minus 2n.
template <class Schreiben>
inline void gehen(long long n, long long m, long long von, long long bis, std::ptrdiff_t start,
                  std::ptrdiff_t haupt, std::ptrdiff_t neben, Schreiben&& schreiben) {
  long long j = 0, e = -n - 1;
  if (von > 0) {  // from pixel 0 the quotient is 0 and e = -n - 1: no division
    const Breit zaehler = Breit{2} * von * m + n - 1;
    j = static_cast<long long>(zaehler / (2 * n));
    e = static_cast<long long>(zaehler - Breit{j} * (2 * n)) - 2 * n;
  }
  std::ptrdiff_t idx = start + haupt * von + neben * j;
  for (long long i = von; i <= bis; ++i) {
    schreiben(idx, j);
    e += 2 * m;
    if (e >= 0) {
      e -= 2 * n;
      idx += neben;
      ++j;
    }
    idx += haupt;
  }
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Pixelformat format)
    : breite_(width > 0 && height > 0 ? width : 0),
      hoehe_(width > 0 && height > 0 ? height : 0),
      zeile_(breite_),
      format_(format),
      pixel_(static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_), wert(WEISS)) {}

void RasterCanvas::fill(Farbe f) { std::fill(pixel_.begin(), pixel_.end(), wert(f)); }

std::uint32_t RasterCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0xFFFFFFFFu;
  const std::uint32_t p = pixel_[static_cast<std::size_t>(y * zeile_ + x)];
  if (format_ == Pixelformat::RGBA) return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  return p & 0xFFFFFFu;
}

void RasterCanvas::fuellen(long long x1, long long y1, long long x2, long long y2, std::uint32_t farbe) {
  x1 = std::max(x1, 0LL);
  y1 = std::max(y1, 0LL);
  x2 = std::min(x2, static_cast<long long>(width()));
  y2 = std::min(y2, static_cast<long long>(height()));
  if (x1 >= x2 || y1 >= y2) return;
  std::uint32_t* px = pixels();
  for (long long y = y1; y < y2; ++y) std::fill(px + y * zeile_ + x1, px + y * zeile_ + x2, farbe);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  const long long w = std::max(pen.width, 1);
  const std::uint32_t stift = wert(pen.color);
  // Rings grow inwards; on a rectangle narrower than two rings they overlap.
  const long long innenY1 = std::min(y1 + w, static_cast<long long>(y2));
  const long long innenY2 = std::max(y2 - w, innenY1);
  fuellen(x1, y1, x2, innenY1, stift);
  fuellen(x1, innenY2, x2, y2, stift);
  if (innenY1 >= innenY2) return;
  const long long innenX1 = std::min(x1 + w, static_cast<long long>(x2));
  const long long innenX2 = std::max(x2 - w, innenX1);
  fuellen(x1, innenY1, innenX1, innenY2, stift);
  fuellen(innenX2, innenY1, x2, innenY2, stift);
  if (brush.style == BrushStil::Solid) fuellen(innenX1, innenY1, innenX2, innenY2, wert(brush.color));
}

void RasterCanvas::LineTo(int x, int y) {
  const int x0 = cx_, y0 = cy_;
  cx_ = x;
  cy_ = y;
  if (x != x0 || y != y0) linie(x0, y0, x, y);
}

void RasterCanvas::linie(int x0, int y0, int x1, int y1) {
  const int bildB = width(), bildH = height();
  if (bildB <= 0 || bildH <= 0) return;

  const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  const long long adx = std::llabs(dx), ady = std::llabs(dy);
  const bool xHaupt = adx >= ady;
  const long long n = xHaupt ? adx : ady;
  const long long m = xHaupt ? ady : adx;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int ax = xHaupt ? sx : 0, ay = xHaupt ? 0 : sy;  // major step
  const int bx = xHaupt ? 0 : sx, by = xHaupt ? sy : 0;  // minor step
  const int qx = xHaupt ? 0 : 1, qy = xHaupt ? 1 : 0;    // across, for wide pens
  const int breite = std::max(pen.width, 1);
  const Muster mu = musterFuer(pen.style);
  const std::uint32_t farbe = wert(pen.color);

  std::uint32_t* px = pixels();
  const std::ptrdiff_t zeile = zeile_;
  const std::ptrdiff_t start = y0 * zeile + x0, haupt = ay * zeile + ax, neben = by * zeile + bx,
                       quer = qy * zeile + qx;

  // Fast path: the endpoints' box, widened across, lies on the surface.
  const long long xmin = std::min(x0, x1), xmax = std::max(x0, x1) + qx * (breite - 1LL);
  const long long ymin = std::min(y0, y1), ymax = std::max(y0, y1) + qy * (breite - 1LL);
  if (xmin >= 0 && ymin >= 0 && xmax < bildB && ymax < bildH) {
    if (mu.periode == 1 && breite == 1) {
      gehen(n, m, 0, n - 1, start, haupt, neben, [&](std::ptrdiff_t idx, long long) { px[idx] = farbe; });
      return;
    }
    int phase = 0;
    gehen(n, m, 0, n - 1, start, haupt, neben, [&](std::ptrdiff_t idx, long long) {
      if ((mu.bits >> phase) & 1u)
        for (int k = 0; k < breite; ++k) px[idx + k * quer] = farbe;
      if (++phase == mu.periode) phase = 0;
    });
    return;
  }

  // Clipped path: only the steps whose major coordinate is on the surface, so a
  // line between far-off points costs no more than one across the surface.
  // Across a wide pen is the minor axis; its pixels off the surface are left out.
  const long long a0 = xHaupt ? x0 : y0;
  const long long aMax = (xHaupt ? bildB : bildH) - 1;
  const int sa = xHaupt ? sx : sy;
  const long long iVon = std::max(sa > 0 ? -a0 : a0 - aMax, 0LL);
  const long long iBis = std::min(sa > 0 ? aMax - a0 : a0, n - 1);
  if (iVon > iBis) return;
  const long long q0 = xHaupt ? y0 : x0, sq = xHaupt ? sy : sx;
  const long long qGrenze = xHaupt ? bildH : bildB;
  int phase = static_cast<int>(iVon % mu.periode);
  gehen(n, m, iVon, iBis, start, haupt, neben, [&](std::ptrdiff_t idx, long long j) {
    if ((mu.bits >> phase) & 1u) {
      const long long q = q0 + sq * j;
      const long long kVon = std::max(0LL, -q), kBis = std::min<long long>(breite, qGrenze - q);
      for (long long k = kVon; k < kBis; ++k) px[idx + k * quer] = farbe;
    }
    if (++phase == mu.periode) phase = 0;
  });
}

int RasterCanvas::textbreite(std::string_view utf8) const { return glyphen::Breite(font.height, utf8); }

const RasterCanvas::Textbild& RasterCanvas::textbild(int hoehe, std::string_view utf8) {
  schluessel_.assign(reinterpret_cast<const char*>(&hoehe), sizeof hoehe);
  schluessel_.append(utf8);
  if (auto it = textbilder_.find(schluessel_); it != textbilder_.end()) return it->second;
  // Labels depend on a handful of settings; this bound only keeps a long run
  // with unusual texts from growing without end.
  if (textbilder_.size() >= 1024) textbilder_.clear();

  Textbild t{0, {}};
  if (const glyphen::Schriftgroesse* g = glyphen::Groesse(hoehe)) {
    t.vorschub = glyphen::Setzen(*g, utf8, [&](const glyphen::Glyph& gl, int x) {
      const int zeile = (gl.breite + 7) / 8;
      const std::uint8_t* bits = glyphen::BITS + gl.bits;
      for (int dy = 0; dy < gl.hoehe; ++dy)
        for (int dx = 0; dx < gl.breite; ++dx)
          if (bits[dy * zeile + dx / 8] & (0x80u >> (dx % 8)))
            t.punkte.push_back(
                static_cast<std::int32_t>((static_cast<std::uint32_t>(gl.oben + dy) << 16) |
                                          (static_cast<std::uint32_t>(x + gl.links + dx) & 0xFFFFu)));
    });
  }
  return textbilder_.emplace(schluessel_, std::move(t)).first->second;
}

void RasterCanvas::TextOut(int x, int y, std::string_view utf8) {
  const int h = font.height;
  if (h < 1 || utf8.empty()) return;
  if (x >= width() || y >= height() || static_cast<long long>(y) + h <= 0) return;
  const Textbild& t = textbild(h, utf8);
  const long long ende = static_cast<long long>(x) + t.vorschub;
  if (ende <= 0) return;
  if (brush.style == BrushStil::Solid) fuellen(x, y, ende, static_cast<long long>(y) + h, wert(brush.color));
  const std::uint32_t farbe = wert(font.color);
  const long long b = width(), hh = height();
  std::uint32_t* bild = pixels();
  for (const std::int32_t p : t.punkte) {
    const long long px = x + static_cast<long long>(static_cast<std::int16_t>(p & 0xFFFF));
    const long long py = y + static_cast<long long>(p >> 16);
    if (px >= 0 && py >= 0 && px < b && py < hh) bild[py * zeile_ + px] = farbe;
  }
}

}  // namespace wb
