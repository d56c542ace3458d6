#pragma once
// The vector canvas's shapes (canvas/vektor_canvas.h) painted into a pixel
// buffer at a scale k, for every screen and print that is not one pixel per
// picture pixel. Its pixel rules:
//  - A rectangle, or a stroke along a row or a column, lies on whole device
//    pixels: each edge is its design coordinate times k rounded to the
//    nearest pixel, and a pen of width w puts max(1, round(w·k)) pixels
//    across, counted from its rounded upper or left edge. So no such stroke
//    has two partial pixels across it, and equal spacings in the design stay
//    within one pixel of each other.
//  - Dotted and dash-dot lines along a row or a column: each dash its
//    design length times k rounded (at least one pixel) from its rounded
//    start, so all dots are alike and the gaps differ by one pixel at most;
//    the line's rounded end cuts the last dash. Sloped ones: each dash from
//    its start to its end, smoothed.
//  - Sloped strokes are smoothed: a pixel takes the colour by its cover,
//    from the distance of its centre to the stroke; strokes of one line meet
//    in round joins, and each pixel takes the colour once.
//  - Text: the label face's outlines (canvas/schrift.h) at the em size times
//    k, the baseline on a whole pixel, each glyph on a whole pixel.
//  - Everything outside the buffer is clipped.
// Pure C++: no toolkit here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/vektor_canvas.h"

namespace wb {

class Pixelmaler : public VektorCanvas::Ziel {
 public:
  // Paints into `pixel` (rows `zeile` pixels apart) of breite x hoehe device
  // pixels; design coordinates times `k`.
  void beginnen(std::uint32_t* pixel, int breite, int hoehe, std::ptrdiff_t zeile, double k,
                Pixelformat format = Pixelformat::ARGB);

  void flaeche(double x, double y, double b, double h, Farbe f) override;
  void rahmen(double x, double y, double b, double h, Farbe stift, int w,
              std::optional<Farbe> fuellung) override;
  void linien(const VektorCanvas::Linienzuege& l, Farbe stift, int w, bool rund) override;
  void gestrichelt(VektorCanvas::Punkt a, VektorCanvas::Punkt b, Farbe stift, int w, const double* muster,
                   int glieder) override;
  void text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) override;

  // A design coordinate on the device: times k, rounded to the nearest pixel.
  int geraet(double v) const;
  // The pixels across a pen of width w.
  int staerke(double w) const;

 private:
  // Fills [x0, x1) x [y0, y1) of device pixels, clipped.
  void fuellen(long long x0, long long y0, long long x1, long long y1, Farbe f);
  // Fills columns [x0, x1) over rows [y0, y1) (on the buffer) with a pixel value.
  void spalten_fuellen(int x0, int x1, int y0, int y1, std::uint32_t c);
  // What another write does to the stroke known: where it may differ now.
  void ueberschrieben(int x0, int y0, int x1, int y1, std::uint32_t c);
  // The cover of a sloped stroke of half width q gathered into deckung_
  // (the larger cover where strokes overlap); the ends butt or round.
  void schraeg(VektorCanvas::Punkt a, VektorCanvas::Punkt b, double q, bool stumpf_a, bool stumpf_b);
  // Lays the colour down by the cover gathered, each pixel once.
  void auftragen(Farbe f);
  // A colour as a pixel of the format, and a colour laid over a pixel by a
  // cover of a/255.
  std::uint32_t wert(Farbe f) const;
  void mischen(std::uint32_t& p, Farbe f, unsigned a) const;
  struct Kasten {
    int x0, y0, x1, y1;  // device pixels, end exclusive
  };

  std::uint32_t* pixel_ = nullptr;
  int breite_ = 0, hoehe_ = 0;
  std::ptrdiff_t zeile_ = 0;
  double k_ = 1;
  int rs_ = 16, bs_ = 0;        // where red and blue lie in a pixel
  std::vector<float> deckung_;  // per pixel; zero outside the boxes below
  std::vector<Kasten> kaesten_;
  // The last stroke down a column, known to lie in the pixels still, but for
  // the rows other fills have written over since: a stroke of its colour on
  // its columns writes only the rows that differ. The line spectra at the
  // lowest rates draw a dozen lines into each column, each from the axis,
  // with a sample marker between.
  struct Strich {
    bool gilt = false;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // device pixels, end exclusive
    std::uint32_t wert = 0;
    int loecher = 0;  // rows [von, bis) written over since
    std::array<std::pair<int, int>, 8> loch{};
  };
  Strich strich_;
};

}  // namespace wb
