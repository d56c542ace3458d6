#pragma once
// One redraw onto two canvases: every call goes to both, each first given the
// pen, brush and font the caller has set. The computation runs once.
#include "canvas/canvas.h"

namespace wb {

class Doppelcanvas : public Canvas {
 public:
  // Starts from the first canvas's state, so a redraw that relies on what it
  // left there finds it.
  Doppelcanvas(Canvas& a, Canvas& b) : a_(a), b_(b) {
    pen = a.pen;
    brush = a.brush;
    font = a.font;
    cx_ = a.penX();
    cy_ = a.penY();
    b.MoveTo(cx_, cy_);
  }
  // Both keep the state the redraw ended with.
  ~Doppelcanvas() override {
    stand(a_);
    stand(b_);
  }
  Doppelcanvas(const Doppelcanvas&) = delete;
  Doppelcanvas& operator=(const Doppelcanvas&) = delete;

  void Rectangle(int x1, int y1, int x2, int y2) override {
    stand(a_);
    a_.Rectangle(x1, y1, x2, y2);
    stand(b_);
    b_.Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(int x, int y) override {
    Canvas::MoveTo(x, y);
    a_.MoveTo(x, y);
    b_.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    cx_ = x;
    cy_ = y;
    stand(a_);
    a_.LineTo(x, y);
    stand(b_);
    b_.LineTo(x, y);
  }
  void TextOut(int x, int y, std::string_view utf8) override {
    stand(a_);
    a_.TextOut(x, y, utf8);
    stand(b_);
    b_.TextOut(x, y, utf8);
  }

 private:
  void stand(Canvas& c) const {
    c.pen = pen;
    c.brush = brush;
    c.font = font;
  }
  Canvas& a_;
  Canvas& b_;
};

}  // namespace wb
