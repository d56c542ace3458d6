#pragma once
// The picture as its own widget, under the window's controls: it draws the
// redraw onto its canvas and shows it, scales the picture with the window
// (larger for a projector, smaller on a small screen) and with the screen's
// pixel ratio, drawn anew at the device's pixels by the painter for every
// scale (canvas/skalen_canvas.h), never enlarged; and it has the picture's
// own menu: copy, save, the data, the export command, the second control
// row, and "Von vorn". Pointed at (or stepped through with the keys once it
// has the focus), it shows the values of the nearest point, sample or line
// over the picture, never in it: copies, files and captures hold the
// picture alone.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

#include "app/dialoge.h"
#include "canvas/raster_canvas.h"
#include "canvas/skalen_canvas.h"
#include "plot/ablesen.h"
#include "plot/bild.h"
#include "signal/einstellungen.h"

class QAction;
class QMenu;

namespace wb {

// The colour of the mark on the point read: one the picture does not use.
QColor Ablesefarbe(const Einstellungen& s);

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

  // The reading shown (gefunden false: none), and whether it is on the
  // screen now.
  const Ablesung& ablesung() const { return ablesung_; }
  bool ablesung_sichtbar() const { return ablesung_.gefunden && !verborgen_; }
  // While it lives (a screen capture grabbing), no reading on the screen.
  class Ohne_ablesung {
   public:
    explicit Ohne_ablesung(Bildflaeche& b);
    ~Ohne_ablesung();
    Ohne_ablesung(const Ohne_ablesung&) = delete;
    Ohne_ablesung& operator=(const Ohne_ablesung&) = delete;

   private:
    Bildflaeche& b_;
    bool vorher_;
  };

  // The picture at its normal size (1017 x 708), as the menu copies it.
  const RasterCanvas& canvas() const;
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
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  // At the normal size on a screen of ratio 1: the canvas's own pixels.
  bool eins_zu_eins() const;
  // A point of the widget in the picture's pixels, and the middle of a
  // picture pixel in the widget.
  QPoint bildpunkt(QPointF p) const;
  QPointF widgetpunkt(int x, int y) const;
  // The reading at a point of the widget (the pointer), or from the keys.
  void ablesen_bei(QPointF p);
  void ablesung_setzen(const Ablesung& a, bool vom_zeiger);
  // After a redraw: the same place read anew in the new picture.
  void ablesung_erneuern();
  void ablesung_malen(QPainter& p) const;
  // The scaled picture drawn anew: with the data sets computed, or from the
  // data sets of the last redraw.
  void skaliert_zeichnen(bool rechnen);

  std::shared_ptr<Dialoge> dialoge_;
  int reihe_;
  int unten_ = BILD_HOEHE - FLAECHE_HOEHE;
  // Drawn when asked for while the picture is shown grown (canvas()): both
  // are the scratch of a redraw, not the picture's state.
  mutable RasterCanvas canvas_;
  mutable Arbeitsdaten a_;
  mutable bool raster_offen_ = false;  // canvas_ lags behind the picture shown
  Einstellungen gezeigt_;
  bool gezeichnet_ = false;  // a picture is there

  std::unique_ptr<SkalenCanvas> skaliert_;  // kept while size and ratio stay
  QString speicherort_;                     // where the picture was saved last
  QString datenort_;                        // where the data were saved last
  int zusatz_ = 0;

  Ablesung ablesung_;
  bool vom_zeiger_ = false;  // the reading follows the pointer (else the keys)
  QPointF zeiger_;           // where the pointer read it, in the widget
  bool verborgen_ = false;
};

}  // namespace wb
