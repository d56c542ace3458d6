#pragma once
// The window's files: writing them through the safe writer (datei/), and its
// reasons worded in German for the window's message boxes.
#include <QString>
#include <string_view>

#include "datei/schreiben.h"

namespace wb {

// Why `name` was not written, for a message box: the writer's reason, the
// common system errors in German with the folder named (no permission, a
// read-only medium, no space, too large, a missing folder, no memory), any
// other with the system's own text.
QString Dateifehler_text(const QString& name, const datei::Ergebnis& e);

// Writes a picture (or its data) the user saves under `pfad`, made while it is written: a
// file there is replaced whole and keeps its mode, a symbolic link is
// refused. Empty on success, else the reason in German.
QString Bilddatei_schreiben(const QString& pfad, const datei::Erzeuger& erzeugen);
QString Bilddatei_schreiben(const QString& pfad, std::string_view inhalt);

}  // namespace wb
