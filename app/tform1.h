#pragma once
// The main window: the control row, the settings state, the handlers and the
// canvas the picture is drawn on.
#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/bildschirmfoto.h"
#include "app/dialoge.h"
#include "app/grossbild.h"
#include "canvas/raster_canvas.h"
#include "plot/bild.h"
#include "plot/bildwahl.h"
#include "plot/einstellungen.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace wb {

// The window's client area: the plot area and the control row down to y 707.
inline constexpr int CLIENT_BREITE = BILD_BREITE;
inline constexpr int CLIENT_HOEHE = BILD_HOEHE;
// The picture lies above the panels of the control row; the row's radio
// groups reach up into its gap between the columns.
inline constexpr int FLAECHE_HOEHE = 686;
inline constexpr int REIHE_OBEN = 678;

QString Banner();

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `dialoge` answers the message boxes (the toolkit's own when null);
  // `greifer` grabs the screen for "Bild --> BMP" (the real screen when null).
  explicit TForm1(std::shared_ptr<Dialoge> dialoge = nullptr, QWidget* parent = nullptr,
                  std::shared_ptr<Bildschirmgreifer> greifer = nullptr);
  ~TForm1() override;

  // The controls, in declaration order.
  QPushButton* Bende;
  QPushButton* Bhintergrund;
  QComboBox* CBn;
  QPushButton* Bbmp;
  QGroupBox* RGlinear;
  QComboBox* CBu;
  QFrame* Plin;
  QLabel* Llin;
  QFrame* Pn;
  QLabel* Ln;
  QFrame* Pu;
  QLabel* Lu;
  QComboBox* CBfabt;
  QFrame* Pfabt;
  QLabel* Lfabt;
  QGroupBox* RGf;
  QFrame* Pf;
  QPushButton* Bu1;
  QPushButton* Bu2;
  QPushButton* Bu3;

  // The handlers.
  void Bende_click();
  void Form_active();
  void Form_create();
  void Bhintergrund_click();
  void CBn_click(int index);
  void CBu_click(int index);
  void Bbitmap();
  void CBfabt_click(int index);
  void RGlinear_click(int index);
  void Fmax_click(int index);
  void Bu1Click();
  void Bu2Click();
  void Bu3Click();

  void Knoepfe_setzen();

  // The picture's own menu (right mouse button on the picture) and its keys,
  // outside the control row: the picture alone onto the clipboard (Ctrl+C)
  // or into a PNG or SVG file (Ctrl+S), the export tool's command line for
  // the current settings onto the clipboard, and row 0 alone again.
  QMenu* Mbild = nullptr;
  QAction* Akopieren = nullptr;
  QAction* Aspeichern = nullptr;
  QAction* Abefehl = nullptr;
  QAction* Avonvorn = nullptr;
  void Bild_kopieren();
  void Bild_speichern_unter();
  void Befehl_kopieren();
  void Von_vorn();
  // The current settings in the words of the export tool.
  Bildwahl bildwahl() const;

  // Item indexes of the two radio groups.
  int RGlinear_index() const;
  int RGf_index() const;
  QRadioButton* RGlinear_knopf(int i) const;
  QRadioButton* RGf_knopf(int i) const;

  const Einstellungen& einstellungen() const { return s_; }
  Farbe fensterfarbe() const { return fenster_; }
  const RasterCanvas& canvas() const { return canvas_; }
  const Arbeitsdaten& arbeitsdaten() const { return a_; }
  // How many redraws have run; each handler that redraws adds exactly one.
  long redraws() const { return redraws_; }
  bool aktiviert() const { return erste_aktivierung_erfolgt_; }

  // Larger than its normal size (maximised, full screen), the window shows the
  // picture grown to fill it, drawn as vector shapes at the screen's
  // resolution, with the control row at its normal size along the bottom.
  // At the normal size it shows the canvas's pixels.
  void Vollbild_umschalten();  // F11
  double massstab() const { return massstab_; }
  // Where the picture lies in the window and how large it is there.
  QRect bildbereich() const;
  // The grown picture in device pixels; null while the scale is 1.
  const QImage& grossbild() const { return grossbild_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void Bild_zeichnen();
  void fensterfarbe_setzen(Farbe f);
  void ansicht_anordnen();
  void grossbild_zeichnen(bool mit_raster);
  void bildmenue_anlegen();
  void gruppenfarben_setzen(QGroupBox* g);
  QGroupBox* radiogruppe(const char* name, int left, int top, int width, int height, const QString& a,
                         const QString& b, QButtonGroup*& gruppe);

  std::shared_ptr<Dialoge> dialoge_;
  std::shared_ptr<Bildschirmgreifer> greifer_;
  Einstellungen s_;
  Farbe fenster_ = WEISS;
  RasterCanvas canvas_;
  Arbeitsdaten a_;
  QButtonGroup* gLinear_ = nullptr;
  QButtonGroup* gF_ = nullptr;
  int linear_index_ = 0;
  int f_index_ = 0;
  long redraws_ = 0;
  bool erste_aktivierung_erfolgt_ = false;

  // The grown view.
  struct Ort {
    QWidget* w;
    QRect normal;  // its place at the normal size
  };
  std::vector<Ort> orte_;
  bool normal_angeordnet_ = true;
  double massstab_ = 1;
  QPoint bildort_;
  QImage grossbild_;
  TabellenSchriftmass schriftmass_;
  std::unique_ptr<Maler> maler_;
  QString speicherort_;  // where the picture was saved last
};

}  // namespace wb
