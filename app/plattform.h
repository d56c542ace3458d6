#pragma once
// What the window needs of the screen, as plain values.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace wb {

struct Bildschirm {
  int breite = 0;  // primary screen, device pixels
  int hoehe = 0;
  int dpi_x = 96;  // logical horizontal resolution in pixels per inch
  QRect flaeche;   // the same screen in the units windows are placed in
  QRect frei;      // of it, what panels and docks leave to windows
  // The toolkit's scale factor where its environment variable sets one
  // ("QT_SCALE_FACTOR=1.25"); empty where the desktop's dpi decides.
  QString skalierung_umgebung;
  // Of dpi_x, the desktop's own (Xft.dpi), without the toolkit's scale
  // factors from the environment.
  int dpi_desktop = 96;
};

Bildschirm primaerer_bildschirm();

// The toolkit's scale factors from the environment, checked before it
// starts: a factor of 0, below 0, not a number or huge left a window of no
// size or beyond all screens, and a process nobody could see. A value outside
// 0.5 ... 5 is taken out of the environment; the answer is one line for
// stderr per value taken out.
inline constexpr double SKALA_MIN = 0.5;
inline constexpr double SKALA_MAX = 5;
bool Skalenfaktor_zulaessig(std::string_view wert);        // QT_SCALE_FACTOR: "1.25"
bool Bildschirmfaktoren_zulaessig(std::string_view wert);  // QT_SCREEN_SCALE_FACTORS: "1.5;HDMI-1=2"
std::string Skalenumgebung_pruefen();

// Before the application object: how the toolkit maps the desktop's
// resolution onto the window, which is laid out in pixels.
void Skalierung_einrichten();
// After it: the classic compact style, whose metrics the control row was
// laid out for (with Fusion, " 1000" and "variabel" were cut).
void Stil_einrichten();

// Outer window size and its centred position: 28 pixels at the bottom of the
// screen are left out of the vertical centring; integer division truncates.
// Screen and window in the same units: device-independent pixels, which are
// device pixels at ratio 1.
inline constexpr int FENSTER_BREITE = 1024;
inline constexpr int FENSTER_HOEHE = 740;
QPoint Fensterposition(int bildschirm_breite, int bildschirm_hoehe);
// The window's top-left corner on this screen.
QPoint Fensterposition(const Bildschirm& b);

// Where the window's frame goes and how large its client area is: the
// centred place above for the frame, the client area at its normal size;
// where that does not fit the screen's free area, the client area smaller
// (the picture scales down, the control row keeps its size) and the frame
// centred in the free area, never beyond its top-left corner. `rand`: the
// frame around the client area (none without a window manager).
struct Fensterplatz {
  QPoint rahmen;
  QSize client;
};
Fensterplatz Fensterplatz_fuer(const Bildschirm& b, const QMargins& rand, QSize normal);

// At a fractional pixel ratio the toolkit gives the screen's free area in
// rounded units (its edges up to half a unit, a shifted edge a whole unit,
// beyond the device's pixels), and a window's corner and size are rounded
// once more. Within the area returned, a window with its frame (margins
// rounded up) lies in the device's free area whatever the rounding; at a
// whole ratio it is `frei` itself. `ursprung`: the screen's corner, where
// the toolkit's units and the device's meet.
QRect Sicher_frei(const QRect& frei, QPoint ursprung, double verhaeltnis);

// The frame a window manager puts around the window `w`, in the units windows
// are placed in, rounded up (at a fractional pixel ratio the whole frame then
// fits where the place leaves room for it); none while no frame is known.
// On X11 from the window manager's own account (_NET_FRAME_EXTENTS), which it
// gives before the window shows when asked.
std::optional<QMargins> Fensterrahmen(const QWidget& w);
// Asks the window manager for that account before `w` shows, and waits for
// it a moment at most; nothing where no window manager offers it.
void Fensterrahmen_erfragen(QWidget& w);

// The display check at start.
// Which message the display check shows: none, or what it asks for.
enum class Anzeigefall {
  Keiner,
  Aufloesung,            // at least 1024 x 768 pixels
  AufloesungUndSchrift,  // that, and 96 dpi
  Schrift,               // 96 dpi
};
Anzeigefall Anzeigepruefung(bool kleine_schrift, int breite, int hoehe);
// The message's text; `skalierung_umgebung` (as in Bildschirm) names the
// toolkit's scale factor as the cause where it is one, and `desktop_auch`
// the desktop's own scaling beside it, so that one message names all there
// is to change.
QString Anzeigetext(Anzeigefall f, const QString& skalierung_umgebung = {}, bool desktop_auch = false);
bool Kleine_Schrift(const Bildschirm& b);

}  // namespace wb
