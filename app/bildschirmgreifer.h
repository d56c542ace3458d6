#pragma once
// Copying the screen: the whole primary screen, pixel for pixel, taken only
// once a closed question has left it and the window shows its own picture
// there. The grab sits behind a small interface so tests can hand in a
// picture of their own.
#include <QImage>
#include <QObject>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <vector>

class QWidget;

namespace wb {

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
  // Waits until the display server shows none of the windows of `spuren`, at
  // the latest until `ende` on this screen's clock; false when one is still
  // shown then. Here by asking noch_gezeigt between pauses.
  virtual bool warten_bis_weg(const std::vector<Fensterspur>& spuren, std::chrono::milliseconds ende);
  virtual std::chrono::milliseconds jetzt();
  virtual void pause(std::chrono::milliseconds dauer);
};

// The real screen through the toolkit (X11: the root window, unchanged). On
// X11 the wait ends with the display server's own notice that the window
// was unmapped or destroyed, not at the next look.
class QtBildschirmgreifer final : public Bildschirmgreifer {
 public:
  Bildschirmbild greifen() override;
  bool noch_gezeigt(const Fensterspur& spur) override;
  bool warten_bis_weg(const std::vector<Fensterspur>& spuren, std::chrono::milliseconds ende) override;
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

// How long the copy waits at most for a closed window to leave the screen:
// a window manager that keeps it longer has stopped working.
inline constexpr std::chrono::milliseconds BMP_WARTEGRENZE{3000};
// The pause between two looks at the screen.
inline constexpr std::chrono::milliseconds BMP_WARTESCHRITT{10};

// The screen at the first moment when none of the windows of `spuren` is shown
// any more (Bildschirmgreifer::warten_bis_weg) and `fenster` shows there what
// it paints; a null picture and `sauber` false when that has not happened
// within `grenze`. The window is painted directly and no event is processed
// meanwhile, so no other handler runs and no input reaches the program during
// the wait.
struct Aufnahme {
  Bildschirmbild bild;
  bool sauber = false;
};
Aufnahme Bildschirm_aufnehmen(Bildschirmgreifer& greifer, QWidget& fenster,
                              const std::vector<Fensterspur>& spuren,
                              std::chrono::milliseconds grenze = BMP_WARTEGRENZE);

}  // namespace wb
