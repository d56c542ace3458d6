// wellenbild-export: the WELLENBILD picture for given settings as a PNG, BMP
// or SVG file, without a window and without a display.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "datei/schreiben.h"
#include "export/bildexport.h"
#include "export/exportwahl.h"

namespace {

// A tool run from scripts stays quiet on success. The toolkit's notice that
// it has no runtime directory concerns nothing this tool does.
void meldungen(QtMsgType typ, const QMessageLogContext&, const QString& text) {
  if (typ == QtDebugMsg || typ == QtInfoMsg) return;
  if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  std::fprintf(stderr, "wellenbild-export: %s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumente(argv + 1, argv + argc);
  const wb::Aufruf aufruf = wb::Aufruf_lesen(argumente);
  switch (aufruf.art) {
    case wb::Aufruf::Art::Hilfe:
      std::fputs(wb::Hilfetext().c_str(), stdout);
      return 0;
    case wb::Aufruf::Art::Fehler:
      std::fprintf(stderr, "wellenbild-export: %s\n", aufruf.meldung.c_str());
      return 2;
    case wb::Aufruf::Art::Auftrag:
      break;
  }
  const wb::Exportauftrag& auftrag = aufruf.auftrag;
  // Refuse a bad target before any drawing is done.
  if (const std::string m = wb::Grund(auftrag.datei, wb::datei::Ziel_pruefen(auftrag.datei)); !m.empty()) {
    std::fprintf(stderr, "wellenbild-export: %s\n", m.c_str());
    return 2;
  }

  // The image encoders live in the toolkit and are set up with its
  // application object; nothing here is shown, so the offscreen platform
  // needs no display, whatever the session has. The toolkit gets no user
  // arguments (it would act on -platform, -display).
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(meldungen);
  int qt_argc = 1;
  char name[] = "wellenbild-export";
  char* qt_argv[] = {name, nullptr};
  QGuiApplication app(qt_argc, qt_argv);

  const std::string inhalt = wb::Bild_als_Datei(auftrag.bild, auftrag.format, auftrag.zoom);
  if (inhalt.empty()) {
    std::fprintf(stderr, "wellenbild-export: the picture could not be encoded\n");
    return 1;
  }
  const wb::datei::Ergebnis e = wb::datei::schreiben(auftrag.datei, inhalt, wb::datei::Modus::Ersetzen);
  if (const std::string m = wb::Grund(auftrag.datei, e); !m.empty()) {
    std::fprintf(stderr, "wellenbild-export: %s\n", m.c_str());
    return 2;
  }
  return 0;
}
