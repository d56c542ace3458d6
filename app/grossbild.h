#pragma once
// The picture at any size, for projectors and large screens: the redraw's
// vector shapes (canvas/vektor_canvas.h, the same geometry as the SVG export)
// painted into an image at the screen's own resolution, anti-aliased. Not an
// enlargement of the window canvas's pixels.
//
// Almost every shape of the picture runs along rows and columns: frames,
// stems, markers, steps, grid dots. Those are laid down here by the exact area
// each pixel has of them (a rectangle's cover is the product of its cover in
// x and in y), one shape at a time, so pieces of one shape that meet add up to
// a whole pixel and leave no seam. Sloped lines get their cover from the
// distance of each pixel's centre to the stroke. Text goes through QPainter.
// A picture of thousands of small shapes then costs milliseconds, where
// QPainter's general stroker takes a tenth of a second.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "canvas/vektor_canvas.h"

namespace wb {

// Paints the shapes onto an RGB32 image, surface coordinates times `k`.
// Kept between redraws: its cover buffer is reused.
class Maler : public VektorCanvas::Ziel {
 public:
  Maler();

  // Paints onto `bild` until `beenden`; `bild` must outlive that.
  void beginnen(QImage& bild, double k);
  void beenden();

  void flaeche(double x, double y, double b, double h, Farbe f) override;
  void rahmen(double x, double y, double b, double h, Farbe stift, int w,
              std::optional<Farbe> fuellung) override;
  void linien(const VektorCanvas::Linienzuege& l, Farbe stift, int w, bool rund) override;
  void gestrichelt(VektorCanvas::Punkt a, VektorCanvas::Punkt b, Farbe stift, int w, const double* muster,
                   int glieder) override;
  void text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) override;

 private:
  // Lays the colour down over the rectangle [x0, x1) x [y0, y1) (surface
  // coordinates) by its cover, minus the cover of the hole when there is one.
  void direkt(double x0, double y0, double x1, double y1, Farbe f, const double* loch = nullptr);
  // Adds the cover of the rectangle to the shape being gathered; `auftragen`
  // lays the colour down by the cover gathered, once per pixel.
  void decken(double x0, double y0, double x1, double y1);
  void auftragen(Farbe f);
  // Gathers the cover of a sloped stroke from a to b of half width q; an end
  // is butt or, where strokes meet, round.
  void schraeg(VektorCanvas::Punkt a, VektorCanvas::Punkt b, double q, bool stumpf_a, bool stumpf_b);
  struct Kasten {
    int x0, y0, x1, y1;  // pixels, end exclusive
  };

  QFont schrift_;  // the raster canvas's face and hinting, smoothed
  QPainter p_;
  std::uint32_t* pixel_ = nullptr;
  int breite_ = 0, hoehe_ = 0;
  std::ptrdiff_t zeile_ = 0;
  double k_ = 1;
  std::vector<float> deckung_;    // per pixel; zero outside the boxes below
  std::vector<Kasten> kaesten_;   // where cover has been gathered
  std::vector<double> streifen_;  // rectangles of the shape being gathered
};

}  // namespace wb
