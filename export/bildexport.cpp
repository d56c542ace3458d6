#include "export/bildexport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "app/ohne_sigxfsz.h"
#include "app/rasterbild.h"
#include "canvas/raster_canvas.h"
#include "canvas/svg_canvas.h"
#include "plot/bild.h"

namespace wb {

namespace {

template <class C>
void zeichnen(C& c, const Bildwahl& w) {
  const Bildvorgabe v = Vorgabe(w);
  const auto a = std::make_unique<Arbeitsdaten>();  // half a megabyte: not on the stack
  Bild_zeichnen(c, v.s, v.fenster, v.rgf, *a);
}

// The name in quotes, by appending: GCC 12 at -O3 takes "'" + s for an
// overlapping copy (a false -Wrestrict).
std::string zitiert(const std::string& pfad) {
  std::string z(1, '\'');
  z += Zeigbar(pfad);
  z += '\'';
  return z;
}

std::string grund(const std::string& pfad, int fehler) {
  return "cannot write " + zitiert(pfad) + ": " + std::strerror(fehler);
}

std::string verzeichnis(const std::string& pfad) {
  const auto schraeg = pfad.find_last_of('/');
  if (schraeg == std::string::npos) return ".";
  if (schraeg == 0) return "/";
  return pfad.substr(0, schraeg);
}

}  // namespace

QImage Bild_als_Raster(const Bildwahl& w) {
  RasterCanvas c(BILD_BREITE, BILD_HOEHE);
  zeichnen(c, w);
  return Rasterbild(std::as_const(c)).copy();  // the canvas ends here
}

std::string Bild_als_Svg(const Bildwahl& w) {
  TabellenSchriftmass mass;
  SvgCanvas c(BILD_BREITE, BILD_HOEHE, mass);
  zeichnen(c, w);
  return c.dokument();
}

std::string Bild_als_Datei(const Bildwahl& w, Dateiformat f) {
  if (f == Dateiformat::SVG) return Bild_als_Svg(w);
  QByteArray bytes;
  QBuffer puffer(&bytes);
  puffer.open(QIODevice::WriteOnly);
  if (!Bild_als_Raster(w).save(&puffer, f == Dateiformat::PNG ? "PNG" : "BMP")) return {};
  return bytes.toStdString();
}

std::string Ziel_pruefen(const std::string& pfad) {
  struct stat st {};
  if (lstat(pfad.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return zitiert(pfad) + " is a symbolic link; not writing through it";
    if (!S_ISREG(st.st_mode)) return zitiert(pfad) + " exists and is not a regular file";
    // The rename would replace it anyway; a file the user may not write stays.
    if (access(pfad.c_str(), W_OK) != 0) return grund(pfad, errno);
    return {};
  }
  if (errno != ENOENT) return grund(pfad, errno);
  if (access(verzeichnis(pfad).c_str(), W_OK | X_OK) != 0) return grund(pfad, errno);
  return {};
}

std::string Datei_schreiben(const std::string& pfad, std::string_view inhalt) {
  if (std::string m = Ziel_pruefen(pfad); !m.empty()) return m;
  // A file that is replaced keeps its permissions (a private 600 stays 600).
  struct stat alt {};
  const bool ersetzt = lstat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);
  const std::string dir = verzeichnis(pfad);
  const OhneSigxfsz ohne_signal;
  // A fresh name beside the target (same file system, so the rename is
  // atomic), created exclusively: nothing that exists is ever opened.
  std::string temp;
  int fd = -1;
  for (int versuch = 0; fd < 0 && versuch < 100; ++versuch) {
    temp = dir + "/.wellenbild-export-" + std::to_string(getpid()) + "-" + std::to_string(versuch) + ".tmp";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return grund(pfad, errno);
  }
  if (fd < 0) return grund(pfad, EEXIST);

  int fehler = 0;
  if (ersetzt && fchmod(fd, alt.st_mode & 07777 & ~(S_ISUID | S_ISGID)) != 0) fehler = errno;
  for (std::size_t geschrieben = 0; geschrieben < inhalt.size() && !fehler;) {
    const ssize_t n = write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n > 0)
      geschrieben += static_cast<std::size_t>(n);
    else if (n == 0)
      fehler = EIO;
    else if (errno != EINTR)
      fehler = errno;
  }
  // On disk before the rename, so that a crash leaves the old file or the new.
  if (!fehler && fsync(fd) != 0) fehler = errno;
  if (close(fd) != 0 && !fehler) fehler = errno;
  std::string m = fehler ? grund(pfad, fehler) : Ziel_pruefen(pfad);
  if (m.empty() && rename(temp.c_str(), pfad.c_str()) != 0) m = grund(pfad, errno);
  if (!m.empty()) unlink(temp.c_str());
  return m;
}

}  // namespace wb
