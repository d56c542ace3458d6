// The redraw: pixels where the layout puts them, label texts, drawing state.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas/raster_canvas.h"
#include "plot/bild.h"
#include "qt_umgebung.h"
#include "recording_canvas.h"

namespace {

using wb::Call;

// The initialiser does the work: it registers the environment before main runs, as googletest
// wants it registered before RUN_ALL_TESTS. Googletest takes ownership of the pointer and deletes
// it, so no test may.
[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QGuiApplication>);

// One redraw with its inputs and working data. The setters return the object, so that a test can
// chain them, as in l.rows(3).dB(), and draw() may then be called on a RasterCanvas for pixels or
// on a RecordingCanvas for the list of calls. Without arguments it stands for signal 1 at 1000 kHz
// with N = 128, row 0 alone, a linear scale and the variable axis.
struct Lauf {
  wb::Einstellungen s;
  std::optional<wb::Farbschema> farben;  // the scheme's own when none
  // draw() fills this. Tests that work out expected heights with Betrag_y read a.d, and so must do
  // it after the draw.
  wb::Arbeitsdaten a;

  // u_nr counts from 0 while the signals are named from 1, so Lauf(10) draws signal 11. The rate
  // is given in kHz and stored in Hz: 400 becomes 400000.
  Lauf(int u_nr = 0, long double fs_khz = 1000, int N = 128) {
    s.u_nr = static_cast<std::uint8_t>(u_nr);
    s.fs = fs_khz * 1000;
    s.N = N;
  }
  // The rows build on each other: rows(2) switches rows 1 and 2 on and row 3 off. All three flags
  // are written on every call, so a later call with a smaller number takes rows away again.
  Lauf& rows(int n) {
    s.U1_an = n >= 1;
    s.U2_an = n >= 2;
    s.U3_an = n >= 3;
    return *this;
  }
  Lauf& dB() {
    s.Linear = false;
    return *this;
  }
  Lauf& fest() {
    s.f_Achse = wb::Frequenzachse::Fest;
    return *this;
  }
  // The frequency axis as the group's item: 0 "variabel", 1 "fest".
  void achse(int rgf) { s.f_Achse = rgf == 0 ? wb::Frequenzachse::Variabel : wb::Frequenzachse::Fest; }
  // A palette set in farben goes in explicitly; otherwise the redraw picks the colours from the
  // settings' own scheme. Both ways use the same working data a.
  void draw(wb::Canvas& c) {
    if (farben)
      wb::Bild_zeichnen_in(c, s, *farben, a);
    else
      wb::Bild_zeichnen(c, s, a);
  }
};

// The size leaves room for the lowest time frame, whose last row is 682, and for the spectrum
// frames, whose last column is 1015.
wb::RasterCanvas leinwand() { return wb::RasterCanvas(1017, 708); }

// Pixel values as 0xRRGGBB, to compare with what pixel() returns. The pens and brushes take the
// wb:: colours of the same names, which are another type.
constexpr std::uint32_t SCHWARZ = 0x000000, WEISS = 0xFFFFFF, ROT = 0xFF0000;
// The y of the zero line in time rows 0 to 3. The rest of a row is measured from it: the frame
// runs from yc - 75 to yc + 76, which for row 0 is 5 to 156.
constexpr int YC_ZEIT[4] = {80, 252, 430, 607};

// ---- row 0 of the time column ------------------------------------------------

TEST(Zeile0, FrameAxesArrowheadsAndTickLandOnTheirPixels) {
  Lauf l;
  auto c = leinwand();
  l.draw(c);
  struct P {
    int x, y;
    std::uint32_t farbe;
    const char* was;
  };
  // Right and lower edges of a rectangle and the end point of a line are not painted. The frame is
  // called with 465 and 156, so its last black pixels are 464 and 155; the tick runs from 152 to
  // 158 and blackens 157 but not 158; the arrow drawn to 534 ends at 533.
  for (const P& p :
       {P{4, 5, SCHWARZ, "frame top left"}, P{464, 5, SCHWARZ, "frame top right"},
        P{4, 155, SCHWARZ, "frame bottom left"}, P{464, 155, SCHWARZ, "frame bottom right"},
        P{465, 80, WEISS, "right of the frame"}, P{200, 156, WEISS, "below the frame"},
        P{460, 76, SCHWARZ, "time arrowhead, upper stroke"},
        P{460, 84, SCHWARZ, "time arrowhead, lower stroke"}, P{54, 120, SCHWARZ, "amplitude axis"},
        P{50, 9, SCHWARZ, "amplitude arrowhead"}, P{454, 157, SCHWARZ, "tick below the frame"},
        P{454, 158, WEISS, "tick ends before 158"}, P{479, 90, SCHWARZ, "transform arrow"},
        P{533, 90, SCHWARZ, "transform arrow, right end"}})
    EXPECT_EQ(c.pixel(p.x, p.y), p.farbe) << p.was << " at (" << p.x << "," << p.y << ")";
}

// Checks the calls and not the pixels, so that a wrong text or font height shows as such, which a
// pixel comparison could not name.
TEST(Zeile0, SkeletonAndLabelsAreTheDesignedCalls) {
  Lauf l;
  wb::RecordingCanvas r;
  l.draw(r);
  EXPECT_NE(r.findRectangle(4, 5, 465, 156), nullptr);
  for (auto [x1, y1, x2, y2] :
       {std::array{479, 90, 484, 95}, std::array{479, 90, 484, 85}, std::array{479, 90, 534, 90},
        std::array{534, 90, 529, 95}, std::array{534, 90, 529, 85}, std::array{4, 80, 464, 80},
        std::array{54, 155, 54, 5}, std::array{454, 152, 454, 158}})
    EXPECT_NE(r.findLine(x1, y1, x2, y2), nullptr) << x1 << "," << y1 << " -> " << x2 << "," << y2;
  struct T {
    const char* text;
    int x, y, h;
  };
  for (const T& t : {T{"Fourier-", 479, 50, 20}, T{"Integral", 479, 65, 20}, T{"u ( t )", 22, 9, 15},
                     T{"-25 us", 0, 157, 15}, T{"0", 52, 157, 15}, T{"t max = 200 us", 424, 157, 15},
                     T{"Zeitfunktion : Rechteckimpuls [ Breite 50 us ]", 99, 157, 15}}) {
    const Call* c = r.findText(t.text);
    // ASSERT and not EXPECT, because the lines below read through the pointer and a text that was
    // never drawn gives null.
    ASSERT_NE(c, nullptr) << t.text;
    EXPECT_EQ(c->x1, t.x) << t.text;
    EXPECT_EQ(c->y1, t.y) << t.text;
    EXPECT_EQ(c->font.height, t.h) << t.text;
  }
  // The grid: four dotted verticals, no horizontal line.
  for (int x : {154, 254, 354, 454}) {
    // The lines are searched for as drawn, from the bottom up. They stand 100 pixels apart, which
    // is 50 us at 2 pixels per microsecond, so the last one at 454 marks 200 us.
    const Call* g = r.findLine(x, 155, x, 5);
    ASSERT_NE(g, nullptr) << x;
    EXPECT_EQ(g->pen.style, wb::PenStil::Dotted);
  }
}

TEST(Zeile0, CurveRoundsHalvesToEvenAndReachesTheFrame) {
  // Signal 11 (sawtooth): 0.5 V at 25 us gives 37.5 pixels -> 38.
  // Signal 1 (rectangle): 0.9 V gives 67.5 -> 68. Signal 13 (sine arc): 1 V at 25 us -> 75, on the frame.
  struct Fall {
    // u_nr counts from 0, i is the pixel offset from t = 0 at x = 54, and y is the expected screen
    // row. With 2 pixels per microsecond i = 50 is 25 us, and with 75 pixels per volt 0.5 V there
    // gives 37.5, rounded to 38, so y = 80 - 38 = 42.
    int u_nr, i, y;
  };
  // Signal 2 (triangle) at 1.5 us and signal 11 at 3 us: 0.06 V gives 4.5 pixels -> 4, where a
  // rounding half up would give 5.
  for (const Fall& f : {Fall{10, 50, 80 - 38}, Fall{0, 20, 80 - 68}, Fall{12, 50, 5}, Fall{0, -10, 80},
                        Fall{1, 3, 80 - 4}, Fall{10, 6, 80 - 4}}) {
    Lauf l(f.u_nr);
    wb::RecordingCanvas r;
    l.draw(r);
    // Red lines of width 2 are also what the spectrum curve is drawn with; the limit x2 <= 454
    // keeps the time curve alone, since the spectrum column starts at 555.
    const auto curve = r.find([](const Call& c) {
      return c.kind == Call::Kind::LineTo && c.pen.width == 2 && c.pen.color == wb::ROT && c.x2 <= 454;
    });
    // One segment per pixel column from x = 4 to 454, that is i = -50 to 400, hence 451. The first
    // one starts and ends at x = 4, so the segment for offset i sits at index i + 50.
    ASSERT_EQ(curve.size(), 451u);
    EXPECT_EQ(curve.front()->x1, 4);
    EXPECT_EQ(curve.front()->y1, 80);
    const Call* c = curve[static_cast<std::size_t>(f.i + 50)];
    EXPECT_EQ(c->x2, 54 + f.i);
    EXPECT_EQ(c->y2, f.y) << "signal " << f.u_nr << " at i = " << f.i;
  }
  // At x = 54 + 50 the curve reaches 80 - 75 = 5, the row of the frame's upper edge. Red there
  // means that the curve is painted after the frame; in the other order the pixel would be black.
  Lauf l(12);
  auto c = leinwand();
  l.draw(c);
  EXPECT_EQ(c.pixel(104, 5), ROT);  // +1 V on the upper frame edge
}

TEST(Zeile0, OnlyRowZeroWhenNoStepWasTaken) {
  Lauf l;
  auto c = leinwand();
  l.draw(c);
  // The points are chosen to lie on what rows 1 to 3 would draw: 177, 355 and 532 are the upper
  // frame edges of their time panels (yc - 75), 252, 430 and 607 their zero lines, and x = 785 is
  // the magnitude axis of the spectrum column.
  for (int y : {177, 252, 355, 430, 532, 607})
    for (int x : {4, 54, 200, 464, 600, 785, 1015}) EXPECT_EQ(c.pixel(x, y), WEISS) << x << "," << y;
}

// ---- drawing state ---------------------------------------------------------------

TEST(Zeichenzustand, ColumnsStartAndTheRedrawEndsInTheStatedState) {
  // Repeated for every number of rows, because another panel is drawn last each time and the final
  // state must not depend on which one it was.
  for (int rows = 0; rows <= 3; ++rows) {
    Lauf l;
    l.rows(rows);
    wb::RecordingCanvas r;
    l.draw(r);
    const Call* spalte = r.findRectangle(555, 5, 1016, 171);
    ASSERT_NE(spalte, nullptr);
    EXPECT_EQ(spalte->pen, (wb::Pen{wb::SCHWARZ, wb::PenStil::Solid, 1}));
    EXPECT_EQ(spalte->brush.style, wb::BrushStil::Clear);
    EXPECT_EQ(r.pen, (wb::Pen{wb::SCHWARZ, wb::PenStil::Solid, 1}));
    // The whole brush is compared, so its colour must be white again too, although a clear brush
    // paints nothing.
    EXPECT_EQ(r.brush, (wb::Brush{wb::WEISS, wb::BrushStil::Clear}));
    EXPECT_EQ(r.font, (wb::Font{wb::SCHWARZ, 15}));
  }
}

// The calls that draw for their caller take their colour and leave the
// caller's pen, brush and font as they were: a stem drawn after a marker
// keeps the caller's colour, whatever it is.
TEST(Zeichenzustand, TheMarkerAndTheClearingLeaveTheCallersPenAndBrush) {
  // Pen, brush and font all differ from what the marker and the clearing draw with, so a state
  // that was not put back shows in the comparisons below.
  const wb::Pen stiel{wb::GELB, wb::PenStil::DashDot, 2};
  const wb::Brush grund{wb::ROT, wb::BrushStil::Solid};
  const wb::Font schrift{wb::GELB, 20};
  wb::RecordingCanvas r;
  r.pen = stiel, r.brush = grund, r.font = schrift;
  wb::Punkt_zeichnen(r, wb::SCHWARZ, 10, 20);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, Call::Kind::Rectangle);
  const Call& punkt = r.calls[0];
  // The marker for the point (10, 20) is called as 9, 19 to 12, 22. As the right and lower edges
  // are not painted, it covers 3 by 3 pixels, 9 to 11 and 19 to 21, with the point in the middle.
  EXPECT_EQ((std::array<int, 4>{punkt.x1, punkt.y1, punkt.x2, punkt.y2}),
            (std::array<int, 4>{9, 19, 12, 22}));
  EXPECT_EQ(r.calls[0].pen, (wb::Pen{wb::SCHWARZ, wb::PenStil::Solid, 1}));
  EXPECT_EQ(r.calls[0].brush.style, wb::BrushStil::Clear);
  EXPECT_EQ(r.pen, stiel);
  EXPECT_EQ(r.brush, grund);
  wb::Bild_loeschen(r, wb::Schema(false));
  // The clearing adds exactly one call to the marker's. It is filled with the scheme's own
  // background, black for Schema(false), and not with the caller's red brush.
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[1].brush, (wb::Brush{wb::SCHWARZ, wb::BrushStil::Solid}));
  EXPECT_EQ(r.pen, stiel);
  EXPECT_EQ(r.brush, grund);
  EXPECT_EQ(r.font, schrift);
}

TEST(Zeichenzustand, ThePixelsDoNotDependOnThePenBrushAndFontTheCanvasArrivesWith) {
  // A canvas handed over with any state: a wide dotted pen, a solid brush,
  // a small font. The redraw sets all it draws with.
  Lauf l(5, 200, 32);
  // All rows in dB give the redraw the most kinds of lines, boxes and texts, and so the most
  // places where a state left by the caller could show through.
  l.rows(3).dB();
  auto frisch = leinwand();
  l.draw(frisch);
  for (const wb::Pen& p :
       {wb::Pen{wb::ROT, wb::PenStil::Dotted, 3}, wb::Pen{wb::WEISS, wb::PenStil::DashDot, 2}}) {
    auto c = leinwand();
    c.pen = p;
    c.brush = {wb::GELB, wb::BrushStil::Solid};
    c.font = {wb::ROT, 11};
    // The current position belongs to the state as well: a redraw that began with a LineTo without
    // its own MoveTo would draw a line from here.
    c.MoveTo(300, 300);
    l.draw(c);
    EXPECT_TRUE(std::equal(c.pixels(), c.pixels() + c.width() * c.height(), frisch.pixels()))
        << "pen width " << p.width;
  }
}

// The earlier picture has row 3, dB grids and the fixed axis; the second has two rows and a linear
// scale. The pixels can agree only if the redraw wipes what the first one left, above all in the
// band of row 3, which it does not draw itself.
TEST(Zeichenzustand, ARedrawIsTheSameOnAFreshCanvasAndAfterAnyEarlierPicture) {
  Lauf vorher(5, 50, 8);
  vorher.rows(3).dB().fest();
  Lauf l(3, 400, 32);
  l.rows(2);
  auto c1 = leinwand();
  vorher.draw(c1);
  l.draw(c1);
  auto c2 = leinwand();
  l.draw(c2);
  EXPECT_TRUE(std::equal(c1.pixels(), c1.pixels() + c1.width() * c1.height(), c2.pixels()));
}

TEST(Zeichenzustand, ARedrawWithTheWorkingDataOfEarlierRedrawsDrawsTheSameCalls) {
  // The window keeps one Arbeitsdaten for all redraws: nothing of an earlier
  // setting (its tables of steps and pixel rows) may leak into the next, with
  // or without row 3 in between.
  const struct {
    // u_nr counts from 0, and rgf is the axis item as achse() takes it. Neighbouring entries
    // change the rate, N, the axis, the scale or the number of rows; the last two differ in the
    // rate alone, so that tables kept from the earlier rate would show.
    int u_nr;
    long double fs_khz;
    int N, rgf;
    bool linear;
    int rows;
  } folge[] = {{5, 50, 8, 1, false, 3},   {3, 400, 32, 1, true, 2},  {0, 1000, 128, 0, true, 2},
               {9, 250, 16, 1, false, 1}, {9, 250, 16, 0, false, 3}, {6, 100, 128, 0, true, 3},
               {6, 100, 32, 1, true, 3},  {2, 500, 8, 1, false, 2},  {2, 200, 8, 1, false, 2}};
  // Declared outside the loop so that it lives through the whole sequence, while the reference
  // picture of each step is drawn with the new working data inside its own Lauf.
  wb::Arbeitsdaten geteilt;
  for (const auto& f : folge) {
    Lauf l(f.u_nr, f.fs_khz, f.N);
    l.rows(f.rows);
    l.achse(f.rgf);
    l.s.Linear = f.linear;
    wb::RecordingCanvas frisch, danach;
    l.draw(frisch);
    wb::Bild_zeichnen(danach, l.s, geteilt);
    // The sizes are asserted first, since the loop below indexes both lists by the length of the
    // first.
    ASSERT_EQ(danach.calls.size(), frisch.calls.size()) << "signal " << f.u_nr;
    for (std::size_t i = 0; i < frisch.calls.size(); ++i)
      ASSERT_EQ(wb::describe(danach.calls[i]), wb::describe(frisch.calls[i]))
          << "signal " << f.u_nr << ", call " << i;
  }
}

// ---- Betrag_y --------------------------------------------------------------------

TEST(Betrag_y, MapsMagnitudesOnBothScales) {
  struct Fall {
    // c is the magnitude of the bin and b the maximum it is scaled by.
    long double c, b;
    bool linear;
    int dy;  // pixels above Ya
  };
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  // Linear heights are 120 * c / b, rounded with halves to even: 3 of 16 gives 22.5 and so 22, 11
  // of 16 gives 82.5 and so 82. In dB 20 dB take 30 pixels, so the height is 120 + 1.5 times the
  // level: a tenth of the maximum is -20 dB and 90 pixels, and -80 dB reaches the axis.
  const Fall faelle[] = {
      {7, 7, true, 120},      {7, 7, false, 120},     // the maximum on full scale
      {3.5L, 7, true, 60},    {0, 7, true, 0},        // linear halves and zero
      {61.5L, 120, true, 62}, {3, 16, true, 22},      // halves to even: 61.5 and 22.5
      {7, 16, true, 52},      {11, 16, true, 82},     // 52.5 and 82.5: a half-up rounding
      {15, 16, true, 112},    {1, 16, true, 8},       // would give 53, 83, 113; 7.5 -> 8
      {0.7L, 7, false, 90},   {0.07L, 7, false, 60},  // -20 dB, -40 dB
      {0, 7, false, 0},       {7e-5L, 7, false, 0},   // at or below -80 dB: on the axis
      {1e-9L, 7, false, 0},   {3, 0, true, 0},        // a zero maximum: the axis, no division
      {3, 0, false, 0},       {3, inf, true, 0},      // a maximum that is not finite
      {3, nan, false, 0},     {3, -1E500L, true, 0},
  };
  for (const Fall& f : faelle) {
    wb::Datensaetze d;
    // Just the real part of bin 5 is set, so the magnitude is c itself. The call below passes the
    // same bin 5 and row 2, with the axis at y = 490; the result is a screen row, smaller for
    // larger magnitudes.
    d.U2_re[5] = f.c;
    d.U2max = f.b;
    // A division by a zero or non-finite maximum would still give the axis
    // here (converting NaN or inf to an integer yields 0 on this machine), but
    // the conversion raises the invalid-operation flag.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(wb::Betrag_y(d, f.linear, 490, 5, 2), 490 - f.dy)
        << "c = " << static_cast<double>(f.c) << ", max = " << static_cast<double>(f.b)
        << (f.linear ? " linear" : " dB");
    EXPECT_FALSE(std::fetestexcept(FE_INVALID))
        << "invalid operation for c = " << static_cast<double>(f.c) << ", max = " << static_cast<double>(f.b);
  }
}

// ---- labels ----------------------------------------------------------------------

TEST(Beschriftung, DescriptionLinesOfRowsOneAndTwo) {
  struct Fall {
    long double fs_khz;
    int N;
    const char* zeile1;
    const char* zeile2;
  };
  // The blanks belong to the expected text, as the numbers are set in fixed widths. At 400 kHz the
  // period of 2.5 us is shown as 3, not rounded to even as the pixels are, while the window width
  // comes from the unrounded period: 16 samples give 40 us and not 48.
  const Fall faelle[] = {
      {1000, 128, "Abtastung mit  f s =  1000 kHz  ,   T = T s = 1 / f s =   1 us",
       "Rechteck- Fenster mit der Breite  N = 128   [  128 us ]"},
      {400, 8, "Abtastung mit  f s =   400 kHz  ,   T = T s = 1 / f s =   3 us",
       "Rechteck- Fenster mit der Breite  N =   8   [   20 us ]"},
      {50, 128, "Abtastung mit  f s =    50 kHz  ,   T = T s = 1 / f s =  20 us",
       "Rechteck- Fenster mit der Breite  N = 128   [ 2560 us ]"},
      {400, 16, "Abtastung mit  f s =   400 kHz  ,   T = T s = 1 / f s =   3 us",
       "Rechteck- Fenster mit der Breite  N =  16   [   40 us ]"},
  };
  for (const Fall& f : faelle) {
    Lauf l(0, f.fs_khz, f.N);
    l.rows(2);
    wb::RecordingCanvas r;
    l.draw(r);
    const Call* z1 = r.findText(f.zeile1);
    const Call* z2 = r.findText(f.zeile2);
    ASSERT_NE(z1, nullptr) << f.zeile1 << "\n" << r.dump();
    ASSERT_NE(z2, nullptr) << f.zeile2;
    EXPECT_EQ(z1->x1, 99);
    // Both lines stand 77 pixels below the zero line of their row: 252 + 77 = 329 for row 1 and
    // 430 + 77 = 507 for row 2.
    EXPECT_EQ(z1->y1, 329);
    EXPECT_EQ(z2->y1, 507);
  }
}

TEST(Beschriftung, FrequencyLabelsOfBothAxisModes) {
  struct Fall {
    long double fs_khz;
    int rgf;
    // The members are named after the x at which each label stands: 870 marks half the sampling
    // rate or 500 kHz, 960 the full rate or 1000 kHz, and 570 the same distance to the left.
    const char* l870;
    const char* l960;
    const char* l570;
  };
  // On the variable axis the numbers follow the rate and are padded to five places, so 50 kHz
  // gives "   25 kHz". On the fixed axis the same 50 kHz leaves the labels at 500 and 1000 kHz,
  // without padding.
  for (const Fall& f :
       {Fall{1000, 0, "  500 kHz", " 1000 kHz", "-f s"}, Fall{50, 0, "   25 kHz", "   50 kHz", "-f s"},
        Fall{400, 0, "  200 kHz", "  400 kHz", "-f s"}, Fall{50, 1, "500 kHz", "1000 kHz", "-1000 kHz"}}) {
    Lauf l(0, f.fs_khz);
    l.achse(f.rgf);
    wb::RecordingCanvas r;
    l.draw(r);
    for (auto [text, x] : {std::pair{f.l870, 870}, std::pair{f.l960, 960}, std::pair{f.l570, 570}}) {
      const Call* c = r.findText(text);
      ASSERT_NE(c, nullptr) << text;
      EXPECT_EQ(c->x1, x);
      EXPECT_EQ(c->y1, 154);
    }
  }
}

TEST(Beschriftung, PeriodAndLineSpacingBoxes) {
  struct Fall {
    long double fs_khz;
    int N;
    const char* periode;
    const char* abstand;
  };
  // The period is N / fs and the spacing fs / N: 128 samples at 200 kHz give 640 us and 1.5625
  // kHz, shown as 1.563. The spacing has a field of six characters, so 7.813 gets an extra blank,
  // 50.000 fits exactly, and 125.000 makes the text longer instead of being cut.
  for (const Fall& f : {Fall{1000, 128, "Periodendauer =   128 us", "Linienabstand =  7.813 kHz"},
                        Fall{200, 128, "Periodendauer =   640 us", "Linienabstand =  1.563 kHz"},
                        Fall{500, 128, "Periodendauer =   256 us", "Linienabstand =  3.906 kHz"},
                        Fall{50, 128, "Periodendauer =  2560 us", "Linienabstand =  0.391 kHz"},
                        Fall{1000, 8, "Periodendauer =     8 us", "Linienabstand = 125.000 kHz"},
                        Fall{400, 8, "Periodendauer =    20 us", "Linienabstand = 50.000 kHz"}}) {
    Lauf l(0, f.fs_khz, f.N);
    l.rows(3);
    wb::RecordingCanvas r;
    l.draw(r);
    const Call* p = r.findText(f.periode);
    ASSERT_NE(p, nullptr) << f.periode;
    EXPECT_EQ(p->x1, 336);
    EXPECT_EQ(p->y1, 666);
    const Call* a = r.findText(f.abstand);
    ASSERT_NE(a, nullptr) << f.abstand;
    EXPECT_EQ(a->x1, 557);
    EXPECT_EQ(a->y1, 653 - 16);
  }
}

TEST(Beschriftung, LineSpacingBoxSitsInTheLastPanelDrawn) {
  // Ya is the frequency axis of the last panel for that number of rows. The box stands on it, 18
  // pixels high, and so moves down as rows are added.
  for (auto [rows, Ya] : {std::pair{0, 150}, std::pair{1, 319}, std::pair{2, 490}, std::pair{3, 653}}) {
    Lauf l;
    l.rows(rows);
    wb::RecordingCanvas r;
    l.draw(r);
    const Call* box = r.findRectangle(555, Ya - 18, 705, Ya);
    ASSERT_NE(box, nullptr) << rows;
    EXPECT_EQ(box->brush.style, wb::BrushStil::Solid);
    // The found pointer leads into r.calls, so the difference counts calls: 1 means that the box
    // is the last but one, followed by its text and nothing else.
    EXPECT_EQ(&r.calls.back() - box, 1) << "the box and its text end the redraw";
    EXPECT_EQ(r.calls.back().y1, Ya - 16);
  }
}

// ---- rows 1 to 3 -----------------------------------------------------------------

TEST(Zeitzeilen, FirstStemStandsWhereTheSamplingRateSaysAndTheLastAt454) {
  struct Fall {
    long double fs_khz;
    int x;
  };
  // The first sample is the one at -25 us, its number rounded with halves to even, and x = 54 + 2
  // pixels per microsecond. At 500 kHz -12.5 becomes -12, or -24 us and x = 6; at 100 kHz -2.5
  // becomes -2, or -20 us and x = 14; at 400 kHz -10 is exact and gives x = 4.
  for (const Fall& f :
       {Fall{1000, 4}, Fall{500, 6}, Fall{400, 4}, Fall{250, 6}, Fall{200, 4}, Fall{100, 14}, Fall{50, 14}}) {
    Lauf l(0, f.fs_khz);
    l.rows(1);
    wb::RecordingCanvas r;
    l.draw(r);
    // A stem is a vertical red line that starts on the zero line of row 1, at 252. The limit at
    // 464 keeps out the spectrum column.
    const auto stiele = r.find([](const Call& c) {
      return c.kind == Call::Kind::LineTo && c.y1 == 252 && c.x1 == c.x2 && c.x1 <= 464 &&
             c.pen.color == wb::ROT;
    });
    ASSERT_FALSE(stiele.empty());
    EXPECT_EQ(stiele.front()->x1, f.x) << static_cast<double>(f.fs_khz) << " kHz";
    EXPECT_EQ(stiele.back()->x1, 454);
  }
}

TEST(Zeitzeilen, WindowLineOnlyWhenTheWindowEndsInsideThePanel) {
  struct Fall {
    long double fs_khz;
    int N;
    int x;  // 0: no line
  };
  // The window ends at x = 54 + 2 * N / fs with the time in microseconds. 32 samples at 250 kHz
  // last 128 us and give 310; 128 samples at 500 kHz last 256 us, which would be x = 566, beyond
  // the panel's right edge, so no line is drawn.
  for (const Fall& f : {Fall{1000, 128, 310}, Fall{500, 128, 0}, Fall{250, 64, 0}, Fall{250, 32, 310},
                        Fall{50, 8, 374}, Fall{100, 16, 374}, Fall{400, 64, 374}, Fall{200, 32, 374}}) {
    Lauf l(0, f.fs_khz, f.N);
    l.rows(2);
    wb::RecordingCanvas r;
    l.draw(r);
    // The start at y = 507, which is 430 + 77, tells this line from other dash-dotted ones; it
    // runs up to the frame's upper edge at 355.
    const auto linien = r.find([](const Call& c) {
      return c.kind == Call::Kind::LineTo && c.pen.style == wb::PenStil::DashDot && c.y1 == 507;
    });
    if (f.x == 0) {
      EXPECT_TRUE(linien.empty()) << static_cast<double>(f.fs_khz) << " kHz, N = " << f.N;
    } else {
      ASSERT_EQ(linien.size(), 1u) << static_cast<double>(f.fs_khz) << " kHz, N = " << f.N;
      EXPECT_EQ(linien[0]->x1, f.x);
      EXPECT_EQ(linien[0]->y2, 355);
    }
  }
}

TEST(Zeitzeilen, PeriodLinesOfRowThree) {
  // Eight samples at 1000 kHz make a period of 8 us, or 16 pixels, short enough to test both ends:
  // the next line on the left would stand at x = -10 and the next on the right at 470, both
  // outside the frame.
  Lauf l(0, 1000, 8);
  l.rows(3);
  wb::RecordingCanvas r;
  l.draw(r);
  const auto linien = r.find([](const Call& c) {
    return c.kind == Call::Kind::LineTo && c.pen.style == wb::PenStil::DashDot && c.y1 == 682;
  });
  // Every 16 pixels from x = 6 (m = -3) to x = 454 (m = 25).
  ASSERT_EQ(linien.size(), 29u);
  EXPECT_EQ(linien.front()->x1, 6);
  EXPECT_EQ(linien.back()->x1, 454);
  EXPECT_NE(r.findText("D F T"), nullptr);
  EXPECT_NE(r.findText("F F T"), nullptr);
}

TEST(Spektrumzeilen, FramesAndFrequencyAxesOfEveryRow) {
  Lauf l;
  l.rows(3).dB();
  auto c = leinwand();
  l.draw(c);
  struct Zeile {
    // oben and unten are the first and last painted rows of each frame, so unten is one less than
    // the lower edge passed to Rectangle.
    int oben, unten, Ya;
  };
  for (const Zeile& z :
       {Zeile{5, 170, 150}, Zeile{169, 338, 319}, Zeile{339, 508, 490}, Zeile{507, 676, 653}}) {
    EXPECT_EQ(c.pixel(555, z.oben), SCHWARZ) << z.oben;
    EXPECT_EQ(c.pixel(1015, z.unten), SCHWARZ) << z.unten;
    EXPECT_EQ(c.pixel(1016, z.unten), WEISS) << z.unten;
    EXPECT_EQ(c.pixel(1000, z.Ya), SCHWARZ) << "frequency axis at " << z.Ya;
  }
}

TEST(Spektrumzeilen, FullScaleMinus20dBAndTheFloorLandOnTheirRows) {
  // Rectangle pulse, N = 8 at 1000 kHz: line 1 of |U3| is the maximum, the
  // other seven vanish (below -80 dB).
  Lauf l(0, 1000, 8);
  l.rows(3).dB();
  wb::RecordingCanvas r;
  l.draw(r);
  const auto linien = r.find([](const Call& c) {
    return c.kind == Call::Kind::LineTo && c.y1 == 653 && c.x1 == c.x2 && c.pen.color == wb::ROT;
  });
  // Eight lines spread over the 200 pixels of one sampling rate stand 25 pixels apart, and steps 0
  // to 9 fit into the 225 pixels of a side. The line at 785 is drawn once for each side, which
  // makes 20 and not 19.
  ASSERT_EQ(linien.size(), 20u);  // 10 per side
  for (const Call* c : linien) {
    const int dx = std::abs(c->x1 - 785);
    EXPECT_EQ(c->y2, dx % 200 == 0 ? 653 - 120 : 653) << "dx " << dx;
    EXPECT_EQ(dx % 25, 0);
  }
  EXPECT_EQ(wb::Betrag_y(l.a.d, false, 653, 1, 3), 653 - 120);
  // -20 dB is 90 pixels up.
  wb::Datensaetze d;
  d.U1_re[3] = 0.1L;
  d.U1max = 1;
  EXPECT_EQ(wb::Betrag_y(d, false, 319, 3, 1), 319 - 90);
}

TEST(Spektrumzeilen, OutermostLinesOfRowThreeOnTheFixedAxis) {
  struct Fall {
    long double fs_khz;
    int N;
    int rgf;
    int dx_max;
    std::size_t je_seite;
  };
  // Lines per side, the one in the middle included. At 400 kHz with N = 8 they are 50 kHz apart,
  // or 10 pixels on the fixed axis with 200 pixels for 1000 kHz; 22 of them fit into 225 pixels,
  // so the count is 23 and the outermost stands at 220.
  for (const Fall& f : {Fall{400, 8, 1, 220, 23}, Fall{1000, 8, 0, 225, 10}, Fall{1000, 128, 0, 225, 145},
                        Fall{50, 128, 1, 225, 2881}}) {
    Lauf l(0, f.fs_khz, f.N);
    l.rows(3);
    l.achse(f.rgf);
    wb::RecordingCanvas r;
    l.draw(r);
    const auto linien = r.find([](const Call& c) {
      return c.kind == Call::Kind::LineTo && c.y1 == 653 && c.x1 == c.x2 && c.pen.color == wb::ROT;
    });
    ASSERT_EQ(linien.size(), 2 * f.je_seite);
    // Starting values outside the panel on either side, so that the first line found replaces
    // both.
    int rechts = 0, links = 2000;
    for (const Call* c : linien) {
      rechts = std::max(rechts, c->x1);
      links = std::min(links, c->x1);
    }
    EXPECT_EQ(rechts, 785 + f.dx_max);
    EXPECT_EQ(links, 785 - f.dx_max);
  }
}

TEST(Spektrumzeilen, PeriodicCurvesSpanThe225PixelsOnBothSides) {
  for (int rgf : {0, 1}) {
    for (long double fs : {1000.0L, 400.0L, 50.0L}) {
      Lauf l(2, fs, 32);
      l.rows(2);
      l.achse(rgf);
      wb::RecordingCanvas r;
      l.draw(r);
      const auto kurve = r.find([](const Call& c) {
        // Curves of rows 1 and 2 together: row 0 stays at or above y = 150 and so fails y2 > 171,
        // and the time curve is excluded by its x.
        return c.kind == Call::Kind::LineTo && c.pen.width == 2 && c.x1 >= 555 && c.y2 > 171 && c.y2 <= 490;
      });
      int rechts = 0, links = 2000;
      for (const Call* c : kurve) {
        rechts = std::max(rechts, c->x2);
        links = std::min(links, c->x2);
      }
      EXPECT_EQ(rechts, 1010) << rgf << " " << static_cast<double>(fs);
      EXPECT_EQ(links, 560) << rgf << " " << static_cast<double>(fs);
      // The 512 bins of one period take 200 pixels, so 225 pixels need 512 * 225 / 200 = 576
      // steps. On the fixed axis 200 pixels stand for 1000 kHz, which holds 1000 / fs periods:
      // 1440 steps at 400 kHz and 11520 at 50 kHz.
      const std::size_t M =
          rgf == 0 ? 576 : static_cast<std::size_t>(std::lrint(576 * 1000.0 / static_cast<double>(fs)));
      EXPECT_EQ(kurve.size(), 2 * 2 * (M + 1));
    }
  }
}

// ---- whole call sequences --------------------------------------------------------
// A panel's calls compared one by one, in order, with the pen, brush and font of
// each. The palette gives text, curve, grid and window four different colours,
// so a call drawn with the wrong one shows.

constexpr wb::Farbe TEXT{10, 20, 30}, KURVE{200, 10, 10}, RASTER{20, 20, 200}, FENSTER{240, 240, 230};
constexpr wb::Pen STIFT{TEXT, wb::PenStil::Solid, 1};
constexpr wb::Pen GITTER{RASTER, wb::PenStil::Dotted, 1};
constexpr wb::Pen STRICHPUNKT{TEXT, wb::PenStil::DashDot, 1};
constexpr wb::Pen STIEL{KURVE, wb::PenStil::Solid, 1};
constexpr wb::Pen KURVE2{KURVE, wb::PenStil::Solid, 2};

// With farben set, draw() goes through Bild_zeichnen_in. The reference is returned so that rows()
// and dB() can follow in the same statement.
Lauf& palette(Lauf& l) {
  l.farben = wb::Farbschema{FENSTER, TEXT, KURVE, RASTER};
  return l;
}

// An expected call. It has members for every kind, but passt() compares just those that matter for
// the kind; the comments name the kinds that use a member.
struct Soll {
  Call::Kind kind;
  int x1, y1, x2, y2;
  std::string text;
  wb::Pen pen;                                     // LineTo, Rectangle
  wb::Brush brush{FENSTER, wb::BrushStil::Clear};  // Rectangle, TextOut; the colour counts when solid
  int font = 0;                                    // TextOut: cell height
};

Soll linie(int x1, int y1, int x2, int y2, wb::Pen pen = STIFT) {
  return Soll{Call::Kind::LineTo, x1, y1, x2, y2, {}, pen};
}
Soll rechteck(int x1, int y1, int x2, int y2, wb::Brush brush = {FENSTER, wb::BrushStil::Clear}) {
  return Soll{Call::Kind::Rectangle, x1, y1, x2, y2, {}, STIFT, brush};
}
// The zeros and the pen are fillers, as passt() does not look at the end point or the pen of a
// text.
Soll text(int x, int y, std::string t, int hoehe) {
  return Soll{Call::Kind::TextOut, x, y, 0, 0, std::move(t), STIFT, {FENSTER, wb::BrushStil::Clear}, hoehe};
}

// Turns the expectation into a Call, so that the expected and the drawn call are printed in the
// same form and can be compared by eye in a failure message.
std::string beschreibe(const Soll& s) {
  Call c{s.kind, s.x1, s.y1, s.x2, s.y2, s.text, s.pen, s.brush, wb::Font{TEXT, s.font}};
  return wb::describe(c);
}

// Kind and start point must agree for every call; the rest depends on the kind. A clear brush
// paints nothing, so its colour is ignored, while a solid one must have the expected colour. Texts
// must be in the palette's text colour.
bool passt(const Call& ist, const Soll& soll) {
  if (ist.kind != soll.kind || ist.x1 != soll.x1 || ist.y1 != soll.y1) return false;
  switch (soll.kind) {
    case Call::Kind::LineTo:
      return ist.x2 == soll.x2 && ist.y2 == soll.y2 && ist.pen == soll.pen;
    case Call::Kind::Rectangle:
      return ist.x2 == soll.x2 && ist.y2 == soll.y2 && ist.pen == soll.pen &&
             ist.brush.style == soll.brush.style &&
             (soll.brush.style == wb::BrushStil::Clear || ist.brush.color == soll.brush.color);
    case Call::Kind::TextOut:
      return ist.text == soll.text && ist.font == (wb::Font{TEXT, soll.font}) &&
             ist.brush.style == soll.brush.style;
    case Call::Kind::MoveTo:
      return true;
  }
  return false;
}

// The calls without MoveTo: each LineTo carries its start point.
std::vector<const Call*> ohne_moveto(const wb::RecordingCanvas& r) {
  // The pointers lead into r.calls in the order drawn, so r has to outlive the returned list.
  return r.find([](const Call& c) { return c.kind != Call::Kind::MoveTo; });
}

// The calls from the first one matching soll[0] on must be soll, in this order.
::testing::AssertionResult folge(const std::vector<const Call*>& ist, const std::vector<Soll>& soll) {
  // The first match of soll.front() fixes the place, and no later match is tried. So soll must not
  // be empty and should begin with a call that occurs once, such as a panel's frame with its own
  // coordinates. Calls drawn after the sequence are not looked at.
  std::size_t ab = 0;
  while (ab < ist.size() && !passt(*ist[ab], soll.front())) ++ab;
  if (ab == ist.size()) return ::testing::AssertionFailure() << "never drawn: " << beschreibe(soll.front());
  for (std::size_t i = 0; i < soll.size(); ++i) {
    if (ab + i >= ist.size())
      return ::testing::AssertionFailure() << "call " << i << " missing: " << beschreibe(soll[i]);
    if (!passt(*ist[ab + i], soll[i]))
      return ::testing::AssertionFailure() << "call " << i << "\n  expected " << beschreibe(soll[i])
                                           << "\n  drawn    " << wb::describe(*ist[ab + i]);
  }
  return ::testing::AssertionSuccess();
}

// ---- spectrum panels: layout of every row ----------------------------------------

struct Spektrumfeld {
  // Rows from oben up to but not including unten are painted by the frame, Ya is the frequency
  // axis, and lx is the x of the label, which for row 0 stands 5 pixels further right.
  int row, oben, unten, Ya;
  const char* label;
  int lx;
};
constexpr Spektrumfeld SPEKTRUMFELDER[4] = {
    {0, 5, 171, 150, "| U ( f ) | / U max", 695},
    {1, 169, 339, 319, "| U 1 ( f ) | / U max", 690},
    {2, 339, 509, 490, "| U 2 ( f ) | / U max", 690},
    {3, 507, 677, 653, "| U 3 ( f ) | / U max", 690},
};

struct Achse {
  long double fs_khz;
  int rgf;
  bool linear;
  const char* l870;  // "variabel": fs/2 and fs in kHz, width 5
  const char* l960;
};

std::vector<Soll> spektrum_layout(const Spektrumfeld& f, const Achse& a) {
  const int Ya = f.Ya;
  // The frame comes first because folge() looks for the first entry to find the panel, and its
  // coordinates differ from row to row.
  std::vector<Soll> v = {rechteck(555, f.oben, 1016, f.unten), linie(555, Ya, 1015, Ya),
                         linie(1015, Ya, 1010, Ya - 5), linie(1015, Ya, 1010, Ya + 5),
                         text(782, Ya + 4, "0", 15)};
  if (a.rgf == 0) {
    for (auto [x, t] :
         {std::pair{670, "-f s / 2"}, std::pair{570, "-f s"}, std::pair{870, a.l870}, std::pair{960, a.l960}})
      v.push_back(text(x, Ya + 4, t, 15));
  } else {
    for (auto [x, t] : {std::pair{670, "-500 kHz"}, std::pair{570, "-1000 kHz"}, std::pair{870, "500 kHz"},
                        std::pair{960, "1000 kHz"}})
      v.push_back(text(x, Ya + 4, t, 15));
  }
  v.push_back(text(f.lx, Ya - 135, f.label, 15));
  v.push_back(text(795, Ya - 135,
                   a.linear ? " Lineare Teilung     0 ... 1" : " Logarithmische Teilung    0 dB ... -80 dB",
                   15));
  v.push_back(linie(785, Ya + 3, 785, Ya - 140));
  v.push_back(linie(785, Ya - 140, 780, Ya - 134));
  v.push_back(linie(785, Ya - 140, 790, Ya - 134));
  // On the dB scale this line is expected twice: here as the full-scale line, and again from the
  // loop below at dy = 120. The other three lines of that loop mark -60, -40 and -20 dB.
  v.push_back(linie(560, Ya - 120, 1010, Ya - 120, GITTER));
  for (int x : {585, 685, 885, 985}) v.push_back(linie(x, Ya + 3, x, Ya - 120, GITTER));
  if (!a.linear)
    for (int dy : {30, 60, 90, 120}) v.push_back(linie(560, Ya - dy, 1010, Ya - dy, GITTER));
  return v;
}

TEST(Spektrumlayout, EveryRowDrawsFrameAxesLabelsAndGridInOrder) {
  // The two label texts are empty for the fixed axis, where spektrum_layout() uses its own
  // constant texts and does not read them.
  const Achse achsen[] = {
      {1000, 0, true, "  500 kHz", " 1000 kHz"},
      {50, 0, false, "   25 kHz", "   50 kHz"},
      {250, 0, false, "  125 kHz", "  250 kHz"},
      {400, 1, false, "", ""},
      {100, 1, true, "", ""},
  };
  for (const Achse& a : achsen) {
    Lauf l(3, a.fs_khz, 16);
    palette(l).rows(3);
    l.achse(a.rgf);
    l.s.Linear = a.linear;
    wb::RecordingCanvas r;
    l.draw(r);
    const auto ist = ohne_moveto(r);
    for (const Spektrumfeld& f : SPEKTRUMFELDER)
      EXPECT_TRUE(folge(ist, spektrum_layout(f, a)))
          << "row " << f.row << ", " << static_cast<double>(a.fs_khz) << " kHz, RGf " << a.rgf
          << (a.linear ? ", linear" : ", dB");
  }
}

// ---- spectrum curves and lines ----------------------------------------------------

// The spectrum calls of a row: from the first call with the row's pen at x = 785
// on, the LineTo calls in the panel's band of rows (markers of row 3 included).
std::vector<const Call*> spektrum(const wb::RecordingCanvas& r, int oben, int unten, bool linien) {
  return r.find([=](const Call& c) {
    if (c.x1 < 555 || c.y1 < oben || c.y1 >= unten) return false;
    // Markers are told from the other rectangles of the band by their width of 3; the frame is 461
    // wide and the line-spacing box 150.
    if (linien)
      return (c.kind == Call::Kind::LineTo && c.pen == STIEL) ||
             (c.kind == Call::Kind::Rectangle && c.x2 - c.x1 == 3);
    return c.kind == Call::Kind::LineTo && c.pen == KURVE2;
  });
}

TEST(Spektrumkurven, RowZeroFollowsBetragYOnBothHalves) {
  struct Fall {
    int u_nr;
    long double fs_khz;
    int rgf;
    bool linear;
  };
  for (const Fall& f :
       {Fall{2, 1000, 0, true}, Fall{5, 50, 0, false}, Fall{9, 400, 1, true}, Fall{0, 250, 1, false}}) {
    Lauf l(f.u_nr, f.fs_khz);
    palette(l);
    l.achse(f.rgf);
    l.s.Linear = f.linear;
    wb::RecordingCanvas r;
    l.draw(r);
    SCOPED_TRACE(::testing::Message() << "signal " << f.u_nr << ", " << static_cast<double>(f.fs_khz)
                                      << " kHz, RGf " << f.rgf << (f.linear ? ", linear" : ", dB"));
    const auto kurve = spektrum(r, 5, 171, false);
    ASSERT_EQ(kurve.size(), 2u * 226u);
    // Bins count from 1. The expected heights come from the function whose scales the Betrag_y
    // test checks with fixed numbers, so what is tested here is which bin is drawn at which x. It
    // reads l.a.d and therefore needs the draw before it.
    const auto y = [&](int bin) { return wb::Betrag_y(l.a.d, f.linear, 150, bin, 0); };
    for (int seite = 0; seite < 2; ++seite) {
      for (int j = 0; j <= 225; ++j) {
        // The right half is recorded first and then the left, 226 segments each, so segment j of a
        // side is at seite * 226 + j.
        const Call& c = *kurve[static_cast<std::size_t>(seite * 226 + j)];
        const int x = seite == 0 ? 785 + j : 785 - j;
        if (j == 0) {
          EXPECT_EQ(c.x1, 785);
          EXPECT_EQ(c.y1, y(1)) << "each half starts at bin 1";
        }
        ASSERT_EQ(c.x2, x) << "side " << seite << ", j " << j;
        ASSERT_EQ(c.y2, y(j + 1)) << "side " << seite << ", j " << j;
      }
    }
  }
}

// Rows 1 and 2 repeat their 512 bins: step i draws bin (i mod 512) + 1 at
// dx(i) pixels either side of 785. The steps at the edges, at the period and
// at real rounding ties (i x 200/512 = 12.5 is exact) come from the axis.
TEST(Spektrumkurven, RowsOneAndTwoStepAndRepeatOnBothSides) {
  struct Schritt {
    int i, dx;
  };
  struct Fall {
    long double fs_khz;
    int rgf;
    int M;
    std::vector<Schritt> schritte;
  };
  // dx is i * 200 divided by the steps per 200 pixels, with halves to even. On the variable axis
  // that is 512 steps: 32 gives 12.5 and so 12, 96 gives 37.5 and so 38. On the fixed axis it is
  // 512 * 1000 / fs: at 400 kHz 1280 steps, where 16 gives 2.5 and so 2, and 48 gives 7.5 and so
  // 8.
  const Fall faelle[] = {
      {1000,
       0,
       576,
       {{0, 0},
        {1, 0},
        {2, 1},
        {32, 12},
        {96, 38},
        {160, 62},
        {511, 200},
        {512, 200},
        {544, 212},
        {576, 225}}},
      {50, 0, 576, {{0, 0}, {32, 12}, {511, 200}, {512, 200}, {576, 225}}},
      {500, 1, 1152, {{0, 0}, {64, 12}, {192, 38}, {1024, 200}, {1151, 225}, {1152, 225}}},
      {400, 1, 1440, {{0, 0}, {16, 2}, {48, 8}, {1280, 200}, {1440, 225}}},
      {50, 1, 11520, {{0, 0}, {128, 2}, {512, 10}, {10240, 200}, {11520, 225}}},
  };
  for (const Fall& f : faelle) {
    Lauf l(9, f.fs_khz, 32);
    palette(l).rows(2).dB();
    l.achse(f.rgf);
    wb::RecordingCanvas r;
    l.draw(r);
    for (const auto& [row, oben, unten, Ya] : {std::tuple{1, 169, 339, 319}, std::tuple{2, 339, 509, 490}}) {
      SCOPED_TRACE(::testing::Message()
                   << "row " << row << ", " << static_cast<double>(f.fs_khz) << " kHz, RGf " << f.rgf);
      const auto kurve = spektrum(r, oben, unten, false);
      const std::size_t schritte = static_cast<std::size_t>(f.M) + 1;
      ASSERT_EQ(kurve.size(), 2 * schritte);
      const auto y = [&](int bin) { return wb::Betrag_y(l.a.d, false, Ya, bin, row); };
      for (int seite = 0; seite < 2; ++seite) {
        // The sign mirrors the left half, so that the same steps and distances serve both sides.
        const int vz = seite == 0 ? 1 : -1;
        EXPECT_EQ(kurve[seite * schritte]->x1, 785);
        EXPECT_EQ(kurve[seite * schritte]->y1, y(1));
        for (int i = 0; i <= f.M; ++i) {
          const Call& c = *kurve[seite * schritte + static_cast<std::size_t>(i)];
          ASSERT_EQ(c.y2, y(i % 512 + 1)) << "side " << seite << ", step " << i;
          if (i > 0) {
            // Going outwards, a step stays in its pixel column or moves on by one. The curve
            // therefore has no gaps and never turns back, even where 11520 steps share 225 pixels.
            const int schritt = vz * (c.x2 - kurve[seite * schritte + static_cast<std::size_t>(i) - 1]->x2);
            ASSERT_TRUE(schritt == 0 || schritt == 1) << "step " << i << " moves " << schritt << " pixels";
          }
        }
        for (const Schritt& st : f.schritte)
          EXPECT_EQ(kurve[seite * schritte + static_cast<std::size_t>(st.i)]->x2, 785 + vz * st.dx)
              << "side " << seite << ", step " << st.i;
      }
    }
  }
}

// Row 3: per step a line up from the axis in the curve colour, then its marker
// in the text colour; the spectrum repeats with N bins.
TEST(Spektrumkurven, RowThreeLinesWithMarkersRepeatEveryNBins) {
  struct Fall {
    long double fs_khz;
    int N, rgf;
    std::vector<int> dx;  // dx(0..M)
  };
  const Fall faelle[] = {
      // 200/16 = 12.5 per step: the odd steps are ties, to the even neighbour.
      {1000, 16, 0, {0, 12, 25, 38, 50, 62, 75, 88, 100, 112, 125, 138, 150, 162, 175, 188, 200, 212, 225}},
      {400, 8, 1, {0,   10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110,
                   120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220}},
      {1000, 8, 0, {0, 25, 50, 75, 100, 125, 150, 175, 200, 225}},
  };
  for (const Fall& f : faelle) {
    for (bool linear : {true, false}) {
      Lauf l(1, f.fs_khz, f.N);
      palette(l).rows(3);
      l.achse(f.rgf);
      l.s.Linear = linear;
      wb::RecordingCanvas r;
      l.draw(r);
      SCOPED_TRACE(::testing::Message() << static_cast<double>(f.fs_khz) << " kHz, N " << f.N << ", RGf "
                                        << f.rgf << (linear ? ", linear" : ", dB"));
      const auto linien = spektrum(r, 507, 677, true);
      const std::size_t je_seite = f.dx.size();
      // Two sides, and for every step two calls, the line and its marker.
      ASSERT_EQ(linien.size(), 2 * 2 * je_seite);
      for (int seite = 0; seite < 2; ++seite) {
        for (std::size_t i = 0; i < je_seite; ++i) {
          const int x = 785 + (seite == 0 ? 1 : -1) * f.dx[i];
          // Bins repeat after N and count from 1: with N = 8, step 8 draws bin 1 again, at dx =
          // 200 on the variable axis.
          const int y = wb::Betrag_y(l.a.d, linear, 653, static_cast<int>(i) % f.N + 1, 3);
          // Line and marker alternate, so step i of a side has its line at an even index and its
          // marker right behind it.
          const std::size_t at = 2 * (seite * je_seite + i);
          const Soll soll[2] = {linie(x, 653, x, y, STIEL), rechteck(x - 1, y - 1, x + 2, y + 2)};
          for (int k = 0; k < 2; ++k)
            ASSERT_TRUE(passt(*linien[at + k], soll[k]))
                << "side " << seite << ", step " << i << "\n  expected " << beschreibe(soll[k])
                << "\n  drawn    " << wb::describe(*linien[at + k]);
        }
      }
    }
  }
}

// ---- time rows: skeleton, stems and markers of a known signal --------------------

// The triangle (signal 2) at 500 kHz, sample k at 2k us: 75 u = 6k up to
// k = 12, 150 - 6k up to k = 24, 0 from 50 us on. No ties.
int dreieck_px(int k) {
  // The peak of 75 pixels at 25 us falls between two samples: k = 12 and k = 13 both give 72.
  // Samples before 0 and from 25 on are outside the pulse.
  if (k < 0 || k >= 25) return 0;
  return k <= 12 ? 6 * k : 150 - 6 * k;
}

// The calls each time row begins with, in the order drawn. Row 3 has the DFT labels in place of
// the Fourier integral and neither time labels nor a description, so beschreibung is not read
// there.
std::vector<Soll> zeit_skelett(int row, const std::string& beschreibung) {
  const int yc = YC_ZEIT[row];
  // The transform arrow lies 10 pixels below the zero line.
  const int ya = yc + 10;
  const bool dft = row == 3;
  std::vector<Soll> v = {
      rechteck(4, yc - 75, 465, yc + 76),
      text(dft ? 489 : 479, yc - 30, dft ? "D F T" : "Fourier-", 20),
      text(dft ? 489 : 479, yc - 15, dft ? "F F T" : "Integral", 20),
      linie(479, ya, 484, ya + 5),
      linie(479, ya, 484, ya - 5),
      linie(479, ya, 534, ya),
      linie(534, ya, 529, ya + 5),
      linie(534, ya, 529, ya - 5),
      linie(4, yc, 464, yc),
      linie(464, yc, 459, yc - 5),
      linie(464, yc, 459, yc + 5),
      linie(54, yc + 75, 54, yc - 75),
      linie(54, yc - 75, 49, yc - 70),
      linie(54, yc - 75, 59, yc - 70),
  };
  static const char* const NAME[4] = {"u ( t )", "u 1 ( t )", "u 2 ( t )", "u 3 ( t )"};
  v.push_back(text(row == 0 ? 22 : 12, yc - 71, NAME[row], 15));
  if (row < 3) {
    v.push_back(text(0, yc + 77, "-25 us", 15));
    v.push_back(text(52, yc + 77, "0", 15));
    v.push_back(text(99, yc + 77, beschreibung, 15));
    v.push_back(linie(454, yc + 72, 454, yc + 78));
    v.push_back(text(424, yc + 77, "t max = 200 us", 15));
  }
  return v;
}

TEST(Zeitzeilen, EveryRowSkeletonGuideLinesStemsAndMarkersInOrder) {
  Lauf l(1, 500, 16);
  palette(l).rows(3);
  wb::RecordingCanvas r;
  l.draw(r);
  const auto ist = ohne_moveto(r);
  const std::string beschreibung[3] = {"Zeitfunktion : Dreieckimpuls [ Breite 50 us ]",
                                       "Abtastung mit  f s =   500 kHz  ,   T = T s = 1 / f s =   2 us",
                                       "Rechteck- Fenster mit der Breite  N =  16   [   32 us ]"};
  for (int row = 0; row <= 3; ++row) {
    const int yc = YC_ZEIT[row];
    // The order is part of the check: skeleton, guide lines, dotted grid, then the stems, so that
    // stems and markers lie on top of the lines behind them.
    std::vector<Soll> v = zeit_skelett(row, row < 3 ? beschreibung[row] : "");
    // Guide lines: the window's end at 32 us (x = 118), the period starts
    // every 64 pixels from t = 0.
    if (row == 2) v.push_back(linie(118, yc + 77, 118, yc - 75, STRICHPUNKT));
    // A period of 16 samples at 2 us lasts 32 us, or 64 pixels. Counted from x = 54, the
    // neighbours at -10 and 502 would fall outside the panel.
    if (row == 3)
      for (int x : {54, 118, 182, 246, 310, 374, 438})
        v.push_back(linie(x, yc + 75, x, yc - 75, STRICHPUNKT));
    for (int x : {154, 254, 354, 454}) v.push_back(linie(x, yc + 75, x, yc - 75, GITTER));
    if (row > 0) {
      // K1 = -12 (-12.5 to the even neighbour) to K2 = 100, 4 pixels apart.
      for (int k = -12; k <= 100; ++k) {
        // Row 1 shows the samples as they are, row 2 those inside the window of 16, and row 3 the
        // window repeated. As % keeps the sign in C++, 16 is added before the second %: k = -12
        // becomes 4, whose height is 24 pixels.
        const int px = row == 1   ? (k >= 0 ? dreieck_px(k) : 0)
                       : row == 2 ? (k >= 0 && k < 16 ? dreieck_px(k) : 0)
                                  : dreieck_px(((k % 16) + 16) % 16);
        const int x = 54 + 4 * k, y = yc - px;
        v.push_back(linie(x, yc, x, y, STIEL));
        v.push_back(rechteck(x - 1, y - 1, x + 2, y + 2));
      }
    }
    if (row == 3) {
      // The box comes after the stems and is filled, so that the text stays readable where stems
      // run behind it.
      v.push_back(rechteck(334, 664, 464, 682, {FENSTER, wb::BrushStil::Solid}));
      v.push_back(text(336, 666, "Periodendauer =    32 us", 15));
    }
    EXPECT_TRUE(folge(ist, v)) << "row " << row;
  }
}

TEST(Zeitzeilen, PeriodBoxIsFilledWithTheWindowColourOverTheStems) {
  // With N = 8 the two rates give periods of 8 us and 160 us, that is very dense and very sparse
  // stems around the box.
  for (long double fs : {1000.0L, 50.0L}) {
    Lauf l(11, fs, 8);
    palette(l).rows(3);
    wb::RecordingCanvas r;
    l.draw(r);
    const Call* box = r.findRectangle(334, 664, 464, 682);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pen, STIFT);
    EXPECT_EQ(box->brush, (wb::Brush{FENSTER, wb::BrushStil::Solid}));
    // The call recorded directly after the box, read through the pointer into r.calls; the kind is
    // asserted before its brush is judged.
    const Call& danach = *(box + 1);
    ASSERT_EQ(danach.kind, Call::Kind::TextOut);
    EXPECT_EQ(danach.brush.style, wb::BrushStil::Clear) << "text without background";
    // Every stem and marker of row 3 comes before the box (a text does not
    // draw with the pen, whatever colour it holds).
    for (const Call* c : r.find([](const Call& c) {
           return c.kind != Call::Kind::TextOut && c.y1 > 532 && c.x1 < 465 && c.pen.color == KURVE;
         }))
      EXPECT_LT(c, box);
  }
}

TEST(Beschriftung, LineSpacingBoxIsFilledWithTheWindowColour) {
  Lauf l;
  palette(l).rows(2);
  wb::RecordingCanvas r;
  l.draw(r);
  // With two rows the last panel's axis is at 490, so the box reaches from 490 - 18 = 472 down to
  // it. The fill must be the palette's window colour, not the white that a fixed brush would give.
  const Call* box = r.findRectangle(555, 472, 705, 490);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->pen, STIFT);
  EXPECT_EQ(box->brush, (wb::Brush{FENSTER, wb::BrushStil::Solid}));
  EXPECT_EQ((box + 1)->brush.style, wb::BrushStil::Clear);
  EXPECT_EQ((box + 1)->font, (wb::Font{TEXT, 15}));
}

}  // namespace
