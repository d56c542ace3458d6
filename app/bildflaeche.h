#pragma once
// The picture as its own widget, under the window's controls: it draws the
// redraw onto its canvas and shows it, scales the picture with the window
// (larger for a projector, smaller on a small screen) and with the screen's
// pixel ratio, drawn anew at the device's pixels by the painter for every
// scale (canvas/skalen_canvas.h), never enlarged; and it has the picture's
// own menu: copy, save, the data, the export command, the second control
// row, and "Von vorn".
#include <QImage>
#include <QWidget>
#include <memory>

#include "app/dialoge.h"
#include "canvas/raster_canvas.h"
#include "canvas/skalen_canvas.h"
#include "plot/bild.h"
#include "signal/einstellungen.h"

class QAction;
class QMenu;

namespace wb {

// The picture's plot area: the canvas above the control row.
inline constexpr int FLAECHE_HOEHE = 686;

class Bildflaeche : public QWidget {
  Q_OBJECT

 public:
  // `reihe`: the height of the control row below the picture, which the
  // picture leaves free when it grows.
  Bildflaeche(std::shared_ptr<Dialoge> dialoge, int reihe, QWidget* parent);
  ~Bildflaeche() override;

  // The one redraw, for these settings; the widget shows it at once.
  void zeichnen(const Einstellungen& s);

  // The menu (right mouse button on the picture, or the menu key) and its
  // entries; their keys work anywhere in the window.
  QMenu* Mbild = nullptr;
  QAction* Akopieren = nullptr;
  QAction* Aspeichern = nullptr;
  QAction* Adaten = nullptr;
  QAction* Abefehl = nullptr;
  QAction* Aerweiterungen = nullptr;  // F2; triggers only: the window opens or closes its second row
  QAction* Avonvorn = nullptr;        // triggers only: the window resets its rows
  void Bild_kopieren();
  void Bild_speichern_unter();
  // The numbers of the rows shown, as CSV, through the safe writer.
  void Daten_speichern_unter();
  void Befehl_kopieren();
  void Menue_zeigen(const QPoint& global);

  const RasterCanvas& canvas() const { return canvas_; }
  const Arbeitsdaten& arbeitsdaten() const { return a_; }
  // The settings of the picture shown.
  const Einstellungen& gezeigt() const { return gezeigt_; }

  // The picture's scale in the window's units: larger than its normal size
  // the picture grows up to where the control row begins, smaller it
  // shrinks. At the normal size on a screen of ratio 1 it shows the canvas's
  // own pixels; otherwise it is drawn at the device's pixels.
  double massstab() const;
  // The height the second control row adds below the first (0: closed): the
  // normal size grows by it, and the picture keeps its pixels there.
  void zusatz_setzen(int zusatz);
  // Smaller than its normal size, the picture leaves `unten` pixels at the
  // bottom: 22 where the control row is one line (its radio groups reach up
  // into the picture's empty bottom), more where it wraps. `zeichnen`: draw
  // the picture anew now if that changes it (not when a resize follows).
  void unten_frei_lassen(int unten, bool zeichnen = true);
  // Where the picture lies in the widget and how large it is there.
  QRect bildbereich() const;
  // The picture at the device's pixels (with the screen's pixel ratio); null
  // while the canvas is shown as it is.
  QImage skaliert() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  // At the normal size on a screen of ratio 1: the canvas's own pixels.
  bool eins_zu_eins() const;
  // The scaled picture drawn anew: with the canvas in one redraw, or from the
  // data sets of the last one.
  void skaliert_zeichnen(bool mit_raster);

  std::shared_ptr<Dialoge> dialoge_;
  int reihe_;
  int unten_ = BILD_HOEHE - FLAECHE_HOEHE;
  RasterCanvas canvas_;
  Arbeitsdaten a_;
  Einstellungen gezeigt_;
  bool gezeichnet_ = false;  // a picture is there

  std::unique_ptr<SkalenCanvas> skaliert_;  // kept while size and ratio stay
  QString speicherort_;                     // where the picture was saved last
  QString datenort_;                        // where the data were saved last
  int zusatz_ = 0;
};

}  // namespace wb
