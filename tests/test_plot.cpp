// The redraw: pixels where the layout puts them, label texts, drawing state.
#include <gtest/gtest.h>

#include <algorithm>

#include <QGuiApplication>
#include <cmath>
#include <limits>
#include <string>

#include "canvas/raster_canvas.h"
#include "plot/bild.h"
#include "recording_canvas.h"
#include "qt_umgebung.h"

namespace {

using wb::Call;

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QGuiApplication>);

struct Lauf {
  wb::Einstellungen s;
  int rgf = 0;
  wb::Farbe fenster = wb::WEISS;
  wb::Arbeitsdaten a;

  Lauf(int u_nr = 0, long double fs_khz = 1000, int N = 128) {
    s.u_nr = static_cast<std::uint8_t>(u_nr);
    s.fs = fs_khz * 1000;
    s.Ts = 1.0L / s.fs;
    s.N = N;
  }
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
    rgf = 1;
    return *this;
  }
  void draw(wb::Canvas& c) { wb::Bild_zeichnen(c, s, fenster, rgf, a); }
};

wb::RasterCanvas leinwand() { return wb::RasterCanvas(1017, 708); }

constexpr std::uint32_t SCHWARZ = 0x000000, WEISS = 0xFFFFFF, ROT = 0xFF0000;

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
  for (const P& p : {P{4, 5, SCHWARZ, "frame top left"}, P{464, 5, SCHWARZ, "frame top right"},
                     P{4, 155, SCHWARZ, "frame bottom left"}, P{464, 155, SCHWARZ, "frame bottom right"},
                     P{465, 80, WEISS, "right of the frame"}, P{200, 156, WEISS, "below the frame"},
                     P{460, 76, SCHWARZ, "time arrowhead, upper stroke"},
                     P{460, 84, SCHWARZ, "time arrowhead, lower stroke"}, P{54, 120, SCHWARZ, "amplitude axis"},
                     P{50, 9, SCHWARZ, "amplitude arrowhead"}, P{454, 157, SCHWARZ, "tick below the frame"},
                     P{454, 158, WEISS, "tick ends before 158"}, P{479, 90, SCHWARZ, "transform arrow"},
                     P{533, 90, SCHWARZ, "transform arrow, right end"}})
    EXPECT_EQ(c.pixel(p.x, p.y), p.farbe) << p.was << " at (" << p.x << "," << p.y << ")";
}

TEST(Zeile0, SkeletonAndLabelsAreTheDesignedCalls) {
  Lauf l;
  wb::RecordingCanvas r;
  l.draw(r);
  EXPECT_NE(r.findRectangle(4, 5, 465, 156), nullptr);
  for (auto [x1, y1, x2, y2] : {std::array{479, 90, 484, 95}, std::array{479, 90, 484, 85},
                                std::array{479, 90, 534, 90}, std::array{534, 90, 529, 95},
                                std::array{534, 90, 529, 85}, std::array{4, 80, 464, 80},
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
    ASSERT_NE(c, nullptr) << t.text;
    EXPECT_EQ(c->x1, t.x) << t.text;
    EXPECT_EQ(c->y1, t.y) << t.text;
    EXPECT_EQ(c->font.height, t.h) << t.text;
  }
  // The grid: four dotted verticals, no horizontal line.
  for (int x : {154, 254, 354, 454}) {
    const Call* g = r.findLine(x, 155, x, 5);
    ASSERT_NE(g, nullptr) << x;
    EXPECT_EQ(g->pen.style, wb::PenStil::Dotted);
  }
}

TEST(Zeile0, CurveRoundsHalvesToEvenAndReachesTheFrame) {
  // Signal 11 (sawtooth): 0.5 V at 25 us gives 37.5 pixels -> 38.
  // Signal 1 (rectangle): 0.9 V gives 67.5 -> 68. Signal 13 (sine arc): 1 V at 25 us -> 75, on the frame.
  struct Fall {
    int u_nr, i, y;
  };
  for (const Fall& f : {Fall{10, 50, 80 - 38}, Fall{0, 20, 80 - 68}, Fall{12, 50, 5}, Fall{0, -10, 80}}) {
    Lauf l(f.u_nr);
    wb::RecordingCanvas r;
    l.draw(r);
    const auto curve = r.find([](const Call& c) {
      return c.kind == Call::Kind::LineTo && c.pen.width == 2 && c.pen.color == wb::ROT && c.x2 <= 454;
    });
    ASSERT_EQ(curve.size(), 451u);
    EXPECT_EQ(curve.front()->x1, 4);
    EXPECT_EQ(curve.front()->y1, 80);
    const Call* c = curve[static_cast<std::size_t>(f.i + 50)];
    EXPECT_EQ(c->x2, 54 + f.i);
    EXPECT_EQ(c->y2, f.y) << "signal " << f.u_nr << " at i = " << f.i;
  }
  Lauf l(12);
  auto c = leinwand();
  l.draw(c);
  EXPECT_EQ(c.pixel(104, 5), ROT);  // +1 V on the upper frame edge
}

TEST(Zeile0, OnlyRowZeroWhenNoStepWasTaken) {
  Lauf l;
  auto c = leinwand();
  l.draw(c);
  for (int y : {177, 252, 355, 430, 532, 607})
    for (int x : {4, 54, 200, 464, 600, 785, 1015}) EXPECT_EQ(c.pixel(x, y), WEISS) << x << "," << y;
}

// ---- drawing state ---------------------------------------------------------------

TEST(Zeichenzustand, ColumnsStartAndTheRedrawEndsInTheStatedState) {
  for (int rows = 0; rows <= 3; ++rows) {
    Lauf l;
    l.rows(rows);
    wb::RecordingCanvas r;
    l.draw(r);
    const Call* spalte = r.findRectangle(555, 5, 1016, 171);
    ASSERT_NE(spalte, nullptr);
    EXPECT_EQ(spalte->pen, (wb::Pen{wb::SCHWARZ, wb::PenStil::Solid, 1}));
    EXPECT_EQ(spalte->brush.style, wb::BrushStil::Clear);
    EXPECT_EQ(spalte->font.height, rows == 3 ? 15 : 20) << rows << " rows";
    EXPECT_EQ(r.pen, (wb::Pen{wb::SCHWARZ, wb::PenStil::Solid, 1}));
    EXPECT_EQ(r.brush, (wb::Brush{wb::WEISS, wb::BrushStil::Clear}));
    EXPECT_EQ(r.font, (wb::Font{wb::SCHWARZ, 15}));
  }
}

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

// ---- Betrag_y --------------------------------------------------------------------

TEST(Betrag_y, MapsMagnitudesOnBothScales) {
  struct Fall {
    long double c, b;
    bool linear;
    int dy;  // pixels above Ya
  };
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const Fall faelle[] = {
      {7, 7, true, 120},       {7, 7, false, 120},       // the maximum on full scale
      {3.5L, 7, true, 60},     {0, 7, true, 0},          // linear halves and zero
      {61.5L, 120, true, 62},  {62.5L, 120, true, 62},   // halves to even
      {0.7L, 7, false, 90},    {0.07L, 7, false, 60},    // -20 dB, -40 dB
      {0, 7, false, 0},        {7e-5L, 7, false, 0},     // at or below -80 dB: on the axis
      {1e-9L, 7, false, 0},    {3, 0, true, 0},          // a zero maximum: the axis, no division
      {3, 0, false, 0},        {3, inf, true, 0},        // a maximum that is not finite
      {3, nan, false, 0},      {3, -1E500L, true, 0},
  };
  for (const Fall& f : faelle) {
    wb::Datensaetze d;
    d.U2_re[5] = f.c;
    d.U2max = f.b;
    EXPECT_EQ(wb::Betrag_y(d, f.linear, 490, 5, 2), 490 - f.dy)
        << "c = " << static_cast<double>(f.c) << ", max = " << static_cast<double>(f.b)
        << (f.linear ? " linear" : " dB");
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
    EXPECT_EQ(z1->y1, 329);
    EXPECT_EQ(z2->y1, 507);
  }
}

TEST(Beschriftung, FrequencyLabelsOfBothAxisModes) {
  struct Fall {
    long double fs_khz;
    int rgf;
    const char* l870;
    const char* l960;
    const char* l570;
  };
  for (const Fall& f : {Fall{1000, 0, "  500 kHz", " 1000 kHz", "-f s"}, Fall{50, 0, "   25 kHz", "   50 kHz", "-f s"},
                        Fall{400, 0, "  200 kHz", "  400 kHz", "-f s"}, Fall{50, 1, "500 kHz", "1000 kHz", "-1000 kHz"}}) {
    Lauf l(0, f.fs_khz);
    l.rgf = f.rgf;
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
  for (auto [rows, Ya] : {std::pair{0, 150}, std::pair{1, 319}, std::pair{2, 490}, std::pair{3, 653}}) {
    Lauf l;
    l.rows(rows);
    wb::RecordingCanvas r;
    l.draw(r);
    const Call* box = r.findRectangle(555, Ya - 18, 705, Ya);
    ASSERT_NE(box, nullptr) << rows;
    EXPECT_EQ(box->brush.style, wb::BrushStil::Solid);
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
  for (const Fall& f : {Fall{1000, 4}, Fall{500, 6}, Fall{400, 4}, Fall{250, 6}, Fall{200, 4}, Fall{100, 14},
                        Fall{50, 14}}) {
    Lauf l(0, f.fs_khz);
    l.rows(1);
    wb::RecordingCanvas r;
    l.draw(r);
    const auto stiele = r.find([](const Call& c) {
      return c.kind == Call::Kind::LineTo && c.y1 == 252 && c.x1 == c.x2 && c.x1 <= 464 && c.pen.color == wb::ROT;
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
  for (const Fall& f : {Fall{1000, 128, 310}, Fall{500, 128, 0}, Fall{250, 64, 0}, Fall{250, 32, 310},
                        Fall{50, 8, 374}, Fall{100, 16, 374}, Fall{400, 64, 374}, Fall{200, 32, 374}}) {
    Lauf l(0, f.fs_khz, f.N);
    l.rows(2);
    wb::RecordingCanvas r;
    l.draw(r);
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
    int oben, unten, Ya;
  };
  for (const Zeile& z : {Zeile{5, 170, 150}, Zeile{169, 338, 319}, Zeile{339, 508, 490}, Zeile{507, 676, 653}}) {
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
  for (const Fall& f : {Fall{400, 8, 1, 220, 23}, Fall{1000, 8, 0, 225, 10}, Fall{1000, 128, 0, 225, 145},
                        Fall{50, 128, 1, 225, 2881}}) {
    Lauf l(0, f.fs_khz, f.N);
    l.rows(3);
    l.rgf = f.rgf;
    wb::RecordingCanvas r;
    l.draw(r);
    const auto linien = r.find([](const Call& c) {
      return c.kind == Call::Kind::LineTo && c.y1 == 653 && c.x1 == c.x2 && c.pen.color == wb::ROT;
    });
    ASSERT_EQ(linien.size(), 2 * f.je_seite);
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
      l.rgf = rgf;
      wb::RecordingCanvas r;
      l.draw(r);
      const auto kurve = r.find([](const Call& c) {
        return c.kind == Call::Kind::LineTo && c.pen.width == 2 && c.x1 >= 555 && c.y2 > 171 && c.y2 <= 490;
      });
      int rechts = 0, links = 2000;
      for (const Call* c : kurve) {
        rechts = std::max(rechts, c->x2);
        links = std::min(links, c->x2);
      }
      EXPECT_EQ(rechts, 1010) << rgf << " " << static_cast<double>(fs);
      EXPECT_EQ(links, 560) << rgf << " " << static_cast<double>(fs);
      const std::size_t M = rgf == 0 ? 576 : static_cast<std::size_t>(std::lrint(576 * 1000.0 / static_cast<double>(fs)));
      EXPECT_EQ(kurve.size(), 2 * 2 * (M + 1));
    }
  }
}

}  // namespace
