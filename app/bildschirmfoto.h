#pragma once
// "Bild --> BMP": the whole primary screen, pixel for pixel, stored as
// WELLENBILD01.BMP ... WELLENBILD99.BMP in the working directory. This is the
// flow and its dialogs; the parts are the numbering (app/foto_nummer.h), the
// copy of the screen (app/bildschirmgreifer.h), the input lock
// (app/eingabesperre.h), the BMP encoding (datei/bmp.h) and the safe writing
// (datei/schreiben.h).
#include <QString>

#include "app/bildschirmgreifer.h"
#include "app/dialoge.h"

class QWidget;

namespace wb {

// Asks, finds the lowest free number, copies the screen once the question has
// left it, writes the file without ever replacing anything, and reports
// the name, or why nothing was stored. Draws nothing and changes no setting.
void Bildschirmfoto_speichern(Dialoge& dialoge, Bildschirmgreifer& greifer, QWidget& fenster);

// Bits per pixel of the file for a screen depth: 32 for a deeper screen than
// 24 bits, else 24 (shallower screens lose nothing in 24 bits).
int BMP_Bits(int tiefe);

// The texts of the capture's dialogs (\r is a line break).
QString BMP_Frage();
QString BMP_keine_Nummer();
// `verzeichnis`: the working directory, as an absolute path.
QString BMP_gespeichert(const QString& name, const QString& verzeichnis);
// The question was still on the screen when the wait ran out.
QString BMP_nicht_sauber(const QString& name);

}  // namespace wb
