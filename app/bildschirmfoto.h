#pragma once
// The screen capture: the whole primary screen, pixel for pixel, stored as
// WELLENBILD01.BMP ... WELLENBILD99.BMP in the working directory.
//
// The grab sits behind a small interface so tests can hand in a picture of
// their own; everything after the grab is plain file work.
#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace wb {

inline constexpr int BMP_LETZTE_NUMMER = 99;

// "WELLENBILD" + two digits + ".BMP", no directory part.
std::string BMP_Dateiname(int nummer);

// The lowest number from 1 to 99 whose file cannot be opened for reading; 0
// when all are taken. Every file opened is closed again at once.
int BMP_freie_Nummer();

// The whole primary screen in device pixels, with the screen's colour depth.
struct Bildschirmbild {
  QImage bild;    // null: no picture
  int tiefe = 0;  // bits per pixel of the screen
};

class Bildschirmgreifer {
 public:
  virtual ~Bildschirmgreifer() = default;
  virtual Bildschirmbild greifen() = 0;
};

// The real screen through the toolkit (X11: the root window, unchanged).
class QtBildschirmgreifer final : public Bildschirmgreifer {
 public:
  Bildschirmbild greifen() override;
};

// Bits per pixel of the file for a screen depth: 32 for a deeper screen than
// 24 bits, else 24 (shallower screens lose nothing in 24 bits).
int BMP_Bits(int tiefe);

// A complete uncompressed Windows BMP (file header, 40-byte information
// header, bottom-up rows padded to 4 bytes). Empty when the file would not fit
// the format's 32-bit sizes.
std::vector<unsigned char> BMP_Datei(const QImage& bild, int bits);

// Writes `daten` under `name` in the working directory. Returns 0 or an errno
// value. The data go to a new temporary file first and are then put in place
// without replacing anything, so a failed write leaves nothing under `name`,
// no symbolic link is followed, and a file that has appeared since the search
// stays untouched. An existing entry is replaced only when it is a regular
// file that still cannot be opened for reading.
int BMP_schreiben(const std::string& name, const std::vector<unsigned char>& daten);

// The texts of the capture's dialogs (\r is a line break).
QString BMP_Frage();
QString BMP_keine_Nummer();
QString BMP_gespeichert(const QString& name);

// The wait cursor while it lives.
class Sanduhr {
 public:
  Sanduhr();
  ~Sanduhr();
  Sanduhr(const Sanduhr&) = delete;
  Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace wb
