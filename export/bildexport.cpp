#include "export/bildexport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstring>
#include <memory>

#include "datei/bmp.h"
#include "plot/bild.h"
#include "plot/bilddatei.h"
#include "plot/optionen.h"

namespace wb {

namespace {

// The name in quotes, by appending: GCC 12 at -O3 takes "'" + s for an
// overlapping copy (a false -Wrestrict).
std::string zitiert(const std::string& pfad) {
  std::string z(1, '\'');
  z += Zeigbar(pfad);
  z += '\'';
  return z;
}

}  // namespace

std::string Bild_als_Datei(const Einstellungen& s, Dateiformat f, double zoom) {
  if (f == Dateiformat::SVG) return Bild_als_Svg(s, zoom);
  const std::unique_ptr<SkalenCanvas> pixel = Bild_skaliert(s, zoom);
  const SkalenCanvas& c = *pixel;
  if (f == Dateiformat::BMP) {
    const std::vector<unsigned char> bmp = datei::BMP_Datei(c.pixels(), c.width(), c.height(), c.width(), 24);
    return {bmp.begin(), bmp.end()};
  }
  // The canvas's pixels as an image over the same memory, for the encoder.
  const QImage bild(reinterpret_cast<const uchar*>(c.pixels()), c.width(), c.height(),
                    static_cast<qsizetype>(c.width()) * 4, QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer puffer(&bytes);
  puffer.open(QIODevice::WriteOnly);
  if (!bild.save(&puffer, "PNG")) return {};
  return bytes.toStdString();
}

std::string Grund(const std::string& pfad, const datei::Ergebnis& e) {
  switch (e.grund) {
    case datei::Grund::Keiner:
      break;
    case datei::Grund::Symbolischer_Link:
      return zitiert(pfad) + " is a symbolic link; not writing through it";
    case datei::Grund::Keine_Datei:
      return zitiert(pfad) + " exists and is not a regular file";
    case datei::Grund::Vorhanden:
      return zitiert(pfad) + " exists";
    case datei::Grund::Systemfehler:
      return "cannot write " + zitiert(pfad) + ": " + std::strerror(e.fehler);
  }
  return {};
}

}  // namespace wb
