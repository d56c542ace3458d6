#pragma once
// The main window: the control row, the settings state and the handlers. The
// picture is its own widget beneath the controls (app/bildflaeche.h).
#include <QMargins>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>

#include "app/bildschirmgreifer.h"
#include "app/dialoge.h"
#include "canvas/canvas.h"
#include "plot/steuerreihe.h"
#include "signal/einstellungen.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace wb {

class Bildflaeche;

// The window's client area: the plot area and the control row down to y 707.
inline constexpr int CLIENT_BREITE = 1017;
inline constexpr int CLIENT_HOEHE = 708;
// The control row's top: its radio groups reach up into the picture's gap
// between the columns.
inline constexpr int REIHE_OBEN = 678;
// One line of the control row; where the window is narrower than the row, the
// row wraps into more such lines.
inline constexpr int REIHE_HOEHE = CLIENT_HOEHE - REIHE_OBEN;

QString Banner();

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `dialoge` answers the message boxes (the toolkit's own when null);
  // `greifer` grabs the screen for "Bild --> BMP" (the real screen when null);
  // `steuerung` is the table the controls are built from (a test's may add
  // rows; it must outlive the window).
  explicit TForm1(std::shared_ptr<Dialoge> dialoge = nullptr, QWidget* parent = nullptr,
                  std::shared_ptr<Bildschirmgreifer> greifer = nullptr,
                  std::span<const Steuerelement> steuerung = STEUERREIHE);
  ~TForm1() override;

  // The controls.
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
  // The picture, with its menu.
  Bildflaeche* Bild;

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
  void RGf_click(int index);
  void Bu1Click();
  void Bu2Click();
  void Bu3Click();
  // Row 0 alone again, as at the start; the other settings stay. From the
  // picture's menu, for the next signal's step-by-step reveal.
  void Von_vorn();

  void Knoepfe_setzen();

  // What every list and group does with the user's choice: the option of
  // its row set to the value of item or button `index`; then a list ends in
  // Knoepfe_setzen, a group in the redraw. The handlers above are these for
  // the design's controls.
  void Liste_gewaehlt(QComboBox* liste, int index);
  void Gruppe_gewaehlt(QGroupBox* gruppe, int index);
  // What a number field or a slider does with a value: its option set to
  // its value number `nummer`, then the redraw. The tone acts on its signal
  // alone: set where another signal is shown, it chooses that signal too, so
  // that every move of it shows.
  void Zahl_gewaehlt(const Steuerelement& e, std::int64_t nummer);

  // The second control row (the table's rows with `reihe` 1), opened and
  // closed from the picture's menu or with F2; closed at every start. Open,
  // the window grows by its lines where the screen leaves room; the picture
  // keeps its pixels.
  void Erweiterungen_umschalten();
  bool erweiterungen_offen() const { return erweiterungen_offen_; }

  // Item indexes of the two radio groups.
  int RGlinear_index() const;
  int RGf_index() const;
  QRadioButton* RGlinear_knopf(int i) const;
  QRadioButton* RGf_knopf(int i) const;

  const Einstellungen& einstellungen() const { return s_; }
  // The window colour: the background the picture is cleared with.
  Farbe fensterfarbe() const;
  // How many redraws have run; each handler that redraws adds exactly one.
  long redraws() const { return redraws_; }
  bool aktiviert() const { return erste_aktivierung_erfolgt_; }

  // Full screen and back (F11). Larger than its normal size the picture grows
  // with the window; the control row keeps its size along the bottom.
  void Vollbild_umschalten();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void Bild_zeichnen();
  void steuerung_anlegen();
  // `groesse_folgt`: a new size is on its way, which draws the picture.
  void ansicht_anordnen(bool groesse_folgt = false);
  // The window's place and size on the screen at its first activation; once
  // more when the window manager's frame turns out other than taken.
  void platzieren();
  void platz_pruefen();
  void gruppenfarben_setzen(QGroupBox* g);
  // The row of the table a control was built from.
  const Steuerelement& zeile_von(const QWidget* w) const;
  // A list's or group's choice into the settings; false where it chose the
  // value they hold already.
  bool waehlen(const Steuerelement& e, int index);
  void binden(const Steuerelement& e, QWidget* w);
  // The second row's controls set to the settings' values, without a choice.
  void zweite_reihe_abgleichen();
  // The height the open second row adds below the first (0 while closed).
  int zusatz_hoehe() const;

  std::shared_ptr<Dialoge> dialoge_;
  std::shared_ptr<Bildschirmgreifer> greifer_;
  std::span<const Steuerelement> steuerung_;
  Einstellungen s_;
  long redraws_ = 0;
  bool erste_aktivierung_erfolgt_ = false;
  bool platz_offen_ = false;
  QMargins rand_;  // the frame the place was taken with
  bool erweiterungen_offen_ = false;
  QMargins zugewachsen_;  // how far the window grew (up, down) when the second row opened
};

}  // namespace wb
