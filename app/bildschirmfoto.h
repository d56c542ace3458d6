#pragma once
// The screen capture: the whole primary screen, pixel for pixel, stored as
// WELLENBILD01.BMP ... WELLENBILD99.BMP in the working directory.
//
// The grab sits behind a small interface so tests can hand in a picture of
// their own; everything after the grab is plain file work.
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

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

// A top-level window that was closed just before the copy (the question):
// where it lay on the screen, frame included, in device pixels, and on X11 the
// window the display server shows for it (the window manager's frame, or the
// window itself without one).
struct Fensterspur {
  QRect rahmen;
  std::uint32_t x_fenster = 0;  // 0: not known
};

// The screen as the capture sees it: its picture, whether a closed window is
// still shown, and the clock the wait runs on.
class Bildschirmgreifer {
 public:
  virtual ~Bildschirmgreifer() = default;
  virtual Bildschirmbild greifen() = 0;
  // True while the display server still shows the window of `spur`. Without
  // such knowledge: false, and only the picture decides.
  virtual bool noch_gezeigt(const Fensterspur& spur);
  virtual std::chrono::milliseconds jetzt();
  virtual void pause(std::chrono::milliseconds dauer);
};

// The real screen through the toolkit (X11: the root window, unchanged).
class QtBildschirmgreifer final : public Bildschirmgreifer {
 public:
  Bildschirmbild greifen() override;
  bool noch_gezeigt(const Fensterspur& spur) override;
};

// Notes every top-level window hidden while it lives: the question box whose
// traces the copy must not hold.
class Fensterbeobachter : public QObject {
 public:
  Fensterbeobachter();
  ~Fensterbeobachter() override;
  const std::vector<Fensterspur>& spuren() const { return spuren_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::vector<Fensterspur> spuren_;
};

// How long the copy waits for a closed window to leave the screen.
inline constexpr std::chrono::milliseconds BMP_WARTEGRENZE{3000};
// The pause between two looks at the screen.
inline constexpr std::chrono::milliseconds BMP_WARTESCHRITT{10};

// The screen at the first moment when none of the windows of `spuren` is shown
// any more and `fenster` shows there what it paints; a null picture and
// `sauber` false when that has not happened within `grenze`. The window is
// painted directly and no event is processed meanwhile, so no other handler
// runs and no input reaches the program during the wait.
struct Aufnahme {
  Bildschirmbild bild;
  bool sauber = false;
};
Aufnahme Bildschirm_aufnehmen(Bildschirmgreifer& greifer, QWidget& fenster,
                              const std::vector<Fensterspur>& spuren,
                              std::chrono::milliseconds grenze = BMP_WARTEGRENZE);

// While it lives, user input (mouse, keys, wheel, touch) reaches no object of
// the program. At its end the input that arrived meanwhile is taken from the
// queues and dropped.
class Eingabesperre : public QObject {
 public:
  Eingabesperre();
  ~Eingabesperre() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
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
// `verzeichnis`: the working directory, as an absolute path.
QString BMP_gespeichert(const QString& name, const QString& verzeichnis);
// The question was still on the screen when the wait ran out.
QString BMP_nicht_sauber(const QString& name);

// The wait cursor while it lives.
class Sanduhr {
 public:
  Sanduhr();
  ~Sanduhr();
  Sanduhr(const Sanduhr&) = delete;
  Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace wb
