#pragma once
// The drawing surface the picture is drawn on: pen, brush and font state plus
// Rectangle, MoveTo, LineTo and TextOut with these pixel rules:
//  - Rectangle(x1, y1, x2, y2) covers x1..x2-1, y1..y2-1 (right/bottom edges
//    exclusive): outline with the pen, interior with the brush unless clear.
//  - LineTo draws from the current point to (x, y) without the end pixel and
//    makes (x, y) current.
//  - TextOut(x, y, s): (x, y) is the top-left corner of the text cell; the font
//    height is the cell height in pixels. With a clear brush, no background.
//  - Everything outside the surface is clipped.
#include <cstdint>
#include <string_view>

namespace wb {

struct Farbe {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr std::uint32_t rgb() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
  friend constexpr bool operator==(Farbe, Farbe) = default;
};

inline constexpr Farbe SCHWARZ{0, 0, 0};
inline constexpr Farbe WEISS{255, 255, 255};
inline constexpr Farbe ROT{255, 0, 0};
inline constexpr Farbe GELB{255, 255, 0};

// How a pixel's 32 bits hold its colour: 0xFFRRGGBB (a QImage's RGB32) or
// the bytes R, G, B, A in memory (a web page's canvas, which then takes the
// pixels as they are).
enum class Pixelformat : std::uint8_t { ARGB, RGBA };

enum class PenStil : std::uint8_t { Solid, Dotted, DashDot };
enum class BrushStil : std::uint8_t { Solid, Clear };

struct Pen {
  Farbe color = SCHWARZ;
  PenStil style = PenStil::Solid;
  int width = 1;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Farbe color = WEISS;
  BrushStil style = BrushStil::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
  Farbe color = SCHWARZ;
  int height = 11;  // cell height in pixels
  friend bool operator==(const Font&, const Font&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  Pen pen;
  Brush brush;
  Font font;

  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) {
    cx_ = x;
    cy_ = y;
  }
  virtual void LineTo(int x, int y) = 0;
  virtual void TextOut(int x, int y, std::string_view utf8) = 0;

  int penX() const { return cx_; }
  int penY() const { return cy_; }

 protected:
  int cx_ = 0, cy_ = 0;
};

// The pen, brush and font of a canvas as they were when it was made, set
// again when it goes: a drawing call that sets its own leaves the caller's
// as they were.
class Zeichenstand {
 public:
  explicit Zeichenstand(Canvas& c) : c_(c), pen_(c.pen), brush_(c.brush), font_(c.font) {}
  ~Zeichenstand() {
    c_.pen = pen_;
    c_.brush = brush_;
    c_.font = font_;
  }
  Zeichenstand(const Zeichenstand&) = delete;
  Zeichenstand& operator=(const Zeichenstand&) = delete;

 private:
  Canvas& c_;
  Pen pen_;
  Brush brush_;
  Font font_;
};

}  // namespace wb
