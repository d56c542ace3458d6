// The window's picture menu: copy, save, the export command, and the reveal
// from row 0 again. The control row has no room for more buttons, so these
// live on the picture and on keys.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <cmath>
#include <string>
#include <utility>

#include "app/rasterbild.h"
#include "app/tform1.h"
#include "export/bildexport.h"
#include "export/exportwahl.h"

namespace wb {

void TForm1::bildmenue_anlegen() {
  Mbild = new QMenu(this);
  Mbild->setObjectName(QStringLiteral("Mbild"));
  const auto eintrag = [this](const char* name, const char* text, void (TForm1::*handler)()) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, handler);
    // On the window too, so that its key works without the menu open.
    addAction(a);
    Mbild->addAction(a);
    return a;
  };
  Akopieren = eintrag("Akopieren", "Bild kopieren", &TForm1::Bild_kopieren);
  Akopieren->setShortcuts(QKeySequence::Copy);
  Aspeichern = eintrag("Aspeichern", "Bild speichern unter ...", &TForm1::Bild_speichern_unter);
  Aspeichern->setShortcuts(QKeySequence::Save);
  Abefehl = eintrag("Abefehl", "Befehl kopieren", &TForm1::Befehl_kopieren);
  Mbild->addSeparator();
  Avonvorn = eintrag("Avonvorn", "Von vorn", &TForm1::Von_vorn);
}

void TForm1::contextMenuEvent(QContextMenuEvent* e) {
  // On the picture only: a right click on a control is not one on the picture.
  if (e->reason() == QContextMenuEvent::Mouse && childAt(e->pos())) {
    e->ignore();
    return;
  }
  Mbild->popup(e->globalPos());
}

Bildwahl TForm1::bildwahl() const {
  Bildwahl b;
  b.signal = s_.u_nr + 1;
  b.fs_kHz = static_cast<int>(std::lround(s_.fs / 1000));
  b.N = s_.N;
  b.zeilen = s_.U3_an ? 3 : s_.U2_an ? 2 : s_.U1_an ? 1 : 0;
  b.linear = s_.Linear;
  b.fest = RGf_index() == 1;
  b.weiss = s_.Hintergrund_weiss;
  return b;
}

void TForm1::Bild_kopieren() {
  // A copy of the pixels: the canvas is drawn over by the next redraw.
  QGuiApplication::clipboard()->setImage(Rasterbild(std::as_const(canvas_)).copy());
}

void TForm1::Befehl_kopieren() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(Befehl(bildwahl())));
}

void TForm1::Bild_speichern_unter() {
  const QString pfad = dialoge_->speichern_unter(
      this, speicherort_.isEmpty() ? QString::fromLatin1(BEFEHL_DATEI) : speicherort_);
  if (pfad.isEmpty()) return;
  const auto fehler = [&](const QString& grund) {
    dialoge_->zeigen(this, DlgArt::Fehler, OK, QStringLiteral("Das Bild wurde nicht gespeichert.\r") + grund);
  };
  Dateiformat format;
  if (pfad.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
    format = Dateiformat::PNG;
  else if (pfad.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
    format = Dateiformat::SVG;
  else
    return fehler(QStringLiteral("Der Dateiname endet auf .png (Bildpunkte) oder .svg (Vektorgrafik)."));
  // The export tool's drawing and its writing: a temporary file renamed onto
  // the name, never written through a symbolic link.
  const std::string inhalt = Bild_als_Datei(bildwahl(), format);
  const std::string grund = inhalt.empty() ? std::string("encoding failed")
                                           : Datei_schreiben(QFile::encodeName(pfad).toStdString(), inhalt);
  if (!grund.empty()) return fehler(QString::fromStdString(grund));
  speicherort_ = pfad;
}

void TForm1::Von_vorn() {
  // Row 0 alone, as at the start; the settings of the control row stay.
  s_.U1_an = false;
  s_.U2_an = false;
  s_.U3_an = false;
  Knoepfe_setzen();
}

}  // namespace wb
