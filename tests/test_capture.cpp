// "Bild --> BMP" on the offscreen platform: the dialogs answered by the test,
// the screen replaced by a picture of the test's, every file in a fresh working
// directory. Also the display check as the window's creation runs it.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/bildflaeche.h"
#include "app/bildschirmfoto.h"
#include "app/dateitexte.h"
#include "app/foto_nummer.h"
#include "app/plattform.h"
#include "app/rasterbild.h"
#include "app/tform1.h"
#include "datei/bmp.h"
#include "fenster_umgebung.h"
#include "ohne_sonderrechte.h"

// Texts in a failure as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

namespace fs = std::filesystem;
using wb_test::Antworter;
using wb_test::cursorform;

[[maybe_unused]] auto* const umgebung = ::testing::AddGlobalTestEnvironment(new wb_test::AppUmgebung);

// The texts as the user must read them (\r is the line break).
const QString FRAGE = QString::fromUtf8(
    "Möchten Sie die aktuelle Bildschirm- Anzeige\r\r  wirklich als  BITMAP- DATEI  abspeichern ?\r\r"
    "              [ Dateigröße ca. 3-5 MB ] \r\r");
const QString KEINE_NUMMER = QString::fromUtf8(
    "     Keine freie Nummer für  BITMAP- DATEI  vorhanden.\r      Alle Nummern von 01 mit 99 sind bereits "
    "belegt.\r\r Die Bildschirm- Anzeige kann  N I C H T  gespeichert werden.\r\r    Abhilfe: Löschen Sie "
    "eine "
    "nicht mehr benötigte Datei.");
// `dir`: the working directory, named in full.
QString gespeichert(const char* name, const fs::path& dir) {
  return QString::fromUtf8("Die aktuelle Bildschirm- Anzeige wurde im Verzeichnis\r\r    ") +
         QString::fromStdString(fs::canonical(dir).string()) + QString::fromUtf8("\r\rals Datei  >>") +
         QString::fromLatin1(name) + QString::fromUtf8("<<  abgespeichert.");
}
QString nicht_sauber(const char* name) {
  return QString::fromLatin1(name) +
         QString::fromUtf8(
             ": Die Abfrage war nach 3 Sekunden noch auf dem Bildschirm zu sehen.\r\rDie Bildschirm- Anzeige "
             "wurde  N I C H T  gespeichert.");
}
// The German reason for a failed write into the working directory `dir`,
// which stands on a line of its own.
QString schreibfehler(const char* name, const char* grund, const fs::path& dir) {
  return QString::fromLatin1(name) + QStringLiteral(": ") +
         QString::fromUtf8(grund).arg(QStringLiteral("\r    \"") +
                                      QString::fromStdString(fs::absolute(dir).string()) +
                                      QStringLiteral("\"\r"));
}

// A picture whose every pixel differs from its neighbours.
QImage testbild(int w = 64, int h = 48) {
  QImage b(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel(x, y, qRgb(x * 4 % 256, y * 5 % 256, (x * 7 + y * 11) % 256));
  return b;
}

// Stands in for the screen; remembers the cursor at the moment of the grab.
struct FalscherGreifer : wb::Bildschirmgreifer {
  QImage bild = testbild();
  int tiefe = 24;
  int aufrufe = 0;
  int cursor = -2;
  std::function<void()> dabei;
  wb::Bildschirmbild greifen() override {
    ++aufrufe;
    cursor = cursorform();
    if (dabei) dabei();
    return {bild, tiefe};
  }
};

// A fresh directory as the working directory, and back again at the end.
class Arbeitsverzeichnis {
 public:
  Arbeitsverzeichnis() {
    alt_ = fs::current_path();
    std::string muster = (fs::temp_directory_path() / "wb_capture_XXXXXX").string();
    if (!::mkdtemp(muster.data())) throw std::runtime_error("mkdtemp");
    pfad_ = muster;
    fs::current_path(pfad_);
  }
  ~Arbeitsverzeichnis() {
    std::error_code f;
    fs::current_path(alt_, f);
    fs::permissions(pfad_, fs::perms::owner_all, f);
    fs::remove_all(pfad_, f);
  }
  const fs::path& pfad() const { return pfad_; }
  // Every name in the directory, hidden ones included.
  std::set<std::string> namen() const {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(pfad_)) n.insert(e.path().filename().string());
    return n;
  }
  void leeren() const {
    for (const auto& e : fs::directory_iterator(pfad_)) fs::remove_all(e.path());
  }

 private:
  fs::path alt_, pfad_;
};

void schreiben(const std::string& name, const std::string& inhalt) { std::ofstream(name) << inhalt; }
std::string lesen(const std::string& name) {
  std::ifstream d(name);
  std::stringstream s;
  s << d.rdbuf();
  return s.str();
}
std::string nummer(int k) { return wb::BMP_Dateiname(k); }

using wb_test::OhneSonderrechte;

class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg = std::make_shared<Antworter>();
    greifer = std::make_shared<FalscherGreifer>();
    f = std::make_unique<wb::TForm1>(dlg, nullptr, greifer);
    ASSERT_TRUE(wb_test::gezeigt(f.get()));
    neu();
  }
  // Forgets what earlier clicks asked and grabbed.
  void neu() {
    dlg->fragen.clear();
    dlg->antworten = {wb::Ja, wb::OK};
    greifer->aufrufe = 0;
    greifer->cursor = -2;
  }
  void klicken() { QTest::mouseClick(f->Bbmp, Qt::LeftButton); }

  // The question, the grab under the wait cursor, the file and the success
  // report, and the cursor back to normal.
  void erwarte_gespeichert(const char* name) {
    ASSERT_EQ(dlg->fragen.size(), 2u);
    EXPECT_EQ(dlg->fragen[0].art, wb::DlgArt::Bestaetigung);
    EXPECT_EQ(dlg->fragen[0].knoepfe, wb::Ja | wb::Nein);
    EXPECT_EQ(dlg->fragen[0].text, FRAGE);
    EXPECT_EQ(dlg->fragen[1].art, wb::DlgArt::Bestaetigung);
    EXPECT_EQ(dlg->fragen[1].knoepfe, wb::OK);
    EXPECT_EQ(dlg->fragen[1].text, gespeichert(name, dir.pfad()));
    EXPECT_EQ(dlg->fragen[1].cursor, -1) << "wait cursor still set at the report";
    EXPECT_EQ(greifer->aufrufe, 1);
    EXPECT_EQ(greifer->cursor, static_cast<int>(Qt::WaitCursor));
    EXPECT_EQ(cursorform(), -1);
    struct stat st {};
    ASSERT_EQ(::lstat(name, &st), 0) << name;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    const QImage b(QString::fromLatin1(name), "BMP");
    ASSERT_FALSE(b.isNull()) << name << " is no BMP";
    EXPECT_EQ(b.convertToFormat(QImage::Format_RGB32), greifer->bild);
  }
  // The question, then the error box with the system's text; no success.
  void erwarte_fehler(const QString& text) {
    ASSERT_EQ(dlg->fragen.size(), 2u);
    EXPECT_EQ(dlg->fragen[0].text, FRAGE);
    EXPECT_EQ(dlg->fragen[1].art, wb::DlgArt::Fehler);
    EXPECT_EQ(dlg->fragen[1].knoepfe, wb::OK);
    EXPECT_EQ(dlg->fragen[1].text, text);
    EXPECT_EQ(dlg->fragen[1].cursor, -1);
    EXPECT_EQ(cursorform(), -1);
  }

  Arbeitsverzeichnis dir;  // before the window: the window goes first
  std::shared_ptr<Antworter> dlg;
  std::shared_ptr<FalscherGreifer> greifer;
  std::unique_ptr<wb::TForm1> f;
};

TEST(BMP_Dateiname, TwoDigitsWithALeadingZeroBelowTen) {
  EXPECT_EQ(wb::BMP_Dateiname(1), "WELLENBILD01.BMP");
  EXPECT_EQ(wb::BMP_Dateiname(9), "WELLENBILD09.BMP");
  EXPECT_EQ(wb::BMP_Dateiname(10), "WELLENBILD10.BMP");
  EXPECT_EQ(wb::BMP_Dateiname(99), "WELLENBILD99.BMP");
}

TEST(BMP_Datei, AnotherReaderGetsThePictureBackInBothDepths) {
  // The header's fields and rows byte for byte: test_datei. Here the
  // toolkit's own reader takes the file back.
  const QImage b = testbild(37, 5);  // odd width: padded rows
  for (int bits : {24, 32}) {
    const std::vector<unsigned char> d =
        wb::datei::BMP_Datei(reinterpret_cast<const std::uint32_t*>(b.constBits()), b.width(), b.height(),
                             b.bytesPerLine() / 4, bits);
    const QImage zurueck = QImage::fromData(d.data(), static_cast<int>(d.size()), "BMP");
    ASSERT_FALSE(zurueck.isNull()) << bits;
    EXPECT_EQ(zurueck.convertToFormat(QImage::Format_RGB32), b) << bits;
  }
  // The file takes the screen's depth: 32 bits for a deeper screen, else 24.
  EXPECT_EQ(wb::BMP_Bits(24), 24);
  EXPECT_EQ(wb::BMP_Bits(16), 24);
  EXPECT_EQ(wb::BMP_Bits(32), 32);
}

// A value read off the picture is drawn over it by the widget: while the
// screen is grabbed it is not there, and afterwards it is back.
TEST_F(Capture, TheValuesReadOffThePictureAreNotOnTheScreenWhileItIsGrabbed) {
  QMouseEvent zeiger(QEvent::MouseMove, QPointF(200, 80), QPointF(f->Bild->mapToGlobal(QPoint(200, 80))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f->Bild, &zeiger);
  ASSERT_TRUE(f->Bild->ablesung_sichtbar());
  const QImage leinwand = wb::Rasterbild(f->Bild->canvas()).copy();
  bool sichtbar = true;
  QImage gezeigt;
  greifer->dabei = [&] {
    sichtbar = f->Bild->ablesung_sichtbar();
    gezeigt = QImage(f->Bild->size(), QImage::Format_RGB32);
    f->Bild->render(&gezeigt, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  };
  f->Bbitmap();  // as the button does, with the pointer still on the picture
  erwarte_gespeichert("WELLENBILD01.BMP");
  EXPECT_FALSE(sichtbar);
  EXPECT_EQ(gezeigt, leinwand);
  EXPECT_TRUE(f->Bild->ablesung_sichtbar()) << "back once the copy is stored";
}

TEST_F(Capture, TakesTheLowestFreeNumber) {
  struct Fall {
    const char* was;
    std::function<void()> vorher;
    const char* erwartet;
  };
  const auto dateien = [](std::initializer_list<int> k) {
    for (int i : k) schreiben(nummer(i), "alt");
  };
  const Fall faelle[] = {
      {"no file yet", [] {}, "WELLENBILD01.BMP"},
      {"01 and 03",
       [&] {
         dateien({1, 3});
       },
       "WELLENBILD02.BMP"},
      {"01 to 09",
       [&] {
         dateien({1, 2, 3, 4, 5, 6, 7, 8, 9});
       },
       "WELLENBILD10.BMP"},
      {"01 to 98: the last number",
       [&] {
         for (int k = 1; k <= 98; ++k) schreiben(nummer(k), "alt");
       },
       "WELLENBILD99.BMP"},
      {"01 a link to a readable file",
       [] {
         schreiben("anderswo", "alt");
         ASSERT_EQ(::symlink("anderswo", "WELLENBILD01.BMP"), 0);
       },
       "WELLENBILD02.BMP"},
      // Never opened: a FIFO cannot hang the search.
      {"01 a FIFO", [] { ASSERT_EQ(::mkfifo("WELLENBILD01.BMP", 0644), 0); }, "WELLENBILD02.BMP"},
      // A name that exists is taken, whatever it is and whoever may read it.
      {"01 a dangling link", [] { ASSERT_EQ(::symlink("ziel.bmp", "WELLENBILD01.BMP"), 0); },
       "WELLENBILD02.BMP"},
      {"01 a directory", [] { ASSERT_EQ(::mkdir("WELLENBILD01.BMP", 0755), 0); }, "WELLENBILD02.BMP"},
      {"01 our file that we may only write",
       [] {
         schreiben(nummer(1), "alt");
         ASSERT_EQ(::chmod(nummer(1).c_str(), 0200), 0);
       },
       "WELLENBILD02.BMP"},
      {"01 a file nobody may read, 02 another user's private file",
       [] {
         schreiben(nummer(1), "alt");
         ASSERT_EQ(::chmod(nummer(1).c_str(), 0), 0);
         schreiben(nummer(2), "alt");
         ASSERT_EQ(::chmod(nummer(2).c_str(), 0600), 0);
         // Root gives it away (a shared, group-writable folder); anyone else keeps it private.
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown(nummer(2).c_str(), 65534, 65534), 0);
         }
       },
       "WELLENBILD03.BMP"},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    dir.leeren();
    neu();
    c.vorher();
    const std::set<std::string> vorher = dir.namen();
    {
      // Whatever the rights of root: no one reads the unreadable files.
      const OhneSonderrechte ohne;
      klicken();
    }
    erwarte_gespeichert(c.erwartet);
    std::set<std::string> nachher = vorher;
    nachher.insert(c.erwartet);
    EXPECT_EQ(dir.namen(), nachher) << "exactly one new name, no temporary left";
    for (const std::string& n : vorher)
      if (fs::is_regular_file(fs::symlink_status(n))) {
        fs::permissions(n, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(lesen(n), "alt") << n;
      }
    EXPECT_FALSE(fs::exists(fs::symlink_status("ziel.bmp"))) << "a link's target was created";
  }
}

TEST_F(Capture, AllNinetyNineTakenWarnsWritesNothingAndADeletedNumberIsFreeAgain) {
  for (int k = 1; k <= 99; ++k) schreiben(nummer(k), "alt");
  const std::set<std::string> vorher = dir.namen();
  klicken();
  ASSERT_EQ(dlg->fragen.size(), 2u);
  EXPECT_EQ(dlg->fragen[0].text, FRAGE);
  EXPECT_EQ(dlg->fragen[1].art, wb::DlgArt::Warnung);
  EXPECT_EQ(dlg->fragen[1].knoepfe, wb::OK);
  EXPECT_EQ(dlg->fragen[1].text, KEINE_NUMMER);
  EXPECT_EQ(dlg->fragen[1].cursor, -1);
  EXPECT_EQ(greifer->aufrufe, 0) << "the screen is not copied";
  EXPECT_EQ(dir.namen(), vorher);
  for (int k = 1; k <= 99; ++k) EXPECT_EQ(lesen(nummer(k)), "alt");

  // The search keeps no file open: one can go, and the next click uses it.
  ASSERT_EQ(::unlink("WELLENBILD57.BMP"), 0);
  neu();
  klicken();
  erwarte_gespeichert("WELLENBILD57.BMP");
  for (int k = 1; k <= 99; ++k)
    if (k != 57) {
      EXPECT_EQ(lesen(nummer(k)), "alt");
    }
}

TEST_F(Capture, NoMeansNothingAtAll) {
  dlg->antworten = {wb::Nein};
  const long redraws = f->redraws();
  klicken();
  ASSERT_EQ(dlg->fragen.size(), 1u);
  EXPECT_EQ(dlg->fragen[0].art, wb::DlgArt::Bestaetigung);
  EXPECT_EQ(dlg->fragen[0].knoepfe, wb::Ja | wb::Nein);
  EXPECT_EQ(dlg->fragen[0].text, FRAGE);
  EXPECT_EQ(greifer->aufrufe, 0);
  EXPECT_EQ(cursorform(), -1);
  EXPECT_TRUE(dir.namen().empty());
  EXPECT_EQ(f->redraws(), redraws);
}

TEST_F(Capture, ACopyNeverRedrawsNorChangesASetting) {
  emit f->CBn->activated(3);
  const wb::Einstellungen vorher = f->einstellungen();
  const long redraws = f->redraws();
  klicken();
  erwarte_gespeichert("WELLENBILD01.BMP");
  EXPECT_EQ(f->einstellungen(), vorher);
  EXPECT_EQ(f->redraws(), redraws);
}

TEST_F(Capture, AFailedWriteSaysWhyInGermanNamingTheFolderAndLeavesNoFile) {
  struct Fall {
    const char* was;
    std::function<void()> vorher;   // set up the fault
    std::function<void()> nachher;  // undo it
    const char* grund;              // %1: the folder in quotes on its own line
  };
  std::unique_ptr<OhneSonderrechte> ohne;
  rlimit grenze{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &grenze), 0);
  const Fall faelle[] = {
      // No SIGXFSZ handler here: the program itself must turn the limit into
      // an error instead of ending.
      {"file size limit",
       [&] {
         rlimit klein = grenze;
         klein.rlim_cur = 1000;  // the picture needs 9270 bytes
         ::setrlimit(RLIMIT_FSIZE, &klein);
       },
       [&] { ::setrlimit(RLIMIT_FSIZE, &grenze); },
       "Die Datei ist zu groß für das Verzeichnis%1(Grenze der Dateigröße)."},
      // Last, as root may have to skip it.
      {"write-protected directory",
       [&] {
         ohne = std::make_unique<OhneSonderrechte>();
         ::chmod(".", 0555);
       },
       [&] {
         ::chmod(".", 0755);
         ohne.reset();
       },
       "Keine Berechtigung, im Verzeichnis%1zu schreiben."},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    dir.leeren();
    neu();
    c.vorher();
    if (ohne && !ohne->wirksam()) {
      c.nachher();
      GTEST_SKIP() << "root keeps the right to write into a write-protected directory here";
    }
    klicken();
    c.nachher();
    erwarte_fehler(schreibfehler("WELLENBILD01.BMP", c.grund, dir.pfad()));
    EXPECT_EQ(greifer->aufrufe, 1);
    EXPECT_EQ(greifer->cursor, static_cast<int>(Qt::WaitCursor));
    EXPECT_TRUE(dir.namen().empty()) << "a partial file or a temporary was left";
  }
  struct sigaction jetzt {};
  ::sigaction(SIGXFSZ, nullptr, &jetzt);
  EXPECT_EQ(jetzt.sa_handler, SIG_DFL) << "the signal's handling is given back";
}

// A dangling link that appears under the free name between the search and
// the write is not written through either.
TEST_F(Capture, ALinkThatAppearsAfterTheSearchIsNotFollowed) {
  const fs::path ziel = dir.pfad() / "ziel.bmp";
  greifer->dabei = [&] { ASSERT_EQ(::symlink(ziel.c_str(), "WELLENBILD01.BMP"), 0); };
  klicken();
  erwarte_fehler(
      QString::fromUtf8("\"WELLENBILD01.BMP\" ist ein symbolischer Link; durch ihn wird nicht geschrieben."));
  EXPECT_FALSE(fs::exists(fs::symlink_status(ziel))) << "the link's target was created";
  EXPECT_TRUE(fs::is_symlink("WELLENBILD01.BMP"));
  EXPECT_EQ(dir.namen(), std::set<std::string>{"WELLENBILD01.BMP"});
}

TEST_F(Capture, AFileThatAppearsAfterTheSearchIsNotReplaced) {
  greifer->dabei = [] { schreiben("WELLENBILD01.BMP", "fremd"); };
  klicken();
  erwarte_fehler(QString::fromUtf8("\"WELLENBILD01.BMP\" ist schon vorhanden."));
  EXPECT_EQ(lesen("WELLENBILD01.BMP"), "fremd");
  EXPECT_EQ(dir.namen(), std::set<std::string>{"WELLENBILD01.BMP"});
}

TEST_F(Capture, AGrabWithoutAPictureIsAnErrorAndWritesNothing) {
  greifer->bild = QImage();
  klicken();
  ASSERT_EQ(dlg->fragen.size(), 2u);
  EXPECT_EQ(dlg->fragen[1].art, wb::DlgArt::Fehler);
  EXPECT_TRUE(dlg->fragen[1].text.startsWith(QStringLiteral("WELLENBILD01.BMP: ")));
  EXPECT_EQ(cursorform(), -1);
  EXPECT_TRUE(dir.namen().empty());
}

// The window's reasons for a failed write, for the capture's bare name and
// for a saved file's path: the common ones in German with the folder named,
// any other with the system's text after the folder.
TEST(Dateifehler_text, TheCommonReasonsInGermanNamingTheFolder) {
  Arbeitsverzeichnis dir;
  schreiben("alt.png", "alt");
  // The folder on its own line.
  const auto o = [](const std::string& ordner) {
    return QStringLiteral("\r    \"") + QString::fromStdString(ordner) + QStringLiteral("\"\r");
  };
  const QString hier = o(fs::current_path().string());
  struct Fall {
    const char* name;
    int fehler;
    QString erwartet;
  };
  const Fall faelle[] = {
      {"WELLENBILD01.BMP", EACCES,
       "WELLENBILD01.BMP: Keine Berechtigung, im Verzeichnis" + hier + "zu schreiben."},
      {"/fach/WELLENBILD01.BMP", EPERM,
       "/fach/WELLENBILD01.BMP: Keine Berechtigung, im Verzeichnis" + o("/fach") + "zu schreiben."},
      {"alt.png", EACCES,
       "alt.png: Keine Berechtigung, die vorhandene Datei im Verzeichnis" + hier + "zu ersetzen."},
      {"/mnt/cd/bild.png", EROFS,
       "/mnt/cd/bild.png: Das Verzeichnis" + o("/mnt/cd") +
           "liegt auf einem schreibgeschützten Datenträger."},
      {"/voll/bild.png", ENOSPC,
       "/voll/bild.png: Auf dem Datenträger mit dem Verzeichnis" + o("/voll") + "ist kein Platz mehr frei."},
      {"/voll/bild.png", EDQUOT,
       "/voll/bild.png: Ihr Speicherplatz auf dem Datenträger mit dem Verzeichnis" + o("/voll") +
           "ist ausgeschöpft."},
      {"/fat/bild.png", EFBIG,
       "/fat/bild.png: Die Datei ist zu groß für das Verzeichnis" + o("/fat") + "(Grenze der Dateigröße)."},
      {"/fehlt/da/bild.png", ENOENT,
       "/fehlt/da/bild.png: Das Verzeichnis" + o("/fehlt/da") + "gibt es nicht."},
      {"alt.png/bild.png", ENOTDIR,
       "alt.png/bild.png: Das Verzeichnis" + o((fs::current_path() / "alt.png").string()) + "gibt es nicht."},
      {"WELLENBILD01.BMP", ENOMEM,
       "WELLENBILD01.BMP: Nicht genug Arbeitsspeicher, um die Datei zu erzeugen."},
      {"/netz/bild.png", EIO,
       "/netz/bild.png: Fehler beim Schreiben in das Verzeichnis" + o("/netz") +
           QString::fromLocal8Bit(std::strerror(EIO))},
  };
  for (const Fall& c : faelle)
    EXPECT_EQ(wb::Dateifehler_text(QString::fromUtf8(c.name), {wb::datei::Grund::Systemfehler, c.fehler}),
              c.erwartet)
        << c.name << ", " << std::strerror(c.fehler);
}

// The offscreen platform's screen, with the closed question still on it for
// its first `bleibt` looks (`spur`: what stays of it), and a window manager
// that reports the question's frame as shown for its first `gemeldet` asks.
// The wait runs on this screen's own clock, which each pause moves on.
struct SchirmMitAbfrage : wb::Bildschirmgreifer {
  QRect spur;
  int bleibt = 0;
  int gemeldet = 0;
  int blicke = 0;
  int fragen = 0;
  std::chrono::milliseconds uhr{0};
  std::function<void()> dabei;
  wb::Bildschirmbild greifen() override {
    ++blicke;
    if (dabei) dabei();
    wb::Bildschirmbild b = wb::QtBildschirmgreifer().greifen();
    if (blicke <= bleibt) QPainter(&b.bild).fillRect(spur, QColor(0x12, 0x34, 0x56));
    return b;
  }
  bool noch_gezeigt(const wb::Fensterspur&) override { return ++fragen <= gemeldet; }
  std::chrono::milliseconds jetzt() override { return uhr; }
  void pause(std::chrono::milliseconds d) override { uhr += d; }
};

// The question as a real top-level window over the middle of the main window,
// shown while the test answers and closed before the answer returns.
class CaptureWartet : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg = std::make_shared<Antworter>();
    schirm = std::make_shared<SchirmMitAbfrage>();
    f = std::make_unique<wb::TForm1>(dlg, nullptr, schirm);
    ASSERT_TRUE(wb_test::gezeigt(f.get()));
    dlg->fragen.clear();
    dlg->antworten = {wb::Ja, wb::OK};
    abfrage = QRect(f->mapToGlobal(QPoint(250, 200)), QSize(320, 140));
    dlg->beim_zeigen = [this] {
      if (dlg->fragen.size() != 1) return;
      QWidget box(f.get(), Qt::Dialog);
      box.setGeometry(abfrage);
      box.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
      if (beim_fragen) beim_fragen();
      box.hide();
    };
  }
  void klicken() { QTest::mouseClick(f->Bbmp, Qt::LeftButton); }
  // The window's part of the screen in a stored picture.
  QImage fensterteil(const QImage& b) const {
    return b.convertToFormat(QImage::Format_RGB32).copy(QRect(f->mapToGlobal(QPoint(0, 0)), f->size()));
  }

  Arbeitsverzeichnis dir;
  std::shared_ptr<Antworter> dlg;
  std::shared_ptr<SchirmMitAbfrage> schirm;
  std::unique_ptr<wb::TForm1> f;
  QRect abfrage;
  std::function<void()> beim_fragen;
};

TEST_F(CaptureWartet, TheCopyIsTakenOnlyOnceTheQuestionHasLeftTheScreen) {
  struct Fall {
    const char* was;
    int bleibt;     // looks that still show the question
    int gemeldet;   // asks that still report its frame
    bool streifen;  // only the title strip stays
    int blicke;
  };
  const Fall faelle[] = {
      {"gone at once", 0, 0, false, 1},
      {"on the screen for three looks", 3, 0, false, 4},
      {"only its title strip left for two looks", 2, 0, true, 3},
      {"frame reported for five asks, then gone", 0, 5, false, 1},
      {"frame reported, then its picture still there", 2, 3, false, 3},
  };
  const long redraws = f->redraws();
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    dir.leeren();
    dlg->fragen.clear();
    *schirm = SchirmMitAbfrage{};
    schirm->spur = c.streifen ? QRect(abfrage.topLeft(), QSize(abfrage.width(), 4)) : abfrage;
    schirm->bleibt = c.bleibt;
    schirm->gemeldet = c.gemeldet;
    klicken();
    ASSERT_EQ(dlg->fragen.size(), 2u);
    EXPECT_EQ(dlg->fragen[1].text, gespeichert("WELLENBILD01.BMP", dir.pfad()));
    EXPECT_EQ(schirm->blicke, c.blicke);
    EXPECT_EQ(cursorform(), -1);
    const QImage b(QStringLiteral("WELLENBILD01.BMP"), "BMP");
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(fensterteil(b), fensterteil(wb::QtBildschirmgreifer().greifen().bild))
        << "traces of the question";
  }
  EXPECT_EQ(f->redraws(), redraws) << "the wait paints the window, it does not redraw the picture";
}

TEST_F(CaptureWartet, AQuestionThatStaysPastTheLimitIsReportedAndNothingIsStored) {
  struct Fall {
    const char* was;
    int bleibt;
    int gemeldet;
    int blicke;  // -1: any
  };
  const Fall faelle[] = {
      {"its picture stays", 1 << 30, 0, -1},
      {"its frame stays: the screen is never copied", 0, 1 << 30, 0},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    dir.leeren();
    dlg->fragen.clear();
    *schirm = SchirmMitAbfrage{};
    schirm->spur = abfrage;
    schirm->bleibt = c.bleibt;
    schirm->gemeldet = c.gemeldet;
    klicken();
    ASSERT_EQ(dlg->fragen.size(), 2u);
    EXPECT_EQ(dlg->fragen[1].art, wb::DlgArt::Fehler);
    EXPECT_EQ(dlg->fragen[1].knoepfe, wb::OK);
    EXPECT_EQ(dlg->fragen[1].text, nicht_sauber("WELLENBILD01.BMP"));
    EXPECT_EQ(dlg->fragen[1].cursor, -1);
    EXPECT_TRUE(dir.namen().empty());
    if (c.blicke >= 0) {
      EXPECT_EQ(schirm->blicke, c.blicke);
    }
    // It waits out the limit on the screen's clock, and then stops.
    EXPECT_GE(schirm->uhr, wb::BMP_WARTEGRENZE);
    EXPECT_LE(schirm->uhr, wb::BMP_WARTEGRENZE + wb::BMP_WARTESCHRITT);
  }
}

TEST_F(CaptureWartet, NoInputAndNoOtherHandlerDuringTheWait) {
  schirm->spur = abfrage;
  schirm->bleibt = 2;
  // A timer due at once, started while the question is up: it must not fire
  // between the looks at the screen.
  int blicke_beim_zeitgeber = -1;
  beim_fragen = [&] { QTimer::singleShot(0, [&] { blicke_beim_zeitgeber = schirm->blicke; }); };
  // Input arriving during the wait on "U1 zeichnen": a click and the space bar.
  schirm->dabei = [&] {
    if (schirm->blicke != 1) return;
    const QPointF m(f->Bu1->width() / 2, f->Bu1->height() / 2);
    QCoreApplication::postEvent(f->Bu1, new QMouseEvent(QEvent::MouseButtonPress, m, f->Bu1->mapToGlobal(m),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(f->Bu1, new QMouseEvent(QEvent::MouseButtonRelease, m, f->Bu1->mapToGlobal(m),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(f->Bu1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(f->Bu1,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
  };
  const wb::Einstellungen vorher = f->einstellungen();
  const long redraws = f->redraws();
  klicken();
  QApplication::processEvents();
  ASSERT_EQ(dlg->fragen.size(), 2u);
  EXPECT_EQ(dlg->fragen[1].text, gespeichert("WELLENBILD01.BMP", dir.pfad()));
  EXPECT_EQ(schirm->blicke, 3);
  EXPECT_EQ(blicke_beim_zeitgeber, 3) << "the timer fired during the wait, or never";
  EXPECT_EQ(f->einstellungen(), vorher);
  EXPECT_EQ(f->redraws(), redraws);
}

TEST(Fensterbeobachter, NotesTheTopLevelWindowsHiddenWhileItLives) {
  QWidget a, b, danach;
  a.setGeometry(40, 50, 200, 100);
  b.setGeometry(300, 60, 120, 80);
  danach.setGeometry(10, 10, 50, 50);
  auto* kind = new QWidget(&a);
  kind->setGeometry(5, 5, 20, 20);
  for (QWidget* w : {&a, &b, &danach}) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }
  std::vector<wb::Fensterspur> spuren;
  {
    const wb::Fensterbeobachter beobachter;
    kind->hide();  // no window of its own
    b.hide();
    a.hide();
    spuren = beobachter.spuren();
  }
  danach.hide();
  ASSERT_EQ(spuren.size(), 2u);
  EXPECT_EQ(spuren[0].rahmen, b.frameGeometry());
  EXPECT_EQ(spuren[1].rahmen, a.frameGeometry());
}

// Qt's offscreen platform composes its windows on a virtual screen (here
// 1920 x 1080): the toolkit's own grab stores that screen whole, with the
// picture where the window stands.
TEST(CaptureOffscreen, TheRealGrabStoresTheWholeScreenWithTheWindowsPicture) {
  Arbeitsverzeichnis dir;
  auto dlg = std::make_shared<Antworter>();
  wb::TForm1 f(dlg);
  ASSERT_TRUE(wb_test::gezeigt(&f));
  dlg->fragen.clear();
  dlg->antworten = {wb::Ja, wb::OK};
  QTest::mouseClick(f.Bbmp, Qt::LeftButton);
  ASSERT_EQ(dlg->fragen.size(), 2u);
  ASSERT_EQ(dlg->fragen[1].text, gespeichert("WELLENBILD01.BMP", dir.pfad()));
  const QImage b = QImage(QStringLiteral("WELLENBILD01.BMP"), "BMP").convertToFormat(QImage::Format_RGB32);
  const wb::Bildschirm s = wb::primaerer_bildschirm();
  ASSERT_EQ(b.size(), QSize(s.breite, s.hoehe));
  // Row 0 of the picture, above the step button, wherever it lies on the screen.
  const QPoint o = f.mapToGlobal(QPoint(0, 0));
  long verglichen = 0, anders = 0;
  for (int y = 0; y < 270; ++y)
    for (int x = 0; x < wb::CLIENT_BREITE; ++x) {
      const QPoint p = o + QPoint(x, y);
      if (!b.rect().contains(p)) continue;
      ++verglichen;
      if ((b.pixel(p) & 0xFFFFFFu) != f.Bild->canvas().pixel(x, y)) ++anders;
    }
  EXPECT_GT(verglichen, 100000);
  EXPECT_EQ(anders, 0);
}

// The offscreen platform's own screen measures 800 x 800 at 96 dpi (its own
// ctest entry runs this so): the creation shows text A, as information with
// OK, while the window is not yet visible; then the window opens on the
// screen, smaller, not beyond its corner.
TEST(Anzeigepruefung, TheCreationShowsTheMessageBeforeTheWindow) {
  const wb::Bildschirm b = wb::primaerer_bildschirm();
  if (b.breite != 800 || b.hoehe != 800)
    GTEST_SKIP() << "needs the offscreen platform's own 800 x 800 screen";
  ASSERT_EQ(b.dpi_x, 96);
  auto dlg = std::make_shared<Antworter>();
  bool sichtbar = false;
  dlg->beim_zeigen = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("Form1") && w->isVisible()) sichtbar = true;
  };
  wb::TForm1 f(dlg);
  ASSERT_EQ(dlg->fragen.size(), 1u);
  EXPECT_EQ(dlg->fragen[0].art, wb::DlgArt::Information);
  EXPECT_EQ(dlg->fragen[0].knoepfe, wb::OK);
  EXPECT_EQ(
      dlg->fragen[0].text,
      QString::fromUtf8("Für einen optimalen Betrieb des Programms  WELLENBILD\rist die folgende Einstellung "
                        "für die Anzeige erforderlich:\r\r  +  Minimalauflösung   1024 pixel * 768 pixel "
                        "\r\rEinstellung unter   Einstellungen / Bildschirme / Auflösung   (GNOME)\rbzw.   "
                        "Systemeinstellungen / Anzeige und Monitor / Auflösung   (KDE)"));
  EXPECT_FALSE(sichtbar);
  EXPECT_TRUE(f.Bu1->isVisibleTo(&f));
  EXPECT_FALSE(f.Bu2->isVisibleTo(&f));
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(dlg->fragen.size(), 1u) << "the check runs once, not at activation";
  // Wholly on the screen: the client area smaller, the frame inside.
  QApplication::processEvents();
  EXPECT_TRUE(QRect(0, 0, 800, 800).contains(f.frameGeometry()))
      << f.frameGeometry().x() << "," << f.frameGeometry().y();
  EXPECT_LT(f.width(), wb::CLIENT_BREITE);
}

// The toolkit's message box breaks a long line by itself; ours break at the
// carriage returns only.
TEST(QtDialoge, BreaksLinesAtCarriageReturnsOnly) {
  const QString zeile =
      QStringLiteral("Die aktuelle Bildschirm- Anzeige wurde im Verzeichnis mit WELLENBILD");
  int hoehe = 0, zeilenhoehe = 0;
  QString gezeigt;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(l, nullptr);
    hoehe = l->height();
    zeilenhoehe = l->fontMetrics().lineSpacing();
    gezeigt = l->text();
    box->button(QMessageBox::Ok)->click();
  });
  wb::QtDialoge d;
  EXPECT_EQ(d.zeigen(nullptr, wb::DlgArt::Bestaetigung, wb::OK, zeile + QStringLiteral("\r\r>>X<<")), wb::OK);
  EXPECT_EQ(gezeigt, zeile + QStringLiteral("\n\n>>X<<"));
  EXPECT_GT(zeilenhoehe, 0);
  EXPECT_LT(hoehe, 4 * zeilenhoehe) << "a line was wrapped";
}

// The standard buttons speak the program's language, whatever the desktop's.
TEST(QtDialoge, TheToolkitsButtonsSayJaAndNein) {
  QTranslator* t = wb::Qt_Uebersetzung_laden(*QCoreApplication::instance());
  ASSERT_NE(t, nullptr) << "the toolkit's German texts (qt6-translations-l10n) are not installed";
  const std::unique_ptr<QTranslator, void (*)(QTranslator*)> weg(t, [](QTranslator* x) {
    QCoreApplication::removeTranslator(x);
    delete x;
  });
  struct Fall {
    int knoepfe;
    QStringList texte;
  };
  for (const Fall& c : {Fall{wb::Ja | wb::Nein, {QStringLiteral("Ja"), QStringLiteral("Nein")}},
                        Fall{wb::OK, {QStringLiteral("OK")}}}) {
    QStringList gezeigt;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QAbstractButton* letzter = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        gezeigt << b->text().remove(QChar('&'));
        letzter = b;
      }
      gezeigt.sort();
      letzter->click();
    });
    wb::QtDialoge d;
    d.zeigen(nullptr, wb::DlgArt::Bestaetigung, c.knoepfe, QStringLiteral("?"));
    EXPECT_EQ(gezeigt, c.texte);
  }
}

}  // namespace
