#include "app/bildflaeche.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/dateitexte.h"
#include "app/rasterbild.h"
#include "canvas/doppel_canvas.h"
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
    skaliert_.reset();
  } else {
    skaliert_zeichnen(true);
  }
  update();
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

void Bildflaeche::skaliert_zeichnen(bool mit_raster) {
  const double k = massstab() * devicePixelRatioF();
  const int b = static_cast<int>(std::ceil(BILD_BREITE * k)),
            h = static_cast<int>(std::ceil(FLAECHE_HOEHE * k));
  // The painter and its buffers are kept while the size stays.
  if (!skaliert_ || skaliert_->massstab() != k || skaliert_->width() != b || skaliert_->height() != h)
    skaliert_ = std::make_unique<SkalenCanvas>(BILD_BREITE, FLAECHE_HOEHE, k, b, h);
  if (mit_raster) {
    // One redraw for both: the canvas stays the picture of the normal size,
    // which the menu copies and saves.
    Doppelcanvas beide(canvas_, *skaliert_);
    Bild_zeichnen(beide, gezeigt_, a_);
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
    p.drawImage(0, 0, Rasterbild(std::as_const(canvas_)));
    // Below it the second control row, on the window colour.
    if (height() > BILD_HOEHE)
      p.fillRect(0, BILD_HOEHE, width(), height() - BILD_HOEHE, qfarbe(Schema(gezeigt_).fenster));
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
}

void Bildflaeche::contextMenuEvent(QContextMenuEvent* e) { Menue_zeigen(e->globalPos()); }

void Bildflaeche::Menue_zeigen(const QPoint& global) { Mbild->popup(global); }

void Bildflaeche::Bild_kopieren() {
  auto* daten = new QMimeData;
  // The PNG that saving and the export tool write, for programs that paste
  // PNG; the image too, for those that ask for another format.
  const std::vector<unsigned char> png =
      datei::PNG_Datei(canvas_.pixels(), canvas_.width(), canvas_.height(), canvas_.width());
  if (!png.empty())
    daten->setData(QStringLiteral("image/png"),
                   QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
  // A copy of the pixels: the canvas is drawn over by the next redraw.
  daten->setImageData(Rasterbild(std::as_const(canvas_)).copy());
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
    const RasterCanvas& c = canvas_;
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

}  // namespace wb
