// The vector canvas: drawn on it and rendered by librsvg, the pixel-aligned
// scenes (canvas_szenen.h) give exactly the raster canvas's pixels; texts are
// well-formed UTF-8 XML; long runs stay small.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <string>

#include "canvas/raster_canvas.h"
#include "canvas/svg_canvas.h"
#include "canvas_szenen.h"
#include "qt_umgebung.h"
#include "svg_render.h"

namespace wb {
namespace {

// The variable exists only so that its initialiser runs: the environment must be registered before
// the tests start, and googletest then owns and deletes it.
[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QGuiApplication>);

// Fixed metrics: the canvas must place what it is told, whatever the face.
struct FesteSchrift : SvgCanvas::Schriftmass {
  // For height 15 these give em 13 and ascent 12. The width is 5 per byte, not per character, so a
  // two-byte letter such as ä counts 10.
  int pixelgroesse(int h) override { return h - 2; }
  int oberlaenge(int h) override { return h - 3; }
  int breite(int, std::string_view t) override { return 5 * static_cast<int>(t.size()); }
};

constexpr Farbe BLAU{0, 0, 255};
constexpr int B = wb_test::SZENE_B, H = wb_test::SZENE_H;

class Szenen : public ::testing::TestWithParam<wb_test::Szene> {};

// Each scene is drawn twice, once on each canvas, and the SVG text takes the detour through
// librsvg before the two are compared pixel by pixel.
TEST_P(Szenen, RenderedByLibrsvgTheyGiveTheRasterCanvasPixels) {
  const wb_test::Szene& sz = GetParam();
  const RasterCanvas raster = wb_test::Szene_im_raster(sz);
  FesteSchrift mass;
  SvgCanvas svg(B, H, mass);
  wb_test::grund(svg);
  sz.zeichnen(svg);
  const std::string dokument = svg.dokument();
  QString fehler;
  const QImage bild = test::rsvg_aus_text(dokument, &fehler);
  ASSERT_FALSE(bild.isNull()) << fehler.toStdString();
  // A wrong size stops the test here, before the loop reads both pictures at the same coordinates.
  ASSERT_EQ(bild.size(), QSize(raster.width(), raster.height()));
  int falsch = 0;
  std::string liste;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) {
      // QImage::pixel gives 0xAARRGGBB; the mask drops the alpha byte, which the raster value does
      // not carry.
      const std::uint32_t soll = raster.pixel(x, y), ist = bild.pixel(x, y) & 0xFFFFFFu;
      // The count goes on after the list is full: with 12 wrong pixels falsch ends at 12 and the
      // message names the first 8. The order of the operands matters, as ++falsch must run for
      // differing pixels only.
      if (soll != ist && ++falsch <= 8)
        liste += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(soll) + "/" +
                 std::to_string(ist);
    }
  EXPECT_EQ(falsch, 0) << sz.name << ":" << liste << "\n" << dokument;
}

INSTANTIATE_TEST_SUITE_P(Pixelgenau, Szenen, ::testing::ValuesIn(wb_test::SZENEN),
                         [](const auto& i) { return wb_test::Testname(i.param); });

// Every text group, in order: its aria-label (the text), where it stands,
// its em size and colour, and the glyphs it refers to.
struct Textelement {
  // texte() fills these by position, so their order must match its braces.
  QString text, ort, farbe;
  std::vector<QString> glyphen;
};

// Reads the document in one pass. End tags are not tracked, so a use element counts for the latest
// labelled group, and one before the first such group is ignored. `fehler` must not be null and is
// written only on an XML error.
std::vector<Textelement> texte(const std::string& svg, QString* fehler,
                               std::vector<QString>* definiert = nullptr) {
  std::vector<Textelement> r;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    if (xml.name() == QLatin1String("g") && a.hasAttribute("aria-label")) {
      r.push_back({a.value("aria-label").toString(),
                   a.value("transform").toString(),
                   a.value("fill").toString(),
                   {}});
    } else if (xml.name() == QLatin1String("use") && !r.empty()) {
      r.back().glyphen.push_back(a.value("http://www.w3.org/1999/xlink", "href").toString());
    } else if (xml.name() == QLatin1String("path") && a.hasAttribute("id") && definiert) {
      // The # makes an id directly comparable with the href of a use element.
      definiert->push_back(QStringLiteral("#") + a.value("id").toString());
    }
  }
  // atEnd() is also true after an error, so malformed XML ends the loop and shows up only here;
  // the groups read until then are still returned.
  if (xml.hasError()) *fehler = xml.errorString();
  return r;
}

TEST(SvgCanvasText, CarriesItsGlyphsAndTheEscapedTextOnTheBaseline) {
  FesteSchrift mass;
  SvgCanvas c(100, 50, mass);
  c.font = {ROT, 15};
  c.brush.style = BrushStil::Clear;
  c.TextOut(7, 9, "Linienabstand =  7.813 kHz");
  c.TextOut(0, 0, "a < b && c > d \"q\" 'p' ä·ß");
  // C3 lacks its second byte, FF is never valid, and E2 82 is a three-byte character cut short
  // that yields one U+FFFD per byte: four in all.
  c.TextOut(1, 1, "bad \xC3 \xFF \xE2\x82 end\x01\x0A");
  c.TextOut(2, 2, "");  // no element
  QString fehler;
  std::vector<QString> definiert;
  const std::string d = c.dokument();
  const auto t = texte(d, &fehler, &definiert);
  ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
  // Four TextOut calls, three groups. It has to be an ASSERT because t[0] to t[2] are read below.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, QStringLiteral("Linienabstand =  7.813 kHz"));
  EXPECT_EQ(t[0].ort, QStringLiteral("translate(7 21) scale(13)"));  // 9 + ascent 12, em 13
  EXPECT_EQ(t[0].farbe, QStringLiteral("#ff0000"));
  // One glyph for each character but the blanks, each defined once.
  EXPECT_EQ(t[0].glyphen.size(), 26u - 4u);
  // A count of 0 would be a reference to nothing, 2 a duplicate id; glyphs shared between the
  // three texts must also be defined once.
  for (const auto& e : t)
    for (const QString& g : e.glyphen)
      EXPECT_EQ(std::count(definiert.begin(), definiert.end(), g), 1) << g.toStdString();
  // No font is named: the document needs none.
  EXPECT_EQ(d.find("font-family"), std::string::npos);
  EXPECT_EQ(d.find("<text"), std::string::npos);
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
  // Width 15 is three bytes at 5 each; height 20 is the full font height, not the em size of 18.
  const auto rect = d.find("<rect x=\"10\" y=\"5\" width=\"15\" height=\"20\" fill=\"#0000ff\"/>");
  ASSERT_NE(rect, std::string::npos) << d;
  // SVG paints in document order, so a rectangle after the group would cover the letters.
  EXPECT_LT(rect, d.find("<g fill"));
}

TEST(SvgCanvasLauf, TenThousandStepsUpAndDownOneColumnStayASmallFileWithTheSamePixels) {
  RasterCanvas raster(B, H);
  FesteSchrift mass;
  SvgCanvas svg(B, H, mass);
  // Both canvases get the same calls through the base class.
  for (Canvas* c : std::initializer_list<Canvas*>{&raster, &svg}) {
    c->pen = {WEISS, PenStil::Solid, 1};
    c->brush = {WEISS, BrushStil::Solid};
    c->Rectangle(0, 0, B, H);
    c->pen = {ROT, PenStil::Solid, 2};
    c->MoveTo(3, 15);
    int y = 15;
    for (int i = 0; i < 10000; ++i) {
      // 7919 leaves 2 modulo 13, so y runs 9, 11, 13 and so on within 9 to 21, and no step has
      // zero length.
      y = 15 + (i * 7919) % 13 - 6;
      c->LineTo(3, y);
    }
    // y still holds the last row, so this line leaves the column horizontally.
    c->LineTo(20, y);
    c->LineTo(20, 28);
  }
  const std::string d = svg.dokument();
  // Writing out 10,000 points would far exceed this limit, so the retraced steps have to be
  // merged.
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
