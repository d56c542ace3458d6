// wellenbild-export: the WELLENBILD picture for given settings as a PNG, BMP
// or SVG file, without a window, a display or a toolkit.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "datei/schreiben.h"
#include "export/bildexport.h"
#include "export/exportwahl.h"

namespace {

void melden(const std::string& zeile) { std::fprintf(stderr, "wellenbild-export: %s\n", zeile.c_str()); }

// Out of memory: one line instead of an abort, and a way out where there is one.
int kein_speicher(double zoom) {
  char k[32];
  std::snprintf(k, sizeof k, "%g", zoom);
  melden(zoom > 1
             ? std::string("not enough memory for the picture at --zoom ") + k + "; a smaller zoom needs less"
             : std::string("not enough memory for the picture"));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumente(argv + 1, argv + argc);
  const wb::Aufruf aufruf = wb::Aufruf_lesen(argumente);
  switch (aufruf.art) {
    case wb::Aufruf::Art::Hilfe:
      // A help that did not arrive (a full disk, a closed pipe) is a failure.
      if (std::fputs(wb::Hilfetext().c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        melden(std::string("cannot write the help: ") + std::strerror(errno));
        return 1;
      }
      return 0;
    case wb::Aufruf::Art::Fehler:
      melden(aufruf.meldung);
      return 2;
    case wb::Aufruf::Art::Auftrag:
      break;
  }
  const wb::Exportauftrag& auftrag = aufruf.auftrag;
  // Refuse a bad target before any drawing is done.
  if (const std::string m = wb::Grund(auftrag.datei, wb::datei::Ziel_pruefen(auftrag.datei)); !m.empty()) {
    melden(m);
    return 2;
  }
  // Ctrl+C, kill or a closed terminal while writing leave no temporary file.
  wb::datei::Abbruch_raeumt_auf();
  try {
    const wb::datei::Ergebnis e = wb::Bild_schreiben(auftrag);
    if (e.grund == wb::datei::Grund::Systemfehler && e.fehler == ENOMEM) return kein_speicher(auftrag.zoom);
    if (const std::string m = wb::Grund(auftrag.datei, e); !m.empty()) {
      melden(m);
      return 2;
    }
  } catch (const std::bad_alloc&) {
    return kein_speicher(auftrag.zoom);
  }
  return 0;
}
