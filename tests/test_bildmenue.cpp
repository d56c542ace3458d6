// The picture's menu and keys: the clipboard gets exactly the canvas, the
// copied command draws that same picture when run, saving writes PNG or SVG
// safely or says why not, and "Von vorn" restarts the reveal without touching
// the other settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alle_einstellungen.h"
#include "app/bildflaeche.h"
#include "app/rasterbild.h"
#include "app/tform1.h"
#include "export/exportwahl.h"
#include "fenster_umgebung.h"
#include "plot/ablesen.h"
#include "plot/bilddatei.h"
#include "plot/daten.h"
#include "plot/optionen.h"
#include "qt_umgebung.h"
#include "wahl.h"

namespace wb {
namespace {

[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QApplication>);

// Answers the message boxes like the shared answerer, and the file question
// with `datei` (empty: cancelled), remembering what was offered.
struct Dateiantworter : wb_test::Antworter {
  QString datei;
  std::vector<QString> vorschlaege;
  QString speichern_unter(QWidget*, const QString& vorschlag) override {
    vorschlaege.push_back(vorschlag);
    return datei;
  }
};

struct Fenster {
  std::shared_ptr<Dateiantworter> dlg = std::make_shared<Dateiantworter>();
  std::unique_ptr<TForm1> f = std::make_unique<TForm1>(dlg);
};

using wb_test::Wahl;

// A shown, active window driven through its controls to the settings `w`.
Fenster fenster(const Einstellungen& w) {
  Fenster fe;
  TForm1* f = fe.f.get();
  EXPECT_TRUE(wb_test::gezeigt(f));
  f->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(f));
  wb_test::einstellen(*f, w);
  EXPECT_EQ(f->einstellungen(), w);
  return fe;
}

// First differing pixel, or empty if the images are equal.
std::string unterschied(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " vs " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c)
      if ((x.pixel(c, r) & 0xFFFFFFu) != (y.pixel(c, r) & 0xFFFFFFu))
        return "pixel (" + std::to_string(c) + "," + std::to_string(r) + ")";
  return {};
}

QImage leinwand(const TForm1& f) { return Rasterbild(f.Bild->canvas()).copy(); }

// Settings that differ in every option from the start and from each other.
const Einstellungen FAELLE[] = {
    Einstellungen{},
    Wahl(6, 500, 32, 3, false, true, false),
    Wahl(17, 50, 8, 1, true, true, true),
    Wahl(11, 400, 64, 2, false, false, false),
    Wahl(14, 100, 16, 3, true, false, true),
};

std::string name(const Einstellungen& b) { return Fragment(b); }

TEST(Bildmenue, OffersItsEntriesWithTheirKeys) {
  Fenster fe;
  const QList<QAction*> eintraege = fe.f->Bild->Mbild->actions();
  QStringList texte;
  for (QAction* a : eintraege)
    if (!a->isSeparator()) texte << a->text();
  EXPECT_EQ(texte.join(QLatin1Char('|')).toStdString(),
            "Bild kopieren|Bild speichern unter ...|"
            "Daten speichern unter ...|"
            "Befehl kopieren|Erweiterungen zeigen|Von vorn");
  EXPECT_EQ(fe.f->Bild->Akopieren->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(fe.f->Bild->Aspeichern->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(fe.f->Bild->Aerweiterungen->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_TRUE(fe.f->Bild->Aerweiterungen->isCheckable());
  EXPECT_FALSE(fe.f->Bild->Aerweiterungen->isChecked()) << "closed at every start";
}

TEST(Bildmenue, OpensOnThePictureButNotOnAControlAndWithTheMenuKeyOnAButton) {
  Fenster fe = fenster(Einstellungen{});
  TForm1* f = fe.f.get();
  struct Fall {
    const char* wo;
    QWidget* ziel;
    QPoint ort;  // in the target
    QContextMenuEvent::Reason wie;
    bool offen;
  };
  const auto maus = QContextMenuEvent::Mouse;
  const Fall faelle[] = {
      {"picture, row 0", f->Bild, QPoint(300, 100), maus, true},
      {"picture, empty row 3", f->Bild, QPoint(700, 600), maus, true},
      {"button U1 zeichnen", f->Bu1, QPoint(10, 10), maus, false},
      {"signal list", f->CBu, QPoint(10, 10), maus, false},
      {"Beenden", f->Bende, QPoint(10, 10), maus, false},
      {"menu key on Beenden", f->Bende, QPoint(10, 10), QContextMenuEvent::Keyboard, true},
  };
  for (const Fall& c : faelle) {
    QContextMenuEvent e(c.wie, c.ort, c.ziel->mapToGlobal(c.ort));
    QApplication::sendEvent(c.ziel, &e);
    QApplication::processEvents();
    EXPECT_EQ(f->Bild->Mbild->isVisible(), c.offen) << c.wo;
    f->Bild->Mbild->hide();
  }
}

TEST(Bildmenue, CtrlCPutsExactlyTheCanvasOnTheClipboardAndKeepsIt) {
  for (const Einstellungen& w : FAELLE) {
    Fenster fe = fenster(w);
    TForm1* f = fe.f.get();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    const QImage kopie = QGuiApplication::clipboard()->image();
    ASSERT_EQ(kopie.size(), QSize(1017, 708)) << name(w);
    const QImage vorher = leinwand(*f);
    EXPECT_EQ(unterschied(kopie, vorher), "") << name(w);
    // For programs that paste PNG: the file that saving writes, read back by
    // the toolkit's own decoder.
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(daten, nullptr);
    const QByteArray png = daten->data(QStringLiteral("image/png"));
    ASSERT_TRUE(png.startsWith("\x89PNG")) << name(w);
    EXPECT_EQ(unterschied(QImage::fromData(png, "PNG"), vorher), "") << name(w);

    // The next redraw draws over the canvas, not over what was copied.
    f->CBu_click(w.u_nr == 0 ? 1 : 0);
    ASSERT_NE(unterschied(leinwand(*f), vorher), "") << name(w);
    EXPECT_EQ(unterschied(QGuiApplication::clipboard()->image(), vorher), "") << name(w);
  }
}

struct Lauf {
  int rc = -1;
  QString fehler;
};

// Runs a copied command line as a user pastes it into a shell, with the
// export tool on the PATH and no display.
Lauf in_der_shell(const QString& zeile, const QString& verzeichnis) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(WB_EXPORT)).absolutePath() +
                                         QStringLiteral(":") + env.value(QStringLiteral("PATH")));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(verzeichnis);
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), zeile});
  Lauf r;
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.rc = p.exitCode();
  r.fehler = QString::fromUtf8(p.readAllStandardError());
  return r;
}

TEST(Bildmenue, TheCopiedCommandRunInAShellDrawsTheCanvas) {
  for (const Einstellungen& w : FAELLE) {
    Fenster fe = fenster(w);
    fe.f->Bild->Abefehl->trigger();
    const QString zeile = QGuiApplication::clipboard()->text();
    QTemporaryDir dir;
    const Lauf r = in_der_shell(zeile, dir.path());
    ASSERT_EQ(r.rc, 0) << zeile.toStdString() << "\n" << r.fehler.toStdString();
    const QImage bild(dir.filePath(QStringLiteral("wellenbild.png")));
    ASSERT_FALSE(bild.isNull()) << zeile.toStdString();
    EXPECT_EQ(unterschied(bild, leinwand(*fe.f)), "") << zeile.toStdString();
  }
}

TEST(Bildmenue, TheCommandNamesEveryOption) {
  Fenster fe = fenster(Wahl(6, 500, 32, 3, false, true, false));
  fe.f->Bild->Abefehl->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "wellenbild-export --signal 6 --fs 500 --n 32 --rows 3 --scale db --axis fest --scheme black "
            "-o wellenbild.png");
}

// Every picture the window can show: the export tool reads its command back
// to the same settings, and the line holds no character a shell treats
// specially.
TEST(Befehl, ReadsBackToTheSameSettingsForEverySetting) {
  long geprueft = 0;
  wb_test::Alle_einstellungen({}, [&](const Einstellungen& b) {
    if (HasFatalFailure()) return;  // the first failure ends the sweep
    const std::string zeile = Befehl(b);
    ASSERT_EQ(zeile.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789 -."), std::string::npos) << zeile;
    std::vector<std::string> woerter;
    for (std::size_t i = 0, j; i < zeile.size(); i = j + 1) {
      j = zeile.find(' ', i);
      if (j == std::string::npos) j = zeile.size();
      woerter.push_back(zeile.substr(i, j - i));
    }
    ASSERT_EQ(woerter.front(), "wellenbild-export");
    const std::vector<std::string_view> argumente(woerter.begin() + 1, woerter.end());
    const Aufruf a = Aufruf_lesen(argumente);
    ASSERT_EQ(a.art, Aufruf::Art::Auftrag) << zeile << ": " << a.meldung;
    ASSERT_EQ(a.auftrag.bild, b) << zeile;
    ASSERT_EQ(a.auftrag.datei, "wellenbild.png");
    // Each option once, but one that is left out at its default: nothing
    // else rests on the tool's defaults.
    const auto geschrieben =
        std::count_if(OPTIONEN.begin(), OPTIONEN.end(), [&](const Option& o) { return Geschrieben(o, b); });
    ASSERT_EQ(argumente.size(), 2 * static_cast<std::size_t>(geschrieben) + 2) << zeile;
    ++geprueft;
  });
  EXPECT_EQ(geprueft, wb_test::Einstellungen_anzahl());
}

TEST(Bildmenue, VonVornGivesTheStartWithTheSettingsKept) {
  for (const Einstellungen& w : FAELLE) {
    Fenster fe = fenster(w);
    TForm1* f = fe.f.get();
    const long redraws = f->redraws();
    f->Bild->Avonvorn->trigger();
    QApplication::processEvents();
    EXPECT_EQ(f->redraws(), redraws + 1) << name(w);

    // A window brought to the same settings without pressing the step buttons.
    Einstellungen start = w;
    start.Zeilen_setzen(0);
    Fenster ref = fenster(start);
    TForm1* g = ref.f.get();
    EXPECT_TRUE(f->einstellungen() == g->einstellungen()) << name(w);
    EXPECT_EQ(f->fensterfarbe(), g->fensterfarbe()) << name(w);
    for (auto knopf : {&TForm1::Bu1, &TForm1::Bu2, &TForm1::Bu3})
      EXPECT_EQ((f->*knopf)->isHidden(), (g->*knopf)->isHidden()) << name(w);
    EXPECT_FALSE(f->Bu1->isHidden());
    for (auto liste : {&TForm1::CBu, &TForm1::CBfabt, &TForm1::CBn})
      EXPECT_EQ((f->*liste)->currentIndex(), (g->*liste)->currentIndex()) << name(w);
    EXPECT_EQ(f->RGlinear_index(), g->RGlinear_index());
    EXPECT_EQ(f->RGf_index(), g->RGf_index());
    EXPECT_EQ(unterschied(leinwand(*f), leinwand(*g)), "") << name(w);

    // And the reveal runs again, step by step.
    QPushButton* schritte[3] = {f->Bu1, f->Bu2, f->Bu3};
    for (int i = 0; i < 3; ++i) {
      ASSERT_FALSE(schritte[i]->isHidden()) << name(w) << " step " << i + 1;
      QTest::mouseClick(schritte[i], Qt::LeftButton);
    }
    EXPECT_EQ(f->einstellungen().Zeilen(), 3) << name(w);
  }
}

// A saving case: the name answered (relative to a fresh directory; empty:
// cancelled), what is there before, and what must be there after.
struct Speicherfall {
  const char* was;
  const char* antwort;
  std::function<void(const QDir&)> vorher;
  enum { Png, Svg, Nichts } erwartet;
  bool meldung;
  const char* grund = "";  // what the message says after its first line
};

QByteArray lesen(const QString& pfad) {
  QFile d(pfad);
  return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& inhalt) {
  QFile d(pfad);
  ASSERT_TRUE(d.open(QIODevice::WriteOnly));
  d.write(inhalt);
}

TEST(Bildmenue, SaveAsWritesPngOrSvgByTheEndingOrSaysWhyNot) {
  const QByteArray ALT = "the old contents\n";
  const Speicherfall faelle[] = {
      {"png", "bild.png", nullptr, Speicherfall::Png, false},
      {"png, ending in capitals", "bild.PNG", nullptr, Speicherfall::Png, false},
      {"svg, ending in capitals", "bild.SVG", nullptr, Speicherfall::Svg, false},
      {"an existing file is replaced whole", "alt.png",
       [&](const QDir& d) { schreiben(d.filePath("alt.png"), ALT); }, Speicherfall::Png, false},
      {"cancelled", "", nullptr, Speicherfall::Nichts, false},
      {"unknown ending", "bild.jpg", nullptr, Speicherfall::Nichts, true, "Der Dateiname endet auf .png"},
      {"no ending", "bild", nullptr, Speicherfall::Nichts, true, "Der Dateiname endet auf .png"},
      {"missing directory", "fehlt/bild.png", nullptr, Speicherfall::Nichts, true,
       "/fehlt\"\rgibt es nicht."},
      {"a directory of that name", "ordner.png", [](const QDir& d) { d.mkdir("ordner.png"); },
       Speicherfall::Nichts, true, "ist vorhanden und keine gewöhnliche Datei."},
      {"a symbolic link is not written through", "link.png",
       [&](const QDir& d) {
         schreiben(d.filePath("ziel.txt"), ALT);
         ASSERT_EQ(symlink(d.filePath("ziel.txt").toLocal8Bit().constData(),
                           d.filePath("link.png").toLocal8Bit().constData()),
                   0);
       },
       Speicherfall::Nichts, true, "ist ein symbolischer Link"},
  };
  const Einstellungen w = Wahl(6, 500, 32, 3, false, true, false);
  Fenster fe = fenster(w);
  TForm1* f = fe.f.get();
  for (const Speicherfall& c : faelle) {
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    if (c.vorher) c.vorher(dir);
    const QStringList vorher = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString pfad = *c.antwort ? dir.filePath(QString::fromUtf8(c.antwort)) : QString();
    fe.dlg->datei = pfad;
    fe.dlg->fragen.clear();
    QTest::keyClick(f, Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(fe.dlg->fragen.size(), c.meldung ? 1u : 0u) << c.was;
    if (c.meldung && !fe.dlg->fragen.empty()) {
      EXPECT_EQ(fe.dlg->fragen[0].art, DlgArt::Fehler) << c.was;
      EXPECT_TRUE(fe.dlg->fragen[0].text.startsWith(QStringLiteral("Das Bild wurde nicht gespeichert.\r")))
          << c.was << ": " << fe.dlg->fragen[0].text.toStdString();
      EXPECT_TRUE(fe.dlg->fragen[0].text.contains(QString::fromUtf8(c.grund)))
          << c.was << ": " << fe.dlg->fragen[0].text.toStdString();
    }
    const QStringList nachher = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    switch (c.erwartet) {
      case Speicherfall::Png:
        EXPECT_EQ(unterschied(QImage(pfad, "PNG"), leinwand(*f)), "") << c.was;
        break;
      case Speicherfall::Svg:
        EXPECT_EQ(lesen(pfad).toStdString(), Bild_als_Svg(w)) << c.was;
        break;
      case Speicherfall::Nichts:
        EXPECT_EQ(nachher, vorher) << c.was;  // nothing new, no temporary file left
        break;
    }
    if (c.erwartet != Speicherfall::Nichts) {
      QStringList erwartet = vorher;
      if (!erwartet.contains(QFileInfo(pfad).fileName())) erwartet << QFileInfo(pfad).fileName();
      erwartet.sort();
      EXPECT_EQ(nachher, erwartet) << c.was;
    }
    if (dir.exists("ziel.txt")) {
      EXPECT_EQ(lesen(dir.filePath("ziel.txt")), ALT) << c.was;
      EXPECT_TRUE(QFileInfo(dir.filePath("link.png")).isSymLink()) << c.was;
    }
  }
}

TEST(Bildmenue, SaveAsOffersTheLastNameSaved) {
  Fenster fe = fenster(Einstellungen{});
  QTemporaryDir tmp;
  fe.dlg->datei = QString();
  fe.f->Bild->Aspeichern->trigger();  // cancelled: remembers nothing
  fe.dlg->datei = QDir(tmp.path()).filePath(QStringLiteral("erste.svg"));
  fe.f->Bild->Aspeichern->trigger();
  fe.dlg->datei = QDir(tmp.path()).filePath(QStringLiteral("fehlt/zweite.png"));
  fe.f->Bild->Aspeichern->trigger();  // failed: remembers nothing either
  fe.f->Bild->Aspeichern->trigger();
  EXPECT_EQ(fe.dlg->vorschlaege,
            (std::vector<QString>{QStringLiteral("wellenbild.png"), QStringLiteral("wellenbild.png"),
                                  QDir(tmp.path()).filePath(QStringLiteral("erste.svg")),
                                  QDir(tmp.path()).filePath(QStringLiteral("erste.svg"))}));
}

// "Daten speichern unter ...": the numbers of the picture shown, written
// safely or with the reason why not, as the picture's own save.
TEST(Bildmenue, SaveDataWritesTheShownRowsAsCsvOrSaysWhyNot) {
  const Einstellungen w = Wahl(6, 500, 32, 2, false, true, false);
  Fenster fe = fenster(w);
  TForm1* f = fe.f.get();
  const std::string csv = Daten_csv(f->Bild->gezeigt(), f->Bild->arbeitsdaten());
  ASSERT_EQ(csv.substr(0, 21), "row,quantity,x,value\n");
  const QByteArray ALT = "the old contents\n";
  const struct {
    const char* was;
    const char* antwort;
    std::function<void(const QDir&)> vorher;
    bool geschrieben;
    const char* grund;
  } faelle[] = {
      {"a new file", "daten.csv", nullptr, true, ""},
      {"an existing file is replaced whole", "alt.csv",
       [&](const QDir& d) { schreiben(d.filePath("alt.csv"), ALT); }, true, ""},
      {"cancelled", "", nullptr, false, nullptr},
      {"missing directory", "fehlt/daten.csv", nullptr, false, "/fehlt\"\rgibt es nicht."},
      {"a symbolic link is not written through", "link.csv",
       [&](const QDir& d) {
         schreiben(d.filePath("ziel.txt"), ALT);
         ASSERT_EQ(symlink(d.filePath("ziel.txt").toLocal8Bit().constData(),
                           d.filePath("link.csv").toLocal8Bit().constData()),
                   0);
       },
       false, "ist ein symbolischer Link"},
  };
  for (const auto& c : faelle) {
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    if (c.vorher) c.vorher(dir);
    const QStringList vorher = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString pfad = *c.antwort ? dir.filePath(QString::fromUtf8(c.antwort)) : QString();
    fe.dlg->datei = pfad;
    fe.dlg->fragen.clear();
    f->Bild->Adaten->trigger();
    if (c.geschrieben) {
      EXPECT_TRUE(fe.dlg->fragen.empty()) << c.was;
      EXPECT_EQ(lesen(pfad).toStdString(), csv) << c.was;
    } else {
      EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher) << c.was;
      ASSERT_EQ(fe.dlg->fragen.size(), c.grund ? 1u : 0u) << c.was;
      if (c.grund) {
        EXPECT_EQ(fe.dlg->fragen[0].art, DlgArt::Fehler) << c.was;
        EXPECT_TRUE(
            fe.dlg->fragen[0].text.startsWith(QStringLiteral("Die Daten wurden nicht gespeichert.\r")))
            << fe.dlg->fragen[0].text.toStdString();
        EXPECT_TRUE(fe.dlg->fragen[0].text.contains(QString::fromUtf8(c.grund)))
            << fe.dlg->fragen[0].text.toStdString();
      }
    }
    if (dir.exists("ziel.txt")) {
      EXPECT_EQ(lesen(dir.filePath("ziel.txt")), ALT) << c.was;
    }
  }
  EXPECT_EQ(fe.dlg->vorschlaege.front(), QStringLiteral("wellenbild.csv"));
  EXPECT_EQ(f->einstellungen(), w) << "saving changes nothing";
}

// Reading values off the picture.

void zeiger(QWidget* w, QPoint p, QEvent::Type art = QEvent::MouseMove) {
  QMouseEvent e(art, QPointF(p), QPointF(w->mapToGlobal(p)),
                art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

QImage gezeigt(QWidget* w) {
  QImage b(w->size(), QImage::Format_RGB32);
  w->render(&b, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return b;
}

bool gleich(const Ablesung& a, const Ablesung& b) {
  return a.gefunden == b.gefunden && a.zeile == b.zeile && a.spektrum == b.spektrum && a.index == b.index &&
         a.text == b.text;
}

// The pointer over a panel shows the nearest item's values beside it, on the
// screen only: the canvas, the copy and the saved picture stay the picture.
TEST(Ablesen, ThePointerOverAPanelShowsItsValuesOnTheScreenAndNeverInThePicture) {
  const Einstellungen w = Wahl(6, 500, 32, 3, false, false, true);
  Fenster fe = fenster(w);
  TForm1* f = fe.f.get();
  const QImage leinwand_vorher = leinwand(*f);
  EXPECT_FALSE(f->Bild->ablesung_sichtbar()) << "none before the pointer comes";
  struct Fall {
    const char* was;
    QPoint ort;
    int zeile;
    bool spektrum;
  };
  const Fall faelle[] = {
      {"row 0, u(t)", {200, 80}, 0, false},
      {"row 2, the samples", {230, 440}, 2, false},
      {"row 3, the DFT lines", {800, 620}, 3, true},
      {"row 1, the periodic spectrum", {700, 300}, 1, true},
  };
  for (const Fall& c : faelle) {
    zeiger(f->Bild, c.ort);
    const Ablesung soll = Ablesen(f->Bild->gezeigt(), f->Bild->arbeitsdaten(), c.ort.x(), c.ort.y());
    ASSERT_TRUE(soll.gefunden) << c.was;
    EXPECT_EQ(soll.zeile, c.zeile) << c.was;
    EXPECT_EQ(soll.spektrum, c.spektrum) << c.was;
    EXPECT_TRUE(f->Bild->ablesung_sichtbar()) << c.was;
    EXPECT_TRUE(gleich(f->Bild->ablesung(), soll)) << c.was << ": " << f->Bild->ablesung().text;
    // What a screen reader asks the picture for: the values.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f->Bild)->text(QAccessible::Name).toStdString(),
              soll.text)
        << c.was;
    // On the screen: the picture with the reading over it, near the point.
    const QImage bild = gezeigt(f->Bild);
    EXPECT_NE(bild.copy(0, 0, 1017, 708), leinwand_vorher) << c.was;
    // The ring around the point, in a colour of its own.
    const QImage um = bild.copy(soll.x - 8, soll.y - 8, 17, 17);
    bool ring = false;
    for (int y = 0; y < um.height(); ++y)
      for (int x = 0; x < um.width(); ++x) ring = ring || um.pixelColor(x, y) == Ablesefarbe(w);
    EXPECT_TRUE(ring) << c.was;
  }

  // Copied and saved, the picture alone.
  EXPECT_EQ(unterschied(leinwand(*f), leinwand_vorher), "");
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(unterschied(QGuiApplication::clipboard()->image(), leinwand_vorher), "");
  QTemporaryDir tmp;
  fe.dlg->datei = QDir(tmp.path()).filePath(QStringLiteral("bild.png"));
  f->Bild->Aspeichern->trigger();
  EXPECT_EQ(unterschied(QImage(fe.dlg->datei, "PNG"), leinwand_vorher), "");

  // Off every panel, and out of the picture: gone.
  zeiger(f->Bild, {500, 20});
  EXPECT_FALSE(f->Bild->ablesung_sichtbar()) << "between the columns";
  zeiger(f->Bild, {800, 620});
  ASSERT_TRUE(f->Bild->ablesung_sichtbar());
  QEvent weg(QEvent::Leave);
  QApplication::sendEvent(f->Bild, &weg);
  EXPECT_FALSE(f->Bild->ablesung_sichtbar());
  EXPECT_EQ(gezeigt(f->Bild).copy(0, 0, 1017, 708), leinwand_vorher);
  EXPECT_EQ(f->Bild->accessibleName(), QStringLiteral("Bild"));
}

// With the focus (Tab, or a click on a panel) the keys step through the
// values: the arrows along a panel and between rows, the page keys from panel
// to panel; Escape and leaving the picture take the reading away.
TEST(Ablesen, TheKeysStepFromItemToItemAndFromPanelToPanel) {
  const Einstellungen w = Wahl(9, 250, 16, 3, true, false, true);
  Fenster fe = fenster(w);
  TForm1* f = fe.f.get();
  const Einstellungen& s = f->Bild->gezeigt();
  const Arbeitsdaten& a = f->Bild->arbeitsdaten();
  // Tab from the last control before the picture.
  f->Bende->setFocus();
  QApplication::processEvents();
  for (int i = 0; i < 10 && QApplication::focusWidget() != f->Bild; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f->Bild) << "the picture is in the tab order";
  Ablesung soll = Ablesung_erste(s, a, 0, false);
  EXPECT_TRUE(gleich(f->Bild->ablesung(), soll)) << f->Bild->ablesung().text;

  struct Schritt {
    Qt::Key taste;
    Qt::KeyboardModifiers mit;
    std::function<Ablesung(const Ablesung&)> soll;
  };
  const Schritt schritte[] = {
      {Qt::Key_Right, Qt::NoModifier, [&](const Ablesung& v) { return Ablesung_weiter(s, a, v, 1); }},
      {Qt::Key_Right, Qt::ShiftModifier, [&](const Ablesung& v) { return Ablesung_weiter(s, a, v, 10); }},
      {Qt::Key_Left, Qt::NoModifier, [&](const Ablesung& v) { return Ablesung_weiter(s, a, v, -1); }},
      {Qt::Key_PageDown, Qt::NoModifier, [&](const Ablesung&) { return Ablesung_erste(s, a, 0, true); }},
      {Qt::Key_PageDown, Qt::NoModifier, [&](const Ablesung&) { return Ablesung_erste(s, a, 1, false); }},
      {Qt::Key_PageUp, Qt::NoModifier, [&](const Ablesung&) { return Ablesung_erste(s, a, 0, true); }},
      {Qt::Key_Right, Qt::NoModifier, [&](const Ablesung& v) { return Ablesung_weiter(s, a, v, 1); }},
      {Qt::Key_End, Qt::NoModifier, [&](const Ablesung& v) { return Ablesung_weiter(s, a, v, 1000000); }},
  };
  for (const Schritt& c : schritte) {
    soll = c.soll(soll);
    ASSERT_TRUE(soll.gefunden);
    QTest::keyClick(f->Bild, c.taste, c.mit);
    EXPECT_TRUE(gleich(f->Bild->ablesung(), soll)) << f->Bild->ablesung().text << " vs " << soll.text;
    EXPECT_EQ(f->Bild->accessibleName().toStdString(), soll.text);
  }
  // Down: the same frequency one row lower, up to the last row shown.
  for (int zeile = 1; zeile <= 3; ++zeile) {
    QTest::keyClick(f->Bild, Qt::Key_Down);
    EXPECT_EQ(f->Bild->ablesung().zeile, zeile);
    EXPECT_TRUE(f->Bild->ablesung().spektrum);
  }
  QTest::keyClick(f->Bild, Qt::Key_Down);
  EXPECT_EQ(f->Bild->ablesung().zeile, 3) << "no row below the last";
  EXPECT_EQ(f->einstellungen(), w) << "the keys read; they set nothing";

  // A setting changed: the same line of the same panel, read in the new
  // picture (N 16 to 64: another frequency).
  QTest::keyClick(f->Bild, Qt::Key_Left);
  const Ablesung vorher = f->Bild->ablesung();
  f->CBn_click(1);
  ASSERT_EQ(f->einstellungen().N, 64);
  EXPECT_TRUE(f->Bild->ablesung_sichtbar());
  EXPECT_TRUE(gleich(f->Bild->ablesung(), Ablesung_weiter(f->Bild->gezeigt(), a, vorher, 0)));
  EXPECT_NE(f->Bild->ablesung().text, vorher.text);

  QTest::keyClick(f->Bild, Qt::Key_Escape);
  EXPECT_FALSE(f->Bild->ablesung_sichtbar());
  QTest::keyClick(f->Bild, Qt::Key_Right);
  EXPECT_TRUE(f->Bild->ablesung_sichtbar()) << "the keys read again";
  // Tab leaves the picture, and its reading goes with it.
  f->CBu->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(f->Bild->ablesung_sichtbar());
}

}  // namespace
}  // namespace wb
