// wellenbild-export, run as a user runs it: its PNG and BMP are the window's
// canvas for the same settings, its SVG is well-formed and renders to the
// same picture, and bad arguments write nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alle_einstellungen.h"
#include "app/bildflaeche.h"
#include "app/rasterbild.h"
#include "app/tform1.h"
#include "canvas/glyphen.h"
#include "canvas/raster_canvas.h"
#include "export/exportwahl.h"
#include "fenster_umgebung.h"
#include "plot/bild.h"
#include "plot/bilddatei.h"
#include "plot/farbschema.h"
#include "plot/optionen.h"
#include "qt_umgebung.h"
#include "recording_canvas.h"
#include "signal/katalog.h"
#include "svg_render.h"
#include "wahl.h"

namespace wb {
namespace {

using wb_test::Wahl;

[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QApplication>);

using wb_test::Antworter;

struct Lauf {
  int rc = -1;
  QString aus, fehler;
};

// The tool as a user starts it, with no display at all and a platform it
// cannot open: it must not need one. `dateigroesse` > 0 limits the size of
// the files it may write, in bytes, as `ulimit -f` does.
Lauf exportieren(const QStringList& argumente, const QString& arbeitsverzeichnis = {},
                 rlim_t dateigroesse = 0) {
  QProcess p;
  if (dateigroesse > 0)
    p.setChildProcessModifier([dateigroesse] {
      const rlimit r{dateigroesse, dateigroesse};
      setrlimit(RLIMIT_FSIZE, &r);
    });
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  p.setProcessEnvironment(env);
  if (!arbeitsverzeichnis.isEmpty()) p.setWorkingDirectory(arbeitsverzeichnis);
  p.start(QStringLiteral(WB_EXPORT), argumente);
  Lauf r;
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.rc = p.exitCode();
  r.aus = QString::fromUtf8(p.readAllStandardOutput());
  r.fehler = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// The window, driven through its controls to the settings.
std::unique_ptr<TForm1> fenster(const Einstellungen& w) {
  auto f = std::make_unique<TForm1>(std::make_shared<Antworter>());
  f->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  wb_test::einstellen(*f, w);
  return f;
}

// First differing pixel, or empty if the images are equal.
std::string unterschied(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " vs " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu))
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
  return {};
}

struct Fall {
  const char* name;
  QStringList argumente;  // without -o
  Einstellungen wahl;
};

std::vector<Fall> faelle() {
  return {
      {"defaults", {}, Einstellungen{}},
      {"signal6_db_rows3",
       {"--signal", "6", "--fs", "500", "--n", "32", "--rows", "3", "--scale", "db"},
       Wahl(6, 500, 32, 3, false, false, true)},
      {"signal17_50kHz_fest_black",
       {"--signal", "17", "--fs", "50", "--n", "8", "--rows", "3", "--axis", "fest", "--scheme", "black"},
       Wahl(17, 50, 8, 3, true, true, false)},
      {"signal11_400kHz_db_fest",
       {"--signal=11", "--fs=400", "--n=64", "--rows=2", "--scale=dB", "--axis=fest"},
       Wahl(11, 400, 64, 2, false, true, true)},
      {"signal9_250kHz_black",
       {"--scheme", "black", "--signal", "9", "--fs", "250", "--n", "16", "--rows", "1", "--axis",
        "variabel"},
       Wahl(9, 250, 16, 1, true, false, false)},
      {"signal14_100kHz_db_fest_black",
       {"--signal", "14", "--fs", "100", "--n", "128", "--rows", "3", "--scale", "db", "--axis", "fest",
        "--scheme", "black"},
       Wahl(14, 100, 128, 3, false, true, false)},
      {"signal10_200kHz_rows0",
       {"--signal", "10", "--fs", "200", "--n", "32", "--scale", "linear"},
       Wahl(10, 200, 32, 0, true, false, true)},
  };
}

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Export : public ::testing::TestWithParam<Fall> {
 protected:
  QTemporaryDir dir_;
  QString datei(const char* endung) const {
    return dir_.filePath(QString::fromLatin1(GetParam().name) + endung);
  }
};

TEST_P(Export, PngIsTheWindowsCanvasPixelForPixel) {
  const Fall& c = GetParam();
  const QString png = datei(".png");
  const Lauf r = exportieren(QStringList(c.argumente) << QStringLiteral("-o") << png);
  ASSERT_EQ(r.rc, 0) << r.fehler.toStdString();
  EXPECT_TRUE(r.aus.isEmpty()) << r.aus.toStdString();
  EXPECT_TRUE(r.fehler.isEmpty()) << r.fehler.toStdString();  // quiet on success
  const QImage bild(png);
  ASSERT_FALSE(bild.isNull());
  const auto f = fenster(c.wahl);
  EXPECT_TRUE(c.wahl == f->einstellungen()) << c.name;
  const std::string u =
      unterschied(bild.convertToFormat(QImage::Format_RGB32), Rasterbild(f->Bild->canvas()));
  EXPECT_TRUE(u.empty()) << c.name << ": " << u;
  EXPECT_EQ(bild.size(), QSize(CLIENT_BREITE, CLIENT_HOEHE));
}

INSTANTIATE_TEST_SUITE_P(Einstellungen, Export, ::testing::ValuesIn(faelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(ExportBmp, IsTheSamePictureAsThePng) {
  QTemporaryDir dir;
  const QStringList a = {"--signal", "12", "--fs", "1000", "--n", "16", "--rows", "3", "--scheme", "black"};
  const QString bmp = dir.filePath("b.BMP"), png = dir.filePath("b.png");
  ASSERT_EQ(exportieren(QStringList(a) << "-o" << bmp).rc, 0);
  ASSERT_EQ(exportieren(QStringList(a) << "-o" << png).rc, 0);
  QFile f(bmp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(2), QByteArray("BM"));
  const QImage b(bmp, "BMP");
  ASSERT_FALSE(b.isNull());
  const std::string u = unterschied(b.convertToFormat(QImage::Format_RGB32), QImage(png));
  EXPECT_TRUE(u.empty()) << u;
}

// ---------------------------------------------------------------------------
// SVG against the PNG.

// A text cell as the redraw writes it: top-left corner, advance, height.
struct Zelle {
  int x, y, b, h;
  std::string text;
};

std::vector<Zelle> textzellen(const Einstellungen& w) {
  RecordingCanvas rec;
  const auto a = std::make_unique<Arbeitsdaten>();
  Bild_zeichnen(rec, w, *a);
  std::vector<Zelle> r;
  for (const Call* t : rec.find(Call::Kind::TextOut))
    r.push_back({t->x1, t->y1, glyphen::Breite(t->font.height, t->text), t->font.height, t->text});
  return r;
}

struct Vergleich {
  int abweichend = 0;  // no pixel of that colour within one pixel in the other picture
  int ungleich = 0;    // colour differs at that very pixel
  int verglichen = 0;
  std::string beispiele;
};

// The renderer blends where a sloped edge crosses a pixel; the raster never
// does. Each rendered pixel is read as the scheme colour it is close to (at
// least three quarters of the way), or as a blend, which may stand for any
// colour. A pixel counts as off when its colour in one picture is nowhere
// within one pixel of it in the other: a missing, extra, misplaced or
// miscoloured line, mark or frame shows up; blended edges do not.
constexpr std::uint32_t GEMISCHT = 0xFF000000u;

Vergleich vergleichen(const QImage& raster, const QImage& svg, const Einstellungen& w) {
  const Farbschema f = Schema(w);
  const std::array<std::uint32_t, 3> palette = {f.fenster.rgb(), f.Text.rgb(), f.Kurve.rgb()};
  const auto abstand = [](QRgb p, std::uint32_t c) {
    const double dr = qRed(p) - int(c >> 16), dg = qGreen(p) - int((c >> 8) & 255),
                 db = qBlue(p) - int(c & 255);
    return std::sqrt(dr * dr + dg * dg + db * db);
  };
  const int B = raster.width(), H = raster.height();
  std::vector<std::uint32_t> s(static_cast<std::size_t>(B) * H), r(s.size());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) {
      const QRgb p = svg.pixel(x, y);
      std::uint32_t farbe = GEMISCHT;
      for (std::uint32_t c : palette) {
        double naechste = 1e9;  // to the nearest other palette colour
        for (std::uint32_t d : palette)
          if (d != c)
            naechste = std::min(naechste, abstand(qRgb(int(d >> 16), int((d >> 8) & 255), int(d & 255)), c));
        if (abstand(p, c) <= naechste / 4) farbe = c;
      }
      s[static_cast<std::size_t>(y) * B + x] = farbe;
      r[static_cast<std::size_t>(y) * B + x] = raster.pixel(x, y) & 0xFFFFFFu;
    }
  // Where the picture has text, with room for a text engine that sets the
  // same face a little wider: glyph shapes and hinting differ from one
  // engine to the next, so text pixels are no measure of the geometry.
  std::vector<char> maske(s.size(), 0);
  for (const Zelle& z : textzellen(w))
    for (int y = std::max(z.y - 2, 0); y < std::min(z.y + z.h + 2, H); ++y)
      for (int x = std::max(z.x - 2, 0); x < std::min(z.x + z.b + z.b / 20 + 4, B); ++x)
        maske[static_cast<std::size_t>(y) * B + x] = 1;

  const auto in_naehe = [&](const std::vector<std::uint32_t>& bild, int x, int y, std::uint32_t c) {
    for (int v = std::max(y - 1, 0); v <= std::min(y + 1, H - 1); ++v)
      for (int u = std::max(x - 1, 0); u <= std::min(x + 1, B - 1); ++u) {
        const std::uint32_t b = bild[static_cast<std::size_t>(v) * B + u];
        if (b == c || b == GEMISCHT) return true;
      }
    return false;
  };
  Vergleich e;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * B + x;
      if (maske[i]) continue;
      ++e.verglichen;
      e.ungleich += s[i] != r[i];
      // Rendered colour not in the raster nearby: something extra or moved.
      const bool zuviel = s[i] != GEMISCHT && !in_naehe(r, x, y, s[i]);
      // Raster colour not rendered nearby: something missing, unless a line
      // that the raster has right beside it covers it (a sloped or cornered
      // 2-pixel line is up to a pixel fuller as a vector stroke).
      const bool verdeckt = s[i] != GEMISCHT && s[i] != palette[0] && !zuviel;
      const bool fehlt = !in_naehe(s, x, y, r[i]) && !verdeckt;
      if (zuviel || fehlt) {
        if (++e.abweichend <= 10) e.beispiele += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  return e;
}

// The picture without its texts, to find each text's ink by difference.
class OhneText : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  void TextOut(int, int, std::string_view) override {}
};

struct Tinte {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;  // inclusive; empty if x2 < x1
};

// Bounding box of the pixels that the text changed, within its cell and a
// margin. A rendered pixel counts when it moved at least half way.
Tinte tinte(const QImage& mit, const QImage& ohne, const Zelle& z) {
  Tinte t;
  for (int y = std::max(z.y - 4, 0); y < std::min(z.y + z.h + 4, mit.height()); ++y)
    for (int x = std::max(z.x - 4, 0); x < std::min(z.x + z.b + z.b / 10 + 6, mit.width()); ++x) {
      const QRgb a = mit.pixel(x, y), b = ohne.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 192)
        continue;
      t.x1 = std::min(t.x1, x), t.y1 = std::min(t.y1, y), t.x2 = std::max(t.x2, x), t.y2 = std::max(t.y2, y);
    }
  return t;
}

TEST_P(Export, SvgIsWellFormedAndRendersToThePng) {
  const Fall& c = GetParam();
  const QString svg = datei(".svg"), png = datei(".png");
  const Lauf r = exportieren(QStringList(c.argumente) << "-o" << svg);
  ASSERT_EQ(r.rc, 0) << r.fehler.toStdString();
  ASSERT_EQ(exportieren(QStringList(c.argumente) << "-o" << png).rc, 0);
  const QString xml = test::xml_fehler(svg);
  EXPECT_TRUE(xml.isEmpty()) << xml.toStdString();
  QString fehler;
  const QImage gerendert = test::rsvg(svg, &fehler);
  ASSERT_FALSE(gerendert.isNull()) << fehler.toStdString();
  const QImage raster = QImage(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(gerendert.size(), raster.size());

  // Geometry, away from text. Tolerance: no pixel off by more than one
  // pixel's distance (as defined at vergleichen). Pixel-aligned parts
  // (frames, axes, grids, stems, marks, dash patterns) render exactly; sloped
  // curves get blended edges and, as vector strokes of width 2, are up to a
  // pixel fuller at slopes and corners. The count of pixels whose colour
  // differs at all is bounded as well: under 2 % of the compared area.
  const Vergleich v = vergleichen(raster, gerendert, c.wahl);
  EXPECT_EQ(v.abweichend, 0) << c.name << ":" << v.beispiele;
  EXPECT_LT(v.ungleich, v.verglichen / 50) << c.name;
  RecordProperty("pixels_compared", v.verglichen);
  RecordProperty("pixels_differing_in_colour", v.ungleich);

  // Text: each label's ink lies where the window's does. Tolerance: top,
  // bottom and left edge within a pixel; the right edge within two pixels
  // plus 2 % of the label's width, as the two text engines space glyphs a
  // little differently along a line.
  std::string svg_ohne;
  {
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray& zeile : f.readAll().split('\n'))
      if (!zeile.startsWith("<g fill")) svg_ohne += zeile.toStdString() + "\n";
  }
  const QImage gerendert_ohne = test::rsvg_aus_text(svg_ohne, &fehler);
  ASSERT_FALSE(gerendert_ohne.isNull()) << fehler.toStdString();
  OhneText ohne(CLIENT_BREITE, CLIENT_HOEHE);
  {
    const auto a = std::make_unique<Arbeitsdaten>();
    Bild_zeichnen(ohne, c.wahl, *a);
  }
  for (const Zelle& z : textzellen(c.wahl)) {
    const Tinte soll = tinte(raster, Rasterbild(std::as_const(ohne)), z),
                ist = tinte(gerendert, gerendert_ohne, z);
    if (soll.x2 < soll.x1) continue;  // hidden, or all blanks
    ASSERT_GE(ist.x2, ist.x1) << z.text << ": no ink in the SVG";
    const std::string wo = z.text + ": window " + std::to_string(soll.x1) + "," + std::to_string(soll.y1) +
                           ".." + std::to_string(soll.x2) + "," + std::to_string(soll.y2) + ", SVG " +
                           std::to_string(ist.x1) + "," + std::to_string(ist.y1) + ".." +
                           std::to_string(ist.x2) + "," + std::to_string(ist.y2);
    EXPECT_LE(std::abs(ist.y1 - soll.y1), 1) << wo;
    EXPECT_LE(std::abs(ist.y2 - soll.y2), 1) << wo;
    EXPECT_LE(std::abs(ist.x1 - soll.x1), 1) << wo;
    EXPECT_LE(std::abs(ist.x2 - soll.x2), 2 + (soll.x2 - soll.x1) / 50) << wo;
  }
}

TEST(ExportSvg, LooksTheSameOnAMachineWithoutTheLabelFace) {
  // The labels are outlines in the document: rendered where fontconfig has
  // no Liberation Sans Narrow, the picture is the same, pixel for pixel.
  QTemporaryDir dir;
  const QString svg = dir.filePath("bild.svg");
  ASSERT_EQ(exportieren({"--signal", "6", "--fs", "500", "--rows", "3", "--scale", "db", "-o", svg}).rc, 0);
  const QProcessEnvironment ohne = test::ohne_schmale_schrift(dir);
  const test::Werkzeuglauf fc =
      test::werkzeug(QStringLiteral("fc-match"), {QStringLiteral("Liberation Sans Narrow")}, ohne);
  if (fc.rc != 0) GTEST_SKIP() << "no fc-match: " << fc.ausgabe.toStdString();
  ASSERT_FALSE(fc.ausgabe.contains(QStringLiteral("Liberation Sans Narrow")))
      << "the face is still found: " << fc.ausgabe.toStdString();
  QString fehler;
  const QImage mit = test::rsvg(svg, &fehler);
  ASSERT_FALSE(mit.isNull()) << fehler.toStdString();
  const QImage ohne_bild = test::rsvg(svg, &fehler, ohne);
  ASSERT_FALSE(ohne_bild.isNull()) << fehler.toStdString();
  EXPECT_EQ(unterschied(mit, ohne_bild), "");
}

TEST(ExportSvg, TheDensestPictureStaysSmall) {
  // 50 kHz on the fixed axis: about 46,000 curve segments and 5,800 stems
  // with their marks.
  QTemporaryDir dir;
  const QString svg = dir.filePath("dicht.svg");
  ASSERT_EQ(exportieren({"--fs", "50", "--n", "128", "--rows", "3", "--axis", "fest", "-o", svg}).rc, 0);
  EXPECT_LT(QFileInfo(svg).size(), 1000 * 1000);
  EXPECT_TRUE(test::xml_fehler(svg).isEmpty());
}

// A DFT of 4096 points on the fixed axis at 50 kHz: 184,321 lines in row 3,
// some 400 to a pixel column, drawn as one line a column; the SVG stays as
// small as the densest picture without the extensions.
TEST(ExportSvg, TheDensestRowOfLinesStaysSmall) {
  QTemporaryDir dir;
  const QString svg = dir.filePath("dicht.svg");
  ASSERT_EQ(exportieren({"--signal", "18", "--fs", "50", "--n", "128", "--rows", "3", "--axis", "fest",
                         "--dft", "4096", "--window", "blackman", "--scale", "db", "-o", svg})
                .rc,
            0);
  EXPECT_LT(QFileInfo(svg).size(), 1000 * 1000);
  EXPECT_TRUE(test::xml_fehler(svg).isEmpty());
  RecordingCanvas c;
  Einstellungen s;
  ASSERT_TRUE(Fragment_lesen("signal=18&fs=50&rows=3&axis=fest&dft=4096&scale=db", s).empty());
  const auto a = std::make_unique<Arbeitsdaten>();
  Bild_zeichnen(c, s, *a);
  const auto in_zeile3 = [](const Call& k) { return k.x1 >= 555 && k.y1 > 507 && k.y1 < 677; };
  EXPECT_LE(std::count_if(c.calls.begin(), c.calls.end(),
                          [&](const Call& k) { return k.kind == Call::Kind::LineTo && in_zeile3(k); }),
            2 * 226 + 40);  // a line a column and side, and the panel's axes and grid
}

// The numbers behind the picture: the file is the data of the redraw, whole,
// with its header; an existing file is replaced as a picture is.
TEST(ExportCsv, TheFileIsTheDataOfThePicture) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("daten.CSV");
  {
    QFile alt(csv);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt\n");
  }
  const Lauf r = exportieren({"--signal", "18", "--n", "64", "--ton", "164.0625", "--window", "hann", "--dft",
                              "512", "--rows", "3", "--scale", "db", "-o", csv});
  ASSERT_EQ(r.rc, 0) << r.fehler.toStdString();
  Einstellungen s;
  ASSERT_TRUE(Fragment_lesen("signal=18&n=64&ton=164.0625&window=hann&dft=512&rows=3&scale=db", s).empty());
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray inhalt = f.readAll();
  EXPECT_TRUE(inhalt.startsWith("row,quantity,x,value\n"));
  EXPECT_EQ(inhalt.toStdString(), Daten_als_Csv(s));
}

// Every command "Befehl kopieren" writes with the extensions reads back as
// the same settings.
TEST(ExportAufruf, TheCommandOfEverySettingOfTheExtensionsReadsBackTheSame) {
  long gelesen = 0;
  wb_test::Alle_einstellungen(
      {{"fs", "50"}, {"rows", "3"}, {"scale", "db"}, {"axis", "fest"}, {"scheme", "black"}},
      [&](const Einstellungen& s) {
        const std::string befehl = Befehl(s);
        std::vector<std::string> teile;
        for (std::size_t a = befehl.find(' ') + 1, e; a < befehl.size(); a = e + 1) {
          e = std::min(befehl.find(' ', a), befehl.size());
          teile.push_back(befehl.substr(a, e - a));
        }
        const Aufruf a = Aufruf_lesen(std::vector<std::string_view>(teile.begin(), teile.end()));
        ASSERT_EQ(a.art, Aufruf::Art::Auftrag) << befehl << ": " << a.meldung;
        EXPECT_EQ(a.auftrag.bild, s) << befehl;
        ++gelesen;
      },
      {"window", "dft", "ton"});
  EXPECT_EQ(gelesen, static_cast<long>(SIGNALE_ANZAHL) * 5 * 4 * 11 * 2);
}

// ---------------------------------------------------------------------------
// The command line.

TEST(ExportAufruf, ReadsEveryOptionInBothSpellingsAndDefaultsToTheWindowsStart) {
  Einstellungen mit_erweiterungen;
  mit_erweiterungen.fenster = Fensterform::Hann;
  mit_erweiterungen.M = 512;
  mit_erweiterungen.f0_zehntel_Hz = 1640625;
  struct F {
    std::vector<std::string_view> a;
    Einstellungen w;
    Dateiformat format;
  };
  const F faelle[] = {
      {{"-o", "a.png"}, Einstellungen{}, Dateiformat::PNG},
      {{"--signal", "17", "--fs", "50", "--n", "8", "--rows", "3", "--scale", "db", "--axis", "fest",
        "--scheme", "black", "--output", "b.SVG"},
       Wahl(17, 50, 8, 3, false, true, false),
       Dateiformat::SVG},
      {{"--fs=400", "--fs=250", "--scale=LINEAR", "--rows=0", "-o", "x/c.bmp"},
       Wahl(1, 250, 128, 0, true, false, true),
       Dateiformat::BMP},
      {{"-o", "d.PNG"}, Einstellungen{}, Dateiformat::PNG},
      {{"--window=Hann", "--dft", "512", "--ton", "164.0625", "-o", "f.csv"},
       mit_erweiterungen,
       Dateiformat::CSV},
      {{"--output", "e.pNg"}, Einstellungen{}, Dateiformat::PNG},
  };
  for (const F& f : faelle) {
    const Aufruf a = Aufruf_lesen(f.a);
    ASSERT_EQ(a.art, Aufruf::Art::Auftrag) << a.meldung;
    EXPECT_EQ(a.auftrag.bild, f.w) << Fragment(a.auftrag.bild);
    EXPECT_EQ(a.auftrag.format, f.format);
    EXPECT_EQ(a.auftrag.datei, std::string(f.a.back()));
  }
}

TEST(ExportZoom, ThePngAtKTimesTheSizeIsThePainterAtThatScale) {
  // --zoom 1 is the window's picture; 2 and 2.5 the painter for every scale
  // at that scale (the page at device ratio 2 shows the same pixels).
  const Einstellungen w = Wahl(6, 500, 32, 3, false, true, false);
  const QStringList argumente{"--signal", "6",       "--fs", "500",    "--n",  "32",       "--rows",
                              "3",        "--scale", "db",   "--axis", "fest", "--scheme", "black"};
  QTemporaryDir dir;
  const QString eins = dir.filePath("eins.png"), ohne = dir.filePath("ohne.png");
  ASSERT_EQ(exportieren(QStringList(argumente) << "--zoom"
                                               << "1"
                                               << "-o" << eins)
                .rc,
            0);
  ASSERT_EQ(exportieren(QStringList(argumente) << "-o" << ohne).rc, 0);
  QFile a(eins), b(ohne);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll()) << "--zoom 1 is the file without it";
  for (const double k : {2.0, 2.5}) {
    const QString png = dir.filePath(QStringLiteral("zoom.png"));
    ASSERT_EQ(exportieren(QStringList(argumente) << "--zoom" << QString::number(k) << "-o" << png).rc, 0);
    const QImage bild = QImage(png).convertToFormat(QImage::Format_RGB32);
    const auto soll = Bild_skaliert(w, k);
    ASSERT_EQ(bild.size(), QSize(soll->width(), soll->height())) << k;
    EXPECT_EQ(bild.width(), static_cast<int>(std::lround(1017 * k)));
    const QImage s(reinterpret_cast<const uchar*>(soll->pixels()), soll->width(), soll->height(),
                   soll->width() * 4, QImage::Format_RGB32);
    EXPECT_EQ(unterschied(bild, s), "") << "zoom " << k;
  }
}

TEST(ExportAufruf, HelpNamesEveryOptionAndItsValues) {
  const Lauf r = exportieren({"--help"});
  EXPECT_EQ(r.rc, 0);
  const std::string signale = "1 to " + std::to_string(SIGNALE_ANZAHL);  // as many as the catalogue has
  for (const char* s : {"--signal", signale.c_str(),
                        "--fs",     "1000, 500, 400, 250, 200, 100, 50",
                        "--n",      "128, 64, 32, 16, 8",
                        "--rows",   "0, 1, 2, 3",
                        "--scale",  "linear or db",
                        "--axis",   "variabel or fest",
                        "--scheme", "white",
                        "black",    "--zoom",
                        "0.5 to 8", "-o",
                        ".png",     ".bmp",
                        ".svg"})
    EXPECT_TRUE(r.aus.contains(QString::fromUtf8(s))) << s;
  // Every signal with its number, as the window's list u(t)= shows it, in its order.
  TForm1 f(std::make_shared<Antworter>());
  ASSERT_EQ(f.CBu->count(), SIGNALE_ANZAHL);
  qsizetype ab = 0;
  for (int i = 0; i < f.CBu->count(); ++i) {
    const QString zeile = QStringLiteral("  ") + f.CBu->itemText(i).trimmed() + QLatin1Char('\n');
    const qsizetype wo = r.aus.indexOf(zeile, ab);
    EXPECT_GT(wo, ab) << zeile.toStdString();
    ab = std::max(ab, wo);
  }
}

class Verzeichnis {
 public:
  Verzeichnis() {
    schreiben("alt.png", "alt");
    schreiben("ziel.txt", "ziel");
    QFile::link(QStringLiteral("ziel.txt"), pfad("link.png"));
    QDir(dir_.path()).mkdir(QStringLiteral("ordner.png"));
  }
  QString pfad(const char* n) const { return dir_.filePath(QString::fromUtf8(n)); }
  QString inhalt(const char* n) const {
    QFile f(pfad(n));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
  }
  QStringList eintraege() const {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  QString path() const { return dir_.path(); }

 private:
  void schreiben(const char* n, const char* text) {
    QFile f(pfad(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QTemporaryDir dir_;
};

TEST(ExportAufruf, BadArgumentsGiveOneLineNamingTheAllowedValuesExit2AndWriteNothing) {
  struct F {
    QStringList a;
    const char* erwartet;
    rlim_t dateigroesse = 0;  // as `ulimit -f 4`: 4 KiB, less than any picture
  };
  const std::string signale = "1 to " + std::to_string(SIGNALE_ANZAHL),
                    eins_zu_viel = std::to_string(SIGNALE_ANZAHL + 1);
  const std::string steuerzeichen = "--signal 6?7: the signal is one of " + signale;
  const std::string leer = "--signal '': the signal is one of " + signale;
  const F faelle[] = {
      {{"--signal", QString::fromStdString(eins_zu_viel), "-o", "x.png"}, signale.c_str()},
      {{"--signal", "six", "-o", "x.png"}, signale.c_str()},
      {{"--fs", "300", "-o", "x.png"}, "1000, 500, 400, 250, 200, 100 or 50"},
      {{"--fs=1000.0", "-o", "x.png"}, "1000, 500, 400, 250, 200, 100 or 50"},
      {{"-o", "x.png", "--fs"}, "1000, 500, 400, 250, 200, 100 or 50"},
      {{"--n", "12", "-o", "x.png"}, "128, 64, 32, 16 or 8"},
      {{"--rows", "4", "-o", "x.png"}, "0, 1, 2 or 3"},
      {{"--scale", "log", "-o", "x.png"}, "linear or db"},
      {{"--axis", "fix", "-o", "x.png"}, "variabel or fest"},
      {{"--scheme", "grey", "-o", "x.png"}, "white or black"},
      {{"--signal", "6\n7", "-o", "x.png"}, signale.c_str()},
      {{"--signal",
        "6\x7f"
        "7",
        "-o", "x.png"},
       steuerzeichen.c_str()},
      {{"--colour", "red", "-o", "x.png"},
       "--signal, --fs, --n, --rows, --scale, --axis, --scheme, --window, --dft, --ton, --zoom, -o"},
      {{"x.png"},
       "--signal, --fs, --n, --rows, --scale, --axis, --scheme, --window, --dft, --ton, --zoom, -o"},
      {{"--zoom", "9", "-o", "x.png"}, "the zoom is a number from 0.5 to 8"},
      {{"--zoom=0.25", "-o", "x.png"}, "the zoom is a number from 0.5 to 8"},
      {{"--zoom", "1e1", "-o", "x.png"}, "the zoom is a number from 0.5 to 8"},
      {{"--zoom", "-2", "-o", "x.png"}, "the zoom is a number from 0.5 to 8"},
      {{"-o", "x.png", "--zoom"}, "the zoom is a number from 0.5 to 8"},
      // An empty or blank value shows in quotes.
      {{"--signal=", "-o", "x.png"}, leer.c_str()},
      {{"--fs", " ", "-o", "x.png"}, "--fs ' ': "},
      {{"--zoom", "", "-o", "x.png"}, "--zoom '': the zoom is a number"},
      {{"--help=1"}, "--help takes no value: 1; write --help alone"},
      {{"--help="}, "--help takes no value: ''"},
      {{"--signal", "6"}, ".png, .bmp, .svg or .csv"},
      {{"-o", "x.jpg"}, ".png, .bmp, .svg or .csv"},
      {{"-o", ""}, ".png, .bmp, .svg or .csv"},
      // The extensions: a fifth decimal is refused, not rounded.
      {{"--ton", "164.06251", "-o", "x.png"},
       "--ton 164.06251: f0/kHz is a number from 0.1 to 500 with at most 4 decimals"},
      {{"--ton", "0.05", "-o", "x.csv"}, "from 0.1 to 500"},
      {{"--dft", "100", "-o", "x.png"}, "n, 8, 16, 32, 64, 128, 256, 512, 1024, 2048 or 4096"},
      {{"--window", "kaiser", "-o", "x.png"}, "rechteck, hann, hamming or blackman"},
      {{"-o", "fehlt/x.csv"}, "No such file or directory"},
      {{"-o", "gross.csv"}, "File too large", 4096},
      {{"--fs", "300", "-o", "alt.png"}, "1000, 500"},
      {{"-o", "fehlt/x.png"}, "No such file or directory"},
      {{"-o", "alt.png/x.png"}, "Not a directory"},
      {{"-o", "link.png"}, "symbolic link"},
      {{"-o", "ordner.png"}, "not a regular file"},
      {{"--rows", "3", "-o", "gross.png"}, "File too large", 4096},
      {{"--rows", "3", "-o", "alt.png"}, "File too large", 4096},
      {{"-o", "gross.svg"}, "File too large", 4096},
  };
  Verzeichnis v;
  const QStringList vorher = v.eintraege();
  for (const F& f : faelle) {
    const Lauf r = exportieren(f.a, v.path(), f.dateigroesse);
    const std::string wie = f.a.join(' ').toStdString() +
                            (f.dateigroesse ? " (ulimit " + std::to_string(f.dateigroesse) + " bytes)" : "");
    EXPECT_EQ(r.rc, 2) << wie;
    EXPECT_TRUE(r.fehler.startsWith("wellenbild-export: ")) << wie << ": " << r.fehler.toStdString();
    EXPECT_EQ(r.fehler.count('\n'), 1) << wie << ": " << r.fehler.toStdString();
    EXPECT_TRUE(r.fehler.endsWith('\n')) << wie;
    EXPECT_TRUE(r.fehler.contains(QString::fromUtf8(f.erwartet))) << wie << ": " << r.fehler.toStdString();
    EXPECT_TRUE(r.aus.isEmpty()) << wie;
    EXPECT_FALSE(r.fehler.contains(QChar::ReplacementCharacter)) << wie << ": not UTF-8";
    EXPECT_EQ(v.eintraege(), vorher) << wie;
  }
  EXPECT_EQ(v.inhalt("alt.png"), QStringLiteral("alt"));
  EXPECT_EQ(v.inhalt("ziel.txt"), QStringLiteral("ziel"));
  EXPECT_TRUE(QFileInfo(v.pfad("link.png")).isSymLink());
}

TEST(ExportAufruf, AnExistingFileIsReplacedWholeKeepsItsModeAndNothingElseIsLeft) {
  // The modes a user gives a file on purpose, whatever the umask would give
  // a new one.
  for (const mode_t modus : {0600, 0640, 0644, 0664, 0755, 0400}) {
    Verzeichnis v;
    const QByteArray alt = QFile::encodeName(v.pfad("alt.png"));
    ASSERT_EQ(chmod(alt.constData(), modus), 0);
    const QStringList vorher = v.eintraege();
    const Lauf r = exportieren({"--rows", "1", "-o", "alt.png"}, v.path());
    if (modus == 0400 && geteuid() != 0) {
      EXPECT_EQ(r.rc, 2);  // not ours to write: refused, and left as it was
      EXPECT_EQ(v.inhalt("alt.png"), QStringLiteral("alt"));
    } else {
      ASSERT_EQ(r.rc, 0) << std::oct << modus << ": " << r.fehler.toStdString();
      const QImage bild(v.pfad("alt.png"), "PNG");
      EXPECT_EQ(bild.size(), QSize(CLIENT_BREITE, CLIENT_HOEHE)) << std::oct << modus;
    }
    struct stat st {};
    ASSERT_EQ(stat(alt.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, modus) << std::oct << modus;
    EXPECT_EQ(v.eintraege(), vorher) << std::oct << modus;  // no scratch file left behind
  }
  // Root replacing another user's file leaves it theirs.
  if (geteuid() == 0) {
    Verzeichnis v;
    const QByteArray alt = QFile::encodeName(v.pfad("alt.png"));
    ASSERT_EQ(chown(alt.constData(), 65534, 65534), 0);
    ASSERT_EQ(exportieren({"-o", "alt.png"}, v.path()).rc, 0);
    struct stat st {};
    ASSERT_EQ(stat(alt.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
}

// The tool needs no toolkit: no Qt library is loaded, directly or through
// another library.
TEST(ExportOhneQt, LinksNoQtLibrary) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {QStringLiteral(WB_EXPORT)});
  ASSERT_TRUE(ldd.waitForFinished(30000));
  ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
  const QString libs = QString::fromUtf8(ldd.readAllStandardOutput());
  EXPECT_TRUE(libs.contains(QStringLiteral("libpng"))) << libs.toStdString();
  EXPECT_FALSE(libs.contains(QStringLiteral("libQt"), Qt::CaseInsensitive)) << libs.toStdString();
}

TEST(ExportAufruf, MessagesShowEveryByteAsValidUtf8AndKeepTheFullValue) {
  struct F {
    std::vector<std::string_view> a;
    std::string erwartet;  // the whole message
  };
  const F faelle[] = {
      {{"--signal", "\xff"}, "--signal \\xff: the signal is one of 1 to " + std::to_string(SIGNALE_ANZAHL)},
      {{"--scale", "gr\xfcn"}, "--scale gr\\xfcn: the scale is linear or db"},
      // An overlong '/', a surrogate, beyond U+10FFFF, a sequence cut short.
      {{"--axis", "\xc0\xaf|\xed\xa0\x80|\xf4\x90\x80\x80|\xe2\x82"},
       "--axis \\xc0\\xaf|\\xed\\xa0\\x80|\\xf4\\x90\\x80\\x80|\\xe2\\x82: the frequency axis is variabel or "
       "fest"},
      // UTF-8 stays as it is; control characters, C1 ones too, become '?'.
      {{"--scheme", "wei\xc3\x9f \xe2\x82\xac \xf0\x9d\x84\x9e"},
       "--scheme wei\xc3\x9f \xe2\x82\xac \xf0\x9d\x84\x9e: the colour scheme is white or black"},
      {{"--scheme", "\x1b[31m\xc2\x9b"}, "--scheme ?[31m?: the colour scheme is white or black"},
      {{"--f\xe4rbe", "rot"},
       "unknown option '--f\\xe4rbe'; options are " + Optionsnamen("--", ", ") + ", --zoom, -o (see --help)"},
  };
  for (const F& f : faelle) {
    const Aufruf a = Aufruf_lesen(f.a);
    ASSERT_EQ(a.art, Aufruf::Art::Fehler);
    EXPECT_EQ(a.meldung, f.erwartet);
  }
  // Cut on a character's boundary.
  std::string lang;
  for (int i = 0; i < 150; ++i) lang += "\xc3\xa4";
  const std::string z = Zeigbar_utf8(lang);
  EXPECT_EQ(z.size(), 200u + 3u);
  EXPECT_TRUE(z.ends_with("\xc3\xa4..."));
}

TEST(ExportAufruf, ALongValidNumberIsTakenAsItsValue) {
  for (const std::string_view k : {"2.000000000000000", "002", "2.5000000000000000000000000000000000"}) {
    const Aufruf a = Aufruf_lesen({"--zoom", k, "-o", "x.png"});
    ASSERT_EQ(a.art, Aufruf::Art::Auftrag) << k << ": " << a.meldung;
    EXPECT_EQ(a.auftrag.zoom, k.starts_with("2.5") ? 2.5 : 2.0) << k;
  }
}

TEST(ExportAufruf, AHelpThatCannotBeWrittenIsAFailure) {
  QProcess p;
  p.setStandardOutputFile(QStringLiteral("/dev/full"));
  p.start(QStringLiteral(WB_EXPORT), {QStringLiteral("--help")});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1);
  const QString fehler = QString::fromUtf8(p.readAllStandardError());
  EXPECT_TRUE(fehler.startsWith(QStringLiteral("wellenbild-export: cannot write the help: ")))
      << fehler.toStdString();
  EXPECT_EQ(fehler.count('\n'), 1);
}

// Out of memory: one line, a failure exit, and nothing left; not an abort.
TEST(ExportSpeicher, NotEnoughMemoryIsOneLineAndAFailureExit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
  for (const char* name : {"gross.bmp", "gross.png"}) {
    Verzeichnis v;
    const QStringList vorher = v.eintraege();
    QProcess p;
    // 200 MB of address space: the picture at zoom 8 needs more.
    p.setChildProcessModifier([] {
      const rlimit r{200u << 20, 200u << 20};
      setrlimit(RLIMIT_AS, &r);
    });
    p.setWorkingDirectory(v.path());
    p.start(QStringLiteral(WB_EXPORT), {"--rows", "3", "--zoom", "8", "-o", name});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name << ": ended by a signal";
    EXPECT_EQ(p.exitCode(), 1) << name;
    const QString fehler = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(fehler,
              QStringLiteral(
                  "wellenbild-export: not enough memory for the picture at --zoom 8; a smaller zoom needs "
                  "less\n"))
        << name;
    EXPECT_EQ(v.eintraege(), vorher) << name;
  }
#endif
}

// Ctrl+C, kill or a closed terminal while the file is written: the tool ends
// by that signal and leaves neither the file nor its temporary.
TEST(ExportAbbruch, AnInterruptedExportLeavesNothing) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    Verzeichnis v;
    const QStringList vorher = v.eintraege();
    QProcess p;
    p.setWorkingDirectory(v.path());
    // The largest picture: its temporary file lives for a second or more.
    p.start(QStringLiteral(WB_EXPORT), {"--rows", "3", "--zoom", "8", "-o", "gross.png"});
    ASSERT_TRUE(p.waitForStarted());
    // Looks every 2 ms; waitForFinished notices the end without an event loop.
    bool gesehen = false;
    while (!gesehen) {
      for (const QString& n : v.eintraege())
        gesehen = gesehen || n.startsWith(QStringLiteral(".wellenbild-"));
      if (!gesehen && p.waitForFinished(2)) break;
    }
    ASSERT_TRUE(gesehen) << "the export ended before its temporary file was seen";
    ::kill(static_cast<pid_t>(p.processId()), signal);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << "not ended by the signal";
    EXPECT_EQ(v.eintraege(), vorher);
  }
}

}  // namespace
}  // namespace wb
