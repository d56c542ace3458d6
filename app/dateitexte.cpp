#include "app/dateitexte.h"

#include <QFile>
#include <cstring>

namespace wb {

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
    case datei::Grund::Systemfehler:
      // The system's own text, in the desktop's language where it has one.
      return name + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e.fehler));
  }
  return {};
}

QString Bilddatei_schreiben(const QString& pfad, std::string_view inhalt) {
  const datei::Ergebnis e =
      datei::schreiben(QFile::encodeName(pfad).toStdString(), inhalt, datei::Modus::Ersetzen);
  return e.gelungen() ? QString() : Dateifehler_text(pfad, e);
}

}  // namespace wb
