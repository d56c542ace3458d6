#pragma once
// The window's files: writing them through the safe writer (datei/), and its
// reasons worded in German for the window's message boxes.
#include <QString>
#include <string_view>

#include "datei/schreiben.h"

namespace wb {

// Why `name` was not written, for a message box: the writer's reason, or the
// system's own text for an error.
QString Dateifehler_text(const QString& name, const datei::Ergebnis& e);

// Writes a picture the user saves under `pfad`: a file there is replaced
// whole and keeps its mode, a symbolic link is refused. Empty on success,
// else the reason in German.
QString Bilddatei_schreiben(const QString& pfad, std::string_view inhalt);

}  // namespace wb
