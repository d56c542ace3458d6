#pragma once
// A canvas for tests: draws nothing, records every call with the pen, brush
// and font as they were at call time, so a test can ask "was this line drawn,
// and in which colour and style?" without looking at pixels.
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"

namespace wb {

struct Call {
  enum class Kind { Rectangle, MoveTo, LineTo, TextOut };
  Kind kind{};
  // Rectangle: x1, y1, x2, y2 as passed. MoveTo, TextOut: the point in x1, y1.
  // LineTo: from the current point (x1, y1) to (x2, y2).
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;  // TextOut only, UTF-8 as passed
  Pen pen;
  Brush brush;
  Font font;
};

inline std::string farbeText(Farbe f) {
  char s[8];
  std::snprintf(s, sizeof s, "#%06X", static_cast<unsigned>(f.rgb()));
  return s;
}

inline std::string describe(const Call& c) {
  static constexpr const char* kStil[] = {"solid", "dotted", "dashdot"};
  std::string s;
  switch (c.kind) {
    case Call::Kind::Rectangle:
      s = "Rectangle(" + std::to_string(c.x1) + "," + std::to_string(c.y1) + "," + std::to_string(c.x2) +
          "," + std::to_string(c.y2) + ")";
      break;
    case Call::Kind::MoveTo:
      s = "MoveTo(" + std::to_string(c.x1) + "," + std::to_string(c.y1) + ")";
      break;
    case Call::Kind::LineTo:
      s = "LineTo (" + std::to_string(c.x1) + "," + std::to_string(c.y1) + ")->(" + std::to_string(c.x2) +
          "," + std::to_string(c.y2) + ")";
      break;
    case Call::Kind::TextOut:
      s = "TextOut(" + std::to_string(c.x1) + "," + std::to_string(c.y1) + ",\"" + c.text + "\")";
      break;
  }
  s += " pen{" + farbeText(c.pen.color) + " " + kStil[static_cast<int>(c.pen.style)] + " w" +
       std::to_string(c.pen.width) + "}";
  s += " brush{" + farbeText(c.brush.color) + (c.brush.style == BrushStil::Solid ? " solid}" : " clear}");
  s += " font{" + farbeText(c.font.color) + " h" + std::to_string(c.font.height) + "}";
  return s;
}

// GoogleTest prints calls through this in failure messages.
inline void PrintTo(const Call& c, std::ostream* os) { *os << describe(c); }

class RecordingCanvas : public Canvas {
 public:
  std::vector<Call> calls;

  void Rectangle(int x1, int y1, int x2, int y2) override { record(Call::Kind::Rectangle, x1, y1, x2, y2); }
  void MoveTo(int x, int y) override {
    record(Call::Kind::MoveTo, x, y, 0, 0);
    Canvas::MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    record(Call::Kind::LineTo, cx_, cy_, x, y);
    cx_ = x;
    cy_ = y;
  }
  void TextOut(int x, int y, std::string_view utf8) override {
    record(Call::Kind::TextOut, x, y, 0, 0);
    calls.back().text = std::string(utf8);
  }

  void clear() { calls.clear(); }

  // All calls matching a predicate, in call order.
  std::vector<const Call*> find(const std::function<bool(const Call&)>& pred) const {
    std::vector<const Call*> r;
    for (const Call& c : calls)
      if (pred(c)) r.push_back(&c);
    return r;
  }
  std::vector<const Call*> find(Call::Kind kind) const {
    return find([kind](const Call& c) { return c.kind == kind; });
  }
  // First call of that kind and those coordinates, or nullptr.
  const Call* findLine(int x1, int y1, int x2, int y2) const {
    return first(Call::Kind::LineTo, x1, y1, x2, y2);
  }
  const Call* findRectangle(int x1, int y1, int x2, int y2) const {
    return first(Call::Kind::Rectangle, x1, y1, x2, y2);
  }
  // First TextOut of exactly this text, or nullptr.
  const Call* findText(std::string_view text) const {
    for (const Call& c : calls)
      if (c.kind == Call::Kind::TextOut && c.text == text) return &c;
    return nullptr;
  }
  std::size_t count(Call::Kind kind) const { return find(kind).size(); }

  // The whole log, one call a line; handy in a failure message.
  std::string dump() const {
    std::string s;
    for (const Call& c : calls) s += describe(c) + "\n";
    return s;
  }

 private:
  void record(Call::Kind kind, int x1, int y1, int x2, int y2) {
    calls.push_back(Call{kind, x1, y1, x2, y2, {}, pen, brush, font});
  }
  const Call* first(Call::Kind kind, int x1, int y1, int x2, int y2) const {
    for (const Call& c : calls)
      if (c.kind == kind && c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2) return &c;
    return nullptr;
  }
};

}  // namespace wb
