// The glyph table against the toolkit: its labels are the pixels QPainter
// draws with the hinted face, and the committed table is what the generator
// makes now. Both need the face installed and skip without it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/rasterbild.h"
#include "canvas/glyphen.h"
#include "canvas/raster_canvas.h"
#include "glyphen_sweep.h"
#include "qt_umgebung.h"
#include "tools/glyphtabelle/erzeugen.h"
#include "tools/glyphtabelle/referenzschrift.h"

namespace {

[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QGuiApplication>);

#define FACE_NOETIG()                                                                                        \
  if (!wb::Referenzschrift_da())                                                                             \
  GTEST_SKIP() << "Liberation Sans Narrow is not installed (Debian: fonts-liberation); the table cannot be " \
                  "compared with the face"

// The text drawn by the table and by QPainter with the face, on a surface
// with room around the cell; "" where they are equal.
std::string vergleichen(const std::string& text, int hoehe) {
  const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFont f = wb::Referenzschrift(hoehe);
  const QImage probe(1, 1, QImage::Format_RGB32);
  const QFontMetrics fm(f, &probe);
  const int rand = 2 * hoehe;
  wb::RasterCanvas c(fm.horizontalAdvance(q) + 2 * rand + 8, hoehe + 2 * rand);
  c.brush.style = wb::BrushStil::Clear;
  c.font = {wb::SCHWARZ, hoehe};
  c.TextOut(rand, rand, text);
  QImage ref(c.width(), c.height(), QImage::Format_RGB32);
  ref.fill(0xFFFFFFFFu);
  {
    QPainter p(&ref);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPoint(rand, rand + fm.ascent()), q);
  }
  std::string fehler;
  if (wb::Rasterbild(std::as_const(c)) != ref) {
    int n = 0;
    for (int y = 0; y < ref.height(); ++y)
      for (int x = 0; x < ref.width(); ++x) n += (ref.pixel(x, y) & 0xFFFFFF) != c.pixel(x, y);
    fehler += std::to_string(n) + " pixels differ; ";
  }
  if (wb::glyphen::Breite(hoehe, text) != fm.horizontalAdvance(q))
    fehler += "width " + std::to_string(wb::glyphen::Breite(hoehe, text)) + " against " +
              std::to_string(fm.horizontalAdvance(q));
  return fehler;
}

TEST(GlyphenGegenQt, EveryLabelOfEverySettingIsWhatQPainterDraws) {
  FACE_NOETIG();
  std::set<std::pair<std::string, int>> texte;
  for (const wb_test::Beschriftung& b : wb_test::Alle_beschriftungen()) texte.insert({b.text, b.hoehe});
  ASSERT_GT(texte.size(), 100u);
  for (const auto& [text, hoehe] : texte)
    EXPECT_EQ(vergleichen(text, hoehe), "") << '"' << text << "\" h" << hoehe;
}

// Beyond the labels: kerned pairs, every Latin-1 letter, all three sizes.
TEST(GlyphenGegenQt, KernedPairsAndLatin1AreWhatQPainterDraws) {
  FACE_NOETIG();
  const char* texte[] = {
      "AVATAR To Ty LT PY Wg 1000 f 8",
      "A A L P T Y 'A' \"T\"",
      "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
      "\xC2\xA1\xC2\xA2\xC2\xA3\xC2\xA4\xC2\xA5\xC2\xA6\xC2\xA7\xC2\xA8\xC2\xA9\xC2\xAA\xC2\xAB\xC2\xAC\xC2"
      "\xAE"
      "\xC2\xAF\xC2\xB0\xC2\xB1\xC2\xB2\xC2\xB3\xC2\xB4\xC2\xB5\xC2\xB6\xC2\xB7\xC2\xB8\xC2\xB9\xC2\xBA\xC2"
      "\xBB"
      "\xC2\xBC\xC2\xBD\xC2\xBE\xC2\xBF",
      "\xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\x84\xC3\x85\xC3\x86\xC3\x87\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B\xC3"
      "\x8C"
      "\xC3\x8D\xC3\x8E\xC3\x8F\xC3\x90\xC3\x91\xC3\x92\xC3\x93\xC3\x94\xC3\x95\xC3\x96\xC3\x97\xC3\x98\xC3"
      "\x99"
      "\xC3\x9A\xC3\x9B\xC3\x9C\xC3\x9D\xC3\x9E\xC3\x9F",
      "\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA4\xC3\xA5\xC3\xA6\xC3\xA7\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB\xC3"
      "\xAC"
      "\xC3\xAD\xC3\xAE\xC3\xAF\xC3\xB0\xC3\xB1\xC3\xB2\xC3\xB3\xC3\xB4\xC3\xB5\xC3\xB6\xC3\xB7\xC3\xB8\xC3"
      "\xB9"
      "\xC3\xBA\xC3\xBB\xC3\xBC\xC3\xBD\xC3\xBE\xC3\xBF",
  };
  for (const int h : wb::TABELLEN_HOEHEN)
    for (const char* t : texte) EXPECT_EQ(vergleichen(t, h), "") << '"' << t << "\" h" << h;
}

// The committed table is what the generator makes from the installed face, so
// a change of face, hinting or Qt shows here.
TEST(GlyphenGegenQt, CommittedTableEqualsTheGeneratorsOutput) {
  FACE_NOETIG();
  std::ifstream ein(WB_QUELLEN "/canvas/glyphtabelle.cpp", std::ios::binary);
  ASSERT_TRUE(ein) << "canvas/glyphtabelle.cpp not found";
  std::stringstream s;
  s << ein.rdbuf();
  EXPECT_TRUE(s.str() == wb::Glyphtabelle_erzeugen())
      << "canvas/glyphtabelle.cpp differs from what the face gives now; regenerate it with "
         "cmake --build build --target glyphtabelle_schreiben and look at the labels";
}

}  // namespace
