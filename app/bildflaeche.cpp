#include "app/bildflaeche.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/dateitexte.h"
#include "app/rasterbild.h"
#include "canvas/skalen_canvas.h"
#include "datei/png.h"
#include "plot/bilddatei.h"
#include "plot/daten.h"
#include "plot/farbschema.h"
#include "plot/optionen.h"

namespace wb {

Bildflaeche::Bildflaeche(std::shared_ptr<Dialoge> dialoge, int reihe, QWidget* parent)
    : QWidget(parent), dialoge_(std::move(dialoge)), reihe_(reihe), canvas_(BILD_BREITE, BILD_HOEHE) {
  setObjectName(QStringLiteral("Bildflaeche"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Values are read under the pointer without a button pressed; a click or
  // Tab gives the picture the keys.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Bild"));
  Mbild = new QMenu(this);
  Mbild->setObjectName(QStringLiteral("Mbild"));
  const auto eintrag = [this](const char* name, const char* text) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(QString::fromLatin1(name));
    // On the widget too, so that its key works in the whole window without
    // the menu open.
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    Mbild->addAction(a);
    return a;
  };
  Akopieren = eintrag("Akopieren", "Bild kopieren");
  Akopieren->setShortcuts(QKeySequence::Copy);
  Aspeichern = eintrag("Aspeichern", "Bild speichern unter ...");
  Aspeichern->setShortcuts(QKeySequence::Save);
  Adaten = eintrag("Adaten", "Daten speichern unter ...");
  Abefehl = eintrag("Abefehl", "Befehl kopieren");
  Mbild->addSeparator();
  Aerweiterungen = eintrag("Aerweiterungen", "Erweiterungen zeigen");
  Aerweiterungen->setCheckable(true);
  Aerweiterungen->setShortcut(QKeySequence(Qt::Key_F2));
  Avonvorn = eintrag("Avonvorn", "Von vorn");
  connect(Akopieren, &QAction::triggered, this, &Bildflaeche::Bild_kopieren);
  connect(Aspeichern, &QAction::triggered, this, &Bildflaeche::Bild_speichern_unter);
  connect(Adaten, &QAction::triggered, this, &Bildflaeche::Daten_speichern_unter);
  connect(Abefehl, &QAction::triggered, this, &Bildflaeche::Befehl_kopieren);
}

Bildflaeche::~Bildflaeche() = default;

void Bildflaeche::zeichnen(const Einstellungen& s) {
  gezeigt_ = s;
  gezeichnet_ = true;
  if (eins_zu_eins()) {
    Bild_zeichnen(canvas_, s, a_);
    raster_offen_ = false;
    skaliert_.reset();
  } else {
    skaliert_zeichnen(true);
  }
  ablesung_erneuern();
  update();
}

const RasterCanvas& Bildflaeche::canvas() const {
  if (raster_offen_) {
    Bild_neu_zeichnen(canvas_, gezeigt_, a_);
    raster_offen_ = false;
  }
  return canvas_;
}

double Bildflaeche::massstab() const {
  const double b = width(), h = height();
  if (b >= BILD_BREITE && h >= BILD_HOEHE + zusatz_)
    return std::max(1.0, std::min(b / BILD_BREITE, (h - reihe_ - zusatz_) / FLAECHE_HOEHE));
  // A small screen: the picture shrinks into the space above the control
  // row, which keeps its size.
  return std::max(0.25, std::min(b / BILD_BREITE, (h - unten_) / FLAECHE_HOEHE));
}

void Bildflaeche::zusatz_setzen(int zusatz) { zusatz_ = zusatz; }

void Bildflaeche::unten_frei_lassen(int unten, bool zeichnen) {
  if (unten == unten_) return;
  unten_ = unten;
  if (!zeichnen || !gezeichnet_ || eins_zu_eins()) return;
  skaliert_zeichnen(false);
  update();
}

QRect Bildflaeche::bildbereich() const {
  const double k = massstab();
  // Centred across, from the top.
  const QPoint ort(std::max(0, static_cast<int>((width() - BILD_BREITE * k) / 2)), 0);
  return {ort, QSize(static_cast<int>(std::ceil(BILD_BREITE * k)),
                     static_cast<int>(std::ceil(FLAECHE_HOEHE * k)))};
}

bool Bildflaeche::eins_zu_eins() const {
  return size() == QSize(BILD_BREITE, BILD_HOEHE + zusatz_) && devicePixelRatioF() == 1;
}

void Bildflaeche::skaliert_zeichnen(bool rechnen) {
  const double k = massstab() * devicePixelRatioF();
  const int b = static_cast<int>(std::ceil(BILD_BREITE * k)),
            h = static_cast<int>(std::ceil(FLAECHE_HOEHE * k));
  // The painter and its buffers are kept while the size stays.
  if (!skaliert_ || skaliert_->massstab() != k || skaliert_->width() != b || skaliert_->height() != h)
    skaliert_ = std::make_unique<SkalenCanvas>(BILD_BREITE, FLAECHE_HOEHE, k, b, h);
  if (rechnen) {
    // The grown picture alone: the canvas of the normal size, which the menu
    // copies and saves, follows from the same data sets when it is asked
    // for (canvas()), not at every click of a projector's picture.
    Bild_zeichnen(*skaliert_, gezeigt_, a_);
    raster_offen_ = true;
  } else {
    Bild_neu_zeichnen(*skaliert_, gezeigt_, a_);
  }
  skaliert_->abschliessen();
}

QImage Bildflaeche::skaliert() const {
  if (!skaliert_) return {};
  QImage b(reinterpret_cast<const uchar*>(skaliert_->pixels()), skaliert_->width(), skaliert_->height(),
           static_cast<qsizetype>(skaliert_->width()) * 4, QImage::Format_RGB32);
  b.setDevicePixelRatio(devicePixelRatioF());
  return b;
}

void Bildflaeche::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!gezeichnet_) return;
  if (eins_zu_eins())
    skaliert_.reset();
  else
    skaliert_zeichnen(false);  // the same picture at the new size
  update();
}

void Bildflaeche::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (eins_zu_eins() || !gezeichnet_) {
    p.drawImage(0, 0, Rasterbild(canvas()));
    // Below it the second control row, on the window colour.
    if (height() > BILD_HOEHE)
      p.fillRect(0, BILD_HOEHE, width(), height() - BILD_HOEHE, qfarbe(Schema(gezeigt_).fenster));
    ablesung_malen(p);
    return;
  }
  // Moved to a screen of another pixel ratio: the picture follows it.
  const double k = massstab() * devicePixelRatioF();
  if (!skaliert_ || skaliert_->massstab() != k) skaliert_zeichnen(false);
  p.fillRect(rect(), qfarbe(Schema(gezeigt_).fenster));
  // On a whole device pixel, so that the picture's pixels are the screen's.
  const qreal r = devicePixelRatioF();
  const QPoint ort = bildbereich().topLeft();
  p.drawImage(QPointF(std::floor(ort.x() * r) / r, std::floor(ort.y() * r) / r), skaliert());
  ablesung_malen(p);
}

void Bildflaeche::contextMenuEvent(QContextMenuEvent* e) { Menue_zeigen(e->globalPos()); }

void Bildflaeche::Menue_zeigen(const QPoint& global) { Mbild->popup(global); }

void Bildflaeche::Bild_kopieren() {
  auto* daten = new QMimeData;
  // The PNG that saving and the export tool write, for programs that paste
  // PNG; the image too, for those that ask for another format.
  const RasterCanvas& c = canvas();
  const std::vector<unsigned char> png = datei::PNG_Datei(c.pixels(), c.width(), c.height(), c.width());
  if (!png.empty())
    daten->setData(QStringLiteral("image/png"),
                   QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
  // A copy of the pixels: the canvas is drawn over by the next redraw.
  daten->setImageData(Rasterbild(c).copy());
  QGuiApplication::clipboard()->setMimeData(daten);
}

void Bildflaeche::Befehl_kopieren() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(Befehl(gezeigt_)));
}

void Bildflaeche::Bild_speichern_unter() {
  const QString pfad = dialoge_->speichern_unter(
      this, speicherort_.isEmpty() ? QString::fromLatin1(BEFEHL_DATEI) : speicherort_);
  if (pfad.isEmpty()) return;
  const auto fehler = [&](const QString& grund) {
    dialoge_->zeigen(this, DlgArt::Fehler, OK, QStringLiteral("Das Bild wurde nicht gespeichert.\r") + grund);
  };
  QString grund;
  if (pfad.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
    // The canvas's pixels: the picture the export tool's PNG holds.
    const RasterCanvas& c = canvas();
    grund = Bilddatei_schreiben(pfad, [&c](const datei::Senke& senke) {
      return datei::PNG_schreiben(c.pixels(), c.width(), c.height(), c.width(), senke);
    });
  } else if (pfad.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    grund = Bilddatei_schreiben(pfad, Bild_als_Svg(gezeigt_));
  } else {
    return fehler(QStringLiteral("Der Dateiname endet auf .png (Bildpunkte) oder .svg (Vektorgrafik)."));
  }
  if (!grund.isEmpty()) return fehler(grund);
  speicherort_ = pfad;
}

void Bildflaeche::Daten_speichern_unter() {
  // The numbers of the picture shown when the user asked for them.
  const std::string csv = Daten_csv(gezeigt_, a_);
  const QString pfad = dialoge_->daten_speichern_unter(
      this, datenort_.isEmpty() ? QStringLiteral("wellenbild.csv") : datenort_);
  if (pfad.isEmpty()) return;
  if (const QString grund = Bilddatei_schreiben(pfad, csv); !grund.isEmpty()) {
    dialoge_->zeigen(this, DlgArt::Fehler, OK,
                     QStringLiteral("Die Daten wurden nicht gespeichert.\r") + grund);
    return;
  }
  datenort_ = pfad;
}

// Reading values.

QPoint Bildflaeche::bildpunkt(QPointF p) const {
  const double k = massstab();
  const QPoint o = bildbereich().topLeft();
  return {static_cast<int>(std::floor((p.x() - o.x()) / k)),
          static_cast<int>(std::floor((p.y() - o.y()) / k))};
}

QPointF Bildflaeche::widgetpunkt(int x, int y) const {
  const double k = massstab();
  const QPoint o = bildbereich().topLeft();
  return {o.x() + (x + 0.5) * k, o.y() + (y + 0.5) * k};
}

void Bildflaeche::ablesen_bei(QPointF p) {
  if (!gezeichnet_) return;
  const QPoint b = bildpunkt(p);
  zeiger_ = p;
  ablesung_setzen(Ablesen(gezeigt_, a_, b.x(), b.y()), true);
}

void Bildflaeche::ablesung_setzen(const Ablesung& a, bool vom_zeiger) {
  ablesung_ = a;
  vom_zeiger_ = vom_zeiger;
  update();
  // Screen readers hear the values as the picture's name (the toolkit tells
  // them of the change); its description is the picture in words.
  setAccessibleName(a.gefunden ? QString::fromStdString(a.text) : QStringLiteral("Bild"));
}

void Bildflaeche::ablesung_erneuern() {
  setAccessibleDescription(QString::fromStdString(In_worten(gezeigt_)));
  if (!ablesung_.gefunden) return;
  if (vom_zeiger_) return ablesen_bei(zeiger_);
  ablesung_setzen(Ablesung_erneuert(gezeigt_, a_, ablesung_), false);
}

void Bildflaeche::mouseMoveEvent(QMouseEvent* e) { ablesen_bei(e->position()); }

void Bildflaeche::mousePressEvent(QMouseEvent* e) {
  // A click or a tap reads as the pointer does, and gives the picture the keys.
  if (e->button() == Qt::LeftButton) ablesen_bei(e->position());
  QWidget::mousePressEvent(e);
}

void Bildflaeche::leaveEvent(QEvent* e) {
  if (vom_zeiger_) ablesung_setzen({}, false);
  QWidget::leaveEvent(e);
}

void Bildflaeche::focusInEvent(QFocusEvent* e) {
  // Reached with the keyboard, the picture reads at the start of row 0.
  if (gezeichnet_ && !ablesung_.gefunden &&
      (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason))
    ablesung_setzen(Ablesung_erste(gezeigt_, a_, 0, false), false);
  QWidget::focusInEvent(e);
}

void Bildflaeche::focusOutEvent(QFocusEvent* e) {
  // The keys' reading goes with the focus; not for the picture's own menu.
  if (!vom_zeiger_ && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
    ablesung_setzen({}, false);
  QWidget::focusOutEvent(e);
}

void Bildflaeche::keyPressEvent(QKeyEvent* e) {
  if (!gezeichnet_) return QWidget::keyPressEvent(e);
  static constexpr std::pair<int, Ablesetaste> TASTEN[] = {{Qt::Key_Left, Ablesetaste::Links},
                                                           {Qt::Key_Right, Ablesetaste::Rechts},
                                                           {Qt::Key_Home, Ablesetaste::Anfang},
                                                           {Qt::Key_End, Ablesetaste::Ende},
                                                           {Qt::Key_Up, Ablesetaste::Hoch},
                                                           {Qt::Key_Down, Ablesetaste::Runter},
                                                           {Qt::Key_PageUp, Ablesetaste::PanelZurueck},
                                                           {Qt::Key_PageDown, Ablesetaste::PanelVor}};
  if (e->key() == Qt::Key_Escape) {
    if (!ablesung_.gefunden) return QWidget::keyPressEvent(e);
    return ablesung_setzen({}, false);
  }
  for (const auto& [taste, bedeutung] : TASTEN) {
    if (taste != e->key()) continue;
    // Shift or Ctrl: ten items at a time.
    const int weit = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier) ? 10 : 1;
    return ablesung_setzen(Ablesung_taste(gezeigt_, a_, ablesung_, bedeutung, weit), false);
  }
  QWidget::keyPressEvent(e);
}

QColor Ablesefarbe(const Einstellungen& s) {
  return s.Hintergrund_weiss ? QColor(0, 80, 255) : QColor(0, 255, 255);
}

void Bildflaeche::ablesung_malen(QPainter& p) const {
  if (!ablesung_sichtbar()) return;
  const Farbschema f = Schema(gezeigt_);
  const QColor text = qfarbe(f.Text), grund = qfarbe(f.fenster);
  p.save();
  // Grown for a projector, the mark and the values grow with the labels.
  const double k = std::max(1.0, massstab());
  // The point: a ring around it in a colour the picture does not use, on a
  // ring of the background's, so that it shows on the curve and on the grid.
  const QPointF m = widgetpunkt(ablesung_.x, ablesung_.y);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(grund, 4 * k));
  p.drawEllipse(m, 6 * k, 6 * k);
  p.setPen(QPen(Ablesefarbe(gezeigt_), 2 * k));
  p.drawEllipse(m, 6 * k, 6 * k);
  // The values in a box beside the pointer (the point, for the keys), right
  // and above, turned to stay inside the widget.
  QFont schrift(QStringLiteral("Liberation Sans Narrow"));
  schrift.setPixelSize(static_cast<int>(std::lround(14 * k)));
  p.setFont(schrift);
  const QString t = QString::fromStdString(ablesung_.text);
  const QFontMetrics fm(schrift);
  QRectF kasten(0, 0, fm.horizontalAdvance(t) + 12 * k, fm.height() + 6 * k);
  const QPointF bei = vom_zeiger_ ? zeiger_ : m;
  kasten.moveBottomLeft(bei + QPointF(14, -10) * k);
  if (kasten.right() > width() - 2) kasten.moveRight(bei.x() - 14 * k);
  if (kasten.top() < 2) kasten.moveTop(bei.y() + 14 * k);
  kasten.moveLeft(std::max(2.0, kasten.left()));
  p.setPen(QPen(text, std::round(k)));
  p.setBrush(grund);
  p.drawRect(kasten.adjusted(0.5, 0.5, -0.5, -0.5));
  p.drawText(kasten, Qt::AlignCenter, t);
  p.restore();
}

Bildflaeche::Ohne_ablesung::Ohne_ablesung(Bildflaeche& b) : b_(b), vorher_(b.verborgen_) {
  b_.verborgen_ = true;
  b_.repaint();  // off the screen now, before anything copies it
}

Bildflaeche::Ohne_ablesung::~Ohne_ablesung() {
  b_.verborgen_ = vorher_;
  b_.update();
}

}  // namespace wb
