#include "app/dateitexte.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace wb {

namespace {

// The reason for a system error in German, naming the folder the file was to
// go to (`ordner`); `vorhanden`: a file of that name exists. The folder
// stands on a line of its own, as in the capture's report: a long path
// widens the box no more than it must.
QString systemgrund(int fehler, const QString& ordner, bool vorhanden) {
  const QString o = QStringLiteral("\r    \"") + ordner + QStringLiteral("\"\r");
  switch (fehler) {
    case EACCES:
    case EPERM:
      return vorhanden
                 ? QStringLiteral("Keine Berechtigung, die vorhandene Datei im Verzeichnis%1zu ersetzen.")
                       .arg(o)
                 : QStringLiteral("Keine Berechtigung, im Verzeichnis%1zu schreiben.").arg(o);
    case EROFS:
      return QStringLiteral("Das Verzeichnis%1liegt auf einem schreibgeschützten Datenträger.").arg(o);
    case ENOSPC:
      return QStringLiteral("Auf dem Datenträger mit dem Verzeichnis%1ist kein Platz mehr frei.").arg(o);
    case EDQUOT:
      return QStringLiteral("Ihr Speicherplatz auf dem Datenträger mit dem Verzeichnis%1ist ausgeschöpft.")
          .arg(o);
    case EFBIG:
      return QStringLiteral("Die Datei ist zu groß für das Verzeichnis%1(Grenze der Dateigröße).").arg(o);
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("Das Verzeichnis%1gibt es nicht.").arg(o);
    case ENOMEM:
      return QStringLiteral("Nicht genug Arbeitsspeicher, um die Datei zu erzeugen.");
    default:
      // The system's own text, in the desktop's language where it has one.
      return QStringLiteral("Fehler beim Schreiben in das Verzeichnis%1%2")
          .arg(o, QString::fromLocal8Bit(std::strerror(fehler)));
  }
}

}  // namespace

QString Dateifehler_text(const QString& name, const datei::Ergebnis& e) {
  const QString zitiert = QStringLiteral("\"") + name + QStringLiteral("\"");
  switch (e.grund) {
    case datei::Grund::Keiner:
      break;
    case datei::Grund::Symbolischer_Link:
      return zitiert + QStringLiteral(" ist ein symbolischer Link; durch ihn wird nicht geschrieben.");
    case datei::Grund::Keine_Datei:
      return zitiert + QStringLiteral(" ist vorhanden und keine gewöhnliche Datei.");
    case datei::Grund::Vorhanden:
      return zitiert + QStringLiteral(" ist schon vorhanden.");
    case datei::Grund::Systemfehler: {
      // A bare name lies in the working directory.
      const QFileInfo info(name);
      struct stat st {};
      const bool vorhanden = ::lstat(QFile::encodeName(name).constData(), &st) == 0;
      return name + QStringLiteral(": ") + systemgrund(e.fehler, info.absolutePath(), vorhanden);
    }
  }
  return {};
}

QString Bilddatei_schreiben(const QString& pfad, const datei::Erzeuger& erzeugen) {
  const datei::Ergebnis e =
      datei::schreiben(QFile::encodeName(pfad).toStdString(), erzeugen, datei::Modus::Ersetzen);
  return e.gelungen() ? QString() : Dateifehler_text(pfad, e);
}

QString Bilddatei_schreiben(const QString& pfad, std::string_view inhalt) {
  const datei::Ergebnis e =
      datei::schreiben(QFile::encodeName(pfad).toStdString(), inhalt, datei::Modus::Ersetzen);
  return e.gelungen() ? QString() : Dateifehler_text(pfad, e);
}

}  // namespace wb
