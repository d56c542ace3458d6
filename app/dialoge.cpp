#include "app/dialoge.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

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

DlgKnopf QtDialoge::zeigen(QWidget* parent, DlgArt art, int knoepfe, const QString& text) {
  QMessageBox box(parent);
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
  if (auto* l = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    l->setWordWrap(false);
    l->setMinimumWidth(l->sizeHint().width());
  }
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

}  // namespace wb
