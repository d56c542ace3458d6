/*
 * Runs the screen capture from the question to the closing message, and supplies the texts for
 * both. The window traces gathered while the question is open go to Bildschirm_aufnehmen, which
 * waits on them before it copies the screen. The copy is then encoded straight into the new file.
 * Failures inside the locked block end up as text in one string, which decides the final dialog.
 */
#include "app/bildschirmfoto.h"

#include <QDir>
#include <QGuiApplication>
#include <QWidget>
#include <cerrno>
#include <new>
#include <string>

#include "app/dateitexte.h"
#include "app/eingabesperre.h"
#include "app/foto_nummer.h"
#include "datei/bmp.h"
#include "datei/schreiben.h"

namespace wb {

namespace {

// Writes the screen's picture as a BMP file, encoded while it is written,
// never replacing anything under `name`.
datei::Ergebnis BMP_schreiben(const std::string& name, const Bildschirmbild& b) {
  // RGB32 has four bytes per pixel, so the bits can be read as 32-bit values and bytesPerLine() /
  // 4 is the row stride in pixels.
  const QImage rgb = b.bild.convertToFormat(QImage::Format_RGB32);
  return datei::schreiben(
      name,
      [&](const datei::Senke& senke) {
        return datei::BMP_schreiben(reinterpret_cast<const std::uint32_t*>(rgb.constBits()), rgb.width(),
                                    rgb.height(), rgb.bytesPerLine() / 4, BMP_Bits(b.tiefe), senke);
      },
      datei::Modus::Nie_ersetzen);
}

}  // namespace

// A depth of 30 gives 32; 16 and 24 both give 24.
int BMP_Bits(int tiefe) { return tiefe > 24 ? 32 : 24; }

void Bildschirmfoto_speichern(Dialoge& dialoge, Bildschirmgreifer& greifer, QWidget& fenster) {
  std::vector<Fensterspur> spuren;
  DlgKnopf antwort;
  {
    // Where the question lay: it must be gone from there before the copy.
    const Fensterbeobachter beobachter;
    antwort = dialoge.zeigen(&fenster, DlgArt::Bestaetigung, Ja | Nein, BMP_Frage());
    // Taken before the observer goes out of scope, so the traces hold no window closed later.
    spuren = beobachter.spuren();
  }
  if (antwort == Nein) return;
  const int nummer = BMP_freie_Nummer();
  if (nummer == 0) {
    dialoge.zeigen(&fenster, DlgArt::Warnung, OK, BMP_keine_Nummer());
    return;
  }
  const std::string name = BMP_Dateiname(nummer);
  const QString qname = QString::fromStdString(name);
  // Filled under the lock but shown after it: the user could not answer a box while input is
  // blocked. Empty means the file was stored.
  QString fehler;
  {
    // No click or key reaches the program until the copy is stored.
    const Eingabesperre sperre;
    const Sanduhr warten;
    try {
      const Aufnahme a = Bildschirm_aufnehmen(greifer, fenster, spuren);
      // Tested before the image: a wait that ran out also returns a null image and would otherwise
      // be reported as an unreadable platform.
      if (!a.sauber) {
        fehler = BMP_nicht_sauber(qname);
      } else if (a.bild.bild.isNull()) {
        fehler =
            QStringLiteral("%1: Die Bildschirm- Anzeige kann auf der Plattform \"%2\" nicht gelesen werden.")
                .arg(qname, QGuiApplication::platformName());
      } else {
        const datei::Ergebnis e = BMP_schreiben(name, a.bild);
        if (!e.gelungen()) fehler = Dateifehler_text(qname, e);
      }
    } catch (const std::bad_alloc&) {
      fehler = Dateifehler_text(qname, {datei::Grund::Systemfehler, ENOMEM});
    }
  }
  if (!fehler.isEmpty()) {
    dialoge.zeigen(&fenster, DlgArt::Fehler, OK, fehler);
    return;
  }
  dialoge.zeigen(&fenster, DlgArt::Bestaetigung, OK,
                 BMP_gespeichert(qname, QDir::toNativeSeparators(QDir::currentPath())));
}

QString BMP_Frage() {
  return QStringLiteral(
      "Möchten Sie die aktuelle Bildschirm- Anzeige\r\r  wirklich als  BITMAP- DATEI  abspeichern ?\r\r"
      "              [ Dateigröße ca. 3-5 MB ] \r\r");
}

QString BMP_keine_Nummer() {
  return QStringLiteral(
      "     Keine freie Nummer für  BITMAP- DATEI  vorhanden.\r      Alle Nummern von 01 mit 99 sind "
      "bereits belegt.\r\r Die Bildschirm- Anzeige kann  N I C H T  gespeichert werden.\r\r    Abhilfe: "
      "Löschen Sie eine nicht mehr benötigte Datei.");
}

QString BMP_gespeichert(const QString& name, const QString& verzeichnis) {
  return QStringLiteral("Die aktuelle Bildschirm- Anzeige wurde im Verzeichnis\r\r    ") + verzeichnis +
         QStringLiteral("\r\rals Datei  >>") + name + QStringLiteral("<<  abgespeichert.");
}

QString BMP_nicht_sauber(const QString& name) {
  // arg() binds to the literal before the + joins the name, so a percent sign in the name is left
  // alone. Milliseconds become whole seconds, rounded down.
  return name + QStringLiteral(
                    ": Die Abfrage war nach %1 Sekunden noch auf dem Bildschirm zu sehen.\r\rDie Bildschirm- "
                    "Anzeige wurde  N I C H T  gespeichert.")
                    .arg(BMP_WARTEGRENZE.count() / 1000);
}

}  // namespace wb
