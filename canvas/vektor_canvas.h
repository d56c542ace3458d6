#pragma once
// The canvas as vector graphics: every Rectangle, line and text of a redraw
// becomes a shape at the coordinates the raster canvas uses, so the picture
// scales without blur and, rendered at 1:1, covers the same pixels. Where the
// shapes go is the Ziel's business: an SVG document (SvgCanvas), or a painter
// on the screen at any size.
//
// Geometry, following the raster canvas's pixel rules:
//  - Pixel (x, y) is the unit square [x, x+1) x [y, y+1).
//  - Rectangle(x1, y1, x2, y2) with a pen of width w: an outline whose stroke
//    covers the rings x1..x1+w-1 and x2-w..x2-1 (centre line at x1 + w/2 and
//    x2 - w/2), the interior filled with the brush. Narrower than two rings it
//    is all pen colour, as on the raster.
//  - A line runs through the pixel centres along its major axis, from the near
//    edge of its first pixel to the near edge of its end pixel (butt caps), so
//    the end pixel stays out. A pen of width w moves the centre line by
//    (w-1)/2 towards +y (x-major) or +x (y-major).
//  - Consecutive LineTos of one solid pen form one polyline, with square
//    joins where all its strokes run along rows and columns and round ones
//    where sloped strokes meet. Straight continuations and back-and-forth
//    runs along one row or column are merged, so the output stays small even
//    for pictures of many thousand segments. Where the raster, widening every
//    segment to the same side, leaves a one-pixel notch at the outside of a
//    2-pixel corner, the vector corner is whole.
//  - Dotted and dash-dot lines get dash patterns counted in pixels of the
//    major axis, restarting at every LineTo.
//  - Text: the font's em size and ascent come from a Schriftmass, so the
//    baseline lies where the raster canvas puts it.
//  - The Ziel clips everything outside the surface.
// Pure C++: no toolkit header here.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"

namespace wb {

class VektorCanvas : public Canvas {
 public:
  // Font metrics for a cell height in pixels, as the raster canvas has them.
  class Schriftmass {
   public:
    virtual ~Schriftmass() = default;
    virtual int pixelgroesse(int zellhoehe) = 0;                   // em size in pixels
    virtual int oberlaenge(int zellhoehe) = 0;                     // baseline below the cell top
    virtual int breite(int zellhoehe, std::string_view utf8) = 0;  // advance width
  };

  // The metrics of the raster canvas's glyph table (canvas/glyphen.h).
  class TabellenSchriftmass;

  struct Punkt {
    double x, y;
  };
  // Polylines of one pen: polyline i runs from punkte[anfaenge[i]] up to the
  // next start (or the end).
  struct Linienzuege {
    std::vector<Punkt> punkte;
    std::vector<std::size_t> anfaenge;
    bool leer() const { return anfaenge.empty(); }
  };

  // Where the shapes go, in drawing order and in surface coordinates.
  class Ziel {
   public:
    virtual ~Ziel() = default;
    // A rectangle filled with one colour, no outline.
    virtual void flaeche(double x, double y, double b, double h, Farbe f) = 0;
    // An outline of stroke width w centred on the rectangle's edges, square
    // corners; the interior filled with `fuellung` when there is one.
    virtual void rahmen(double x, double y, double b, double h, Farbe stift, int w,
                        std::optional<Farbe> fuellung) = 0;
    // Solid polylines stroked as one shape: butt caps, square joins, or
    // round ones where `rund`.
    virtual void linien(const Linienzuege& l, Farbe stift, int w, bool rund) = 0;
    // One stroke from a to b whose pattern (on, off, on, ...; lengths along
    // the stroke) starts at a.
    virtual void gestrichelt(Punkt a, Punkt b, Farbe stift, int w, const double* muster, int glieder) = 0;
    // Text whose baseline starts at (x, y), in the label face (Liberation Sans
    // Narrow) at the em size given.
    virtual void text(double x, double y, int pixelgroesse, Farbe f, std::string_view utf8) = 0;
  };

  VektorCanvas(int width, int height, Schriftmass& mass, Ziel& ziel);

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view utf8) override;

  // Hands the open polylines to the Ziel. Drawing may go on afterwards.
  void abschliessen();

  int width() const { return breite_; }
  int height() const { return hoehe_; }

 private:
  struct Pt {
    int x, y;
    friend bool operator==(Pt, Pt) = default;
  };
  // A run of the polyline along one row or column, and the pixels the
  // raster draws on it (inclusive), which may reach past the run's ends.
  struct Lauf {
    bool senkrecht;
    std::size_t anfang;  // index of its first vertex in kette_
    int von, bis;
  };

  void pfad_schliessen();  // hands the open pen run to the Ziel
  void kette_beenden();    // ends the polyline, into the open pen run
  void lauf_beenden();
  void gestrichelt(Pt a, Pt b);
  int stiftbreite() const;
  void zug(std::initializer_list<Punkt> p);

  int breite_, hoehe_;
  Schriftmass& mass_;
  Ziel& ziel_;

  // The open pen run: solid lines in one pen.
  bool pfad_offen_ = false;
  Pen pfad_pen_;
  Linienzuege zuege_;
  std::vector<Pt> kette_;  // vertices of the polyline being drawn
  std::vector<Pt> bereinigt_;
  std::optional<Lauf> lauf_;
  bool schraeg_ = false;  // the open pen run has a sloped stroke
};

class VektorCanvas::TabellenSchriftmass : public VektorCanvas::Schriftmass {
 public:
  int pixelgroesse(int zellhoehe) override;
  int oberlaenge(int zellhoehe) override;
  int breite(int zellhoehe, std::string_view utf8) override;
};
using TabellenSchriftmass = VektorCanvas::TabellenSchriftmass;

}  // namespace wb
