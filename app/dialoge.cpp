#include "app/dialoge.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

namespace wb {

QString zeilen(const QString& text) {
  QString t = text;
  t.replace(QChar('\r'), QChar('\n'));
  return t;
}

QTranslator* Qt_Uebersetzung_laden(QCoreApplication& app) {
  auto* t = new QTranslator(&app);
  if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return nullptr;
  }
  QCoreApplication::installTranslator(t);
  return t;
}

namespace {

// The toolkit's box caps its width (at 613 px on a 1366 x 768 screen at 1.25,
// at 617 px on 1920 x 1080 at 1.75) and cut the longer lines at its right
// edge. This one is as wide as its longest line; where the screen is
// narrower, the lines wrap at their blanks instead.
class Meldungsbox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* e) override {
    const bool r = QMessageBox::event(e);
    // After the toolkit's own sizing, which runs at these two.
    if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) passend_machen();
    return r;
  }

 private:
  void passend_machen() {
    auto* l = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!l || !layout()) return;
    l->setWordWrap(false);
    layout()->activate();
    int breite = layout()->totalMinimumSize().width();
    if (const QScreen* s = screen()) {
      // The frame a window manager adds is left free beside the box.
      const int frei = s->availableGeometry().width() - 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
      if (breite > frei) {
        l->setWordWrap(true);
        breite = frei;
      }
    }
    const int hoehe = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(breite)
                                                    : layout()->totalMinimumSize().height();
    setFixedSize(breite, hoehe);
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  }
};

}  // namespace

DlgKnopf QtDialoge::zeigen(QWidget* parent, DlgArt art, int knoepfe, const QString& text) {
  Meldungsbox box(parent);
  switch (art) {
    case DlgArt::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case DlgArt::Warnung:
      box.setIcon(QMessageBox::Warning);
      break;
    case DlgArt::Bestaetigung:
      box.setIcon(QMessageBox::Question);
      break;
    case DlgArt::Fehler:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  box.setWindowTitle(QStringLiteral("WELLENBILD"));
  // The texts are plain (">>name<<" is no markup) and break at their carriage
  // returns only: the box grows to the longest line instead of wrapping it.
  box.setTextFormat(Qt::PlainText);
  box.setText(zeilen(text));
  QMessageBox::StandardButtons b;
  if (knoepfe & Ja) b |= QMessageBox::Yes;
  if (knoepfe & Nein) b |= QMessageBox::No;
  if (knoepfe & OK) b |= QMessageBox::Ok;
  box.setStandardButtons(b);
  const int r = box.exec();
  if (r == QMessageBox::Yes) return Ja;
  if (r == QMessageBox::No) return Nein;
  return OK;
}

QString Dialoge::speichern_unter(QWidget*, const QString&) { return {}; }

QString Dialoge::daten_speichern_unter(QWidget* parent, const QString& vorschlag) {
  return speichern_unter(parent, vorschlag);
}

namespace {

// Large enough for the list's columns (name, size, type, date) to show
// whole; never larger than the screen leaves.
void dateidialog_bemessen(QFileDialog& d, QWidget* parent) {
  QSize groesse = d.sizeHint().expandedTo(QSize(900, 540));
  if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
    groesse = groesse.boundedTo(s->availableGeometry().size() * 9 / 10);
  d.resize(groesse);
}

}  // namespace

QString QtDialoge::daten_speichern_unter(QWidget* parent, const QString& vorschlag) {
  QFileDialog d(parent, QStringLiteral("Daten speichern unter"));
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setNameFilters({QStringLiteral("CSV-Daten (*.csv)"), QStringLiteral("Alle Dateien (*)")});
  // A name typed without an ending gets ".csv".
  d.setDefaultSuffix(QStringLiteral("csv"));
  d.selectFile(vorschlag);
  dateidialog_bemessen(d, parent);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().constFirst();
}

QString QtDialoge::speichern_unter(QWidget* parent, const QString& vorschlag) {
  const QString png = QStringLiteral("PNG-Bild (*.png)"), svg = QStringLiteral("SVG-Grafik (*.svg)");
  QFileDialog d(parent, QStringLiteral("Bild speichern unter"));
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setNameFilters({png, svg});
  // A name typed without an ending gets the chosen type's.
  const bool als_svg = vorschlag.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  d.selectNameFilter(als_svg ? svg : png);
  d.setDefaultSuffix(als_svg ? QStringLiteral("svg") : QStringLiteral("png"));
  QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, svg](const QString& f) {
    d.setDefaultSuffix(f == svg ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  d.selectFile(vorschlag);
  dateidialog_bemessen(d, parent);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().constFirst();
}

}  // namespace wb
