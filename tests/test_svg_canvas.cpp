// The vector canvas: drawn on it and rendered by librsvg, pixel-aligned
// drawings give exactly the raster canvas's pixels; texts are well-formed
// UTF-8 XML; long runs stay small.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QXmlStreamReader>
#include <functional>
#include <memory>
#include <string>

#include "canvas/raster_canvas.h"
#include "canvas/svg_canvas.h"
#include "svg_render.h"
#include "qt_umgebung.h"

namespace wb {
namespace {

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QGuiApplication>);

// Fixed metrics: the canvas must place what it is told, whatever the face.
struct FesteSchrift : SvgCanvas::Schriftmass {
  int pixelgroesse(int h) override { return h - 2; }
  int oberlaenge(int h) override { return h - 3; }
  int breite(int, std::string_view t) override { return 5 * static_cast<int>(t.size()); }
};

constexpr Farbe BLAU{0, 0, 255};
constexpr int B = 40, H = 30;

void linie(Canvas& c, int x0, int y0, int x1, int y1) {
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
}

struct Szene {
  const char* name;
  std::function<void(Canvas&)> zeichnen;
};

// Every drawing here lies on whole pixels: rectangles, lines along a row or a
// column, patterns, chains and back-and-forth runs.
const Szene SZENEN[] = {
    {"rectangle outlines of width 1 and 2, clear and filled",
     [](Canvas& c) {
       c.Rectangle(2, 3, 12, 11);
       c.pen.width = 2;
       c.brush = {BLAU, BrushStil::Solid};
       c.Rectangle(15, 2, 30, 14);
       c.pen.color = ROT;
       c.brush = {ROT, BrushStil::Solid};
       c.Rectangle(3, 16, 9, 27);  // pen and brush alike
     }},
    {"rectangles narrower than two rings are all pen colour",
     [](Canvas& c) {
       c.pen.width = 2;
       c.brush = {BLAU, BrushStil::Solid};
       c.Rectangle(3, 3, 7, 20);
       c.Rectangle(10, 3, 25, 6);
       c.pen.width = 1;
       c.Rectangle(28, 3, 30, 9);
       c.Rectangle(32, 3, 32, 9);  // empty: nothing
     }},
    {"sample markers: 3 x 3 outlines",
     [](Canvas& c) {
       for (int i = 0; i < 5; ++i) {
         c.pen.color = ROT;
         linie(c, 5 + 6 * i, 25, 5 + 6 * i, 10 + 2 * i);
         c.pen.color = SCHWARZ;
         c.Rectangle(4 + 6 * i, 9 + 2 * i, 7 + 6 * i, 12 + 2 * i);
       }
     }},
    {"lines in all four directions leave their end pixel out",
     [](Canvas& c) {
       linie(c, 3, 3, 20, 3);
       linie(c, 20, 6, 3, 6);
       linie(c, 25, 2, 25, 20);
       linie(c, 30, 20, 30, 2);
     }},
    {"a pen of width 2 widens down and to the right",
     [](Canvas& c) {
       c.pen.width = 2;
       linie(c, 3, 3, 20, 3);
       linie(c, 20, 8, 3, 8);
       linie(c, 25, 2, 25, 20);
       linie(c, 30, 20, 30, 2);
     }},
    {"dotted and dash-dot restart at every line",
     [](Canvas& c) {
       c.pen.style = PenStil::Dotted;
       linie(c, 2, 2, 30, 2);
       linie(c, 30, 5, 3, 5);
       linie(c, 4, 28, 4, 8);
       c.pen.style = PenStil::DashDot;
       linie(c, 10, 28, 10, 8);
       c.MoveTo(14, 8);
       c.LineTo(14, 20);
       c.LineTo(14, 28);  // a chain: the pattern starts again at y 20
       linie(c, 2, 25, 38, 25);
       c.pen.width = 2;
       linie(c, 20, 10, 38, 10);
     }},
    {"chains with corners, width 1 and 2",
     [](Canvas& c) {
       c.MoveTo(2, 2);
       c.LineTo(15, 2);
       c.LineTo(15, 12);
       c.LineTo(4, 12);
       c.LineTo(4, 6);
       c.LineTo(9, 6);  // the chain's last pixel stays out
       // Width 2 turning so that the raster has its square corner too (where
       // the widening lies outside a corner the raster leaves a notch, the
       // vector corner does not).
       c.pen.width = 2;
       c.pen.color = ROT;
       c.MoveTo(20, 26);
       c.LineTo(20, 3);
       c.LineTo(36, 3);
       c.LineTo(36, 20);
     }},
    {"back and forth along one column and one row",
     [](Canvas& c) {
       c.pen.width = 2;
       c.pen.color = ROT;
       c.MoveTo(5, 10);
       for (int y : {20, 4, 14, 14, 8, 26, 12}) c.LineTo(5, y);  // a repeated point draws nothing
       c.LineTo(18, 12);
       c.LineTo(10, 12);
       c.LineTo(30, 12);
       c.LineTo(30, 25);
       c.pen.width = 1;
       c.pen.color = SCHWARZ;
       c.MoveTo(35, 3);
       c.LineTo(35, 25);
       c.LineTo(35, 2);  // back past the start
     }},
    {"a change of pen inside a chain",
     [](Canvas& c) {
       c.MoveTo(2, 4);
       c.LineTo(20, 4);
       c.pen.color = ROT;
       c.LineTo(20, 20);
       c.pen.width = 2;
       c.LineTo(5, 20);
       c.pen.color = BLAU;
       c.pen.width = 1;
       c.LineTo(5, 4);
     }},
    {"clipped at the surface's edges",
     [](Canvas& c) {
       linie(c, -10, 3, 60, 3);
       linie(c, 8, -5, 8, 50);
       c.pen.width = 2;
       linie(c, 50, H - 1, 20, H - 1);
       c.brush = {BLAU, BrushStil::Solid};
       c.Rectangle(30, 20, 60, 50);
     }},
};

void PrintTo(const Szene& s, std::ostream* os) { *os << s.name; }

class Szenen : public ::testing::TestWithParam<Szene> {};

TEST_P(Szenen, RenderedByLibrsvgTheyGiveTheRasterCanvasPixels) {
  const Szene& sz = GetParam();
  RasterCanvas raster(B, H);
  FesteSchrift mass;
  SvgCanvas svg(B, H, mass);
  for (Canvas* c : std::initializer_list<Canvas*>{&raster, &svg}) {
    c->pen = {WEISS, PenStil::Solid, 1};
    c->brush = {WEISS, BrushStil::Solid};
    c->Rectangle(0, 0, B, H);
    c->pen.color = SCHWARZ;
    c->brush.style = BrushStil::Clear;
    sz.zeichnen(*c);
  }
  const std::string dokument = svg.dokument();
  QString fehler;
  const QImage bild = test::rsvg_aus_text(dokument, &fehler);
  ASSERT_FALSE(bild.isNull()) << fehler.toStdString();
  ASSERT_EQ(bild.size(), QSize(raster.width(), raster.height()));
  int falsch = 0;
  std::string liste;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) {
      const std::uint32_t soll = raster.pixel(x, y), ist = bild.pixel(x, y) & 0xFFFFFFu;
      if (soll != ist && ++falsch <= 8)
        liste += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(soll) + "/" +
                 std::to_string(ist);
    }
  EXPECT_EQ(falsch, 0) << sz.name << ":" << liste << "\n" << dokument;
}

INSTANTIATE_TEST_SUITE_P(Pixelgenau, Szenen, ::testing::ValuesIn(SZENEN));

// The text of every <text> element, in order, and its attributes.
struct Textelement {
  QString text, x, y, groesse, farbe, leerraum;
};

std::vector<Textelement> texte(const std::string& svg, QString* fehler) {
  std::vector<Textelement> r;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
      const auto a = xml.attributes();
      Textelement t{{},
                    a.value("x").toString(),
                    a.value("y").toString(),
                    a.value("font-size").toString(),
                    a.value("fill").toString(),
                    a.value("xml:space").toString()};
      t.text = xml.readElementText();
      r.push_back(t);
    }
  }
  if (xml.hasError()) *fehler = xml.errorString();
  return r;
}

TEST(SvgCanvasText, IsEscapedUtf8WithBlanksKeptAndSitsOnTheBaseline) {
  FesteSchrift mass;
  SvgCanvas c(100, 50, mass);
  c.font = {ROT, 15};
  c.brush.style = BrushStil::Clear;
  c.TextOut(7, 9, "Linienabstand =  7.813 kHz");
  c.TextOut(0, 0, "a < b && c > d \"q\" 'p' ä·ß");
  c.TextOut(1, 1, "bad \xC3 \xFF \xE2\x82 end\x01\x0A");
  c.TextOut(2, 2, "");  // no element
  QString fehler;
  const auto t = texte(c.dokument(), &fehler);
  ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, QStringLiteral("Linienabstand =  7.813 kHz"));
  EXPECT_EQ(t[0].leerraum, QStringLiteral("preserve"));
  EXPECT_EQ(t[0].x, QStringLiteral("7"));
  EXPECT_EQ(t[0].y, QStringLiteral("21"));  // 9 + ascent 12
  EXPECT_EQ(t[0].groesse, QStringLiteral("13"));
  EXPECT_EQ(t[0].farbe, QStringLiteral("#ff0000"));
  EXPECT_EQ(t[1].text, QString::fromUtf8("a < b && c > d \"q\" 'p' ä·ß"));
  // Malformed bytes become U+FFFD as the raster canvas's decoder shows them;
  // control characters, which XML cannot hold, are left out.
  EXPECT_EQ(t[2].text, QString::fromUtf8("bad \xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD end"));
}

TEST(SvgCanvasText, ASolidBrushFillsTheCellFirst) {
  FesteSchrift mass;
  SvgCanvas c(100, 50, mass);
  c.font = {SCHWARZ, 20};
  c.brush = {BLAU, BrushStil::Solid};
  c.TextOut(10, 5, "abc");
  const std::string d = c.dokument();
  const auto rect = d.find("<rect x=\"10\" y=\"5\" width=\"15\" height=\"20\" fill=\"#0000ff\"/>");
  ASSERT_NE(rect, std::string::npos) << d;
  EXPECT_LT(rect, d.find("<text"));
}

TEST(SvgCanvasLauf, TenThousandStepsUpAndDownOneColumnStayASmallFileWithTheSamePixels) {
  RasterCanvas raster(B, H);
  FesteSchrift mass;
  SvgCanvas svg(B, H, mass);
  for (Canvas* c : std::initializer_list<Canvas*>{&raster, &svg}) {
    c->pen = {WEISS, PenStil::Solid, 1};
    c->brush = {WEISS, BrushStil::Solid};
    c->Rectangle(0, 0, B, H);
    c->pen = {ROT, PenStil::Solid, 2};
    c->MoveTo(3, 15);
    int y = 15;
    for (int i = 0; i < 10000; ++i) {
      y = 15 + (i * 7919) % 13 - 6;
      c->LineTo(3, y);
    }
    c->LineTo(20, y);
    c->LineTo(20, 28);
  }
  const std::string d = svg.dokument();
  EXPECT_LT(d.size(), 1000u) << d;
  const QImage bild = test::rsvg_aus_text(d);
  ASSERT_FALSE(bild.isNull());
  int falsch = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) falsch += raster.pixel(x, y) != (bild.pixel(x, y) & 0xFFFFFFu);
  EXPECT_EQ(falsch, 0) << d;
}

}  // namespace
}  // namespace wb
