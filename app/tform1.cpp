#include "app/tform1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <clocale>
#include <cstring>
#include <new>
#include <utility>

#include "app/plattform.h"
#include "app/rasterbild.h"
#include "canvas/doppel_canvas.h"

#ifndef WB_VERSION
#define WB_VERSION "1.0"
#endif

namespace wb {

namespace {

QColor qfarbe(Farbe f) { return QColor(f.r, f.g, f.b); }

QFrame* panel(QWidget* parent, const char* name, int l, int t, int w, int h) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(name));
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Raised);
  p->setLineWidth(1);
  p->setGeometry(l, t, w, h);
  p->setAutoFillBackground(true);
  return p;
}

QLabel* label(QFrame* parent, const char* name, int l, int t, const QString& text) {
  auto* lb = new QLabel(text, parent);
  lb->setObjectName(QString::fromLatin1(name));
  lb->move(l, t);
  lb->adjustSize();  // labels size themselves to their text
  return lb;
}

QComboBox* liste(QWidget* parent, const char* name, int l, int t, int w, int h, const char* const* items,
                 int n) {
  auto* cb = new QComboBox(parent);
  cb->setObjectName(QString::fromLatin1(name));
  cb->setEditable(false);
  for (int i = 0; i < n; ++i) cb->addItem(QString::fromUtf8(items[i]));
  cb->setMaxVisibleItems(n);
  cb->setCurrentIndex(0);
  cb->setGeometry(l, t, w, h);
  return cb;
}

QPushButton* knopf(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(l, t, w, h);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

QString Banner() { return QStringLiteral("WELLENBILD          Version " WB_VERSION "          16.12.2026"); }

TForm1::TForm1(std::shared_ptr<Dialoge> dialoge, QWidget* parent, std::shared_ptr<Bildschirmgreifer> greifer)
    : QWidget(parent),
      dialoge_(dialoge ? std::move(dialoge) : std::make_shared<QtDialoge>()),
      greifer_(greifer ? std::move(greifer) : std::make_shared<QtBildschirmgreifer>()),
      canvas_(CLIENT_BREITE, CLIENT_HOEHE) {
  setObjectName(QStringLiteral("Form1"));
  // Design font of the controls, 11 pixels high: a narrow face, so that the
  // longest signal name fits its list and every label its control. Hinted
  // in full: its thin strokes, smoothed unhinted, came out grey on black.
  QFont f(QStringLiteral("Liberation Sans Narrow"));
  f.setPixelSize(11);
  f.setHintingPreference(QFont::PreferFullHinting);
  setFont(f);
  // The normal size is the smallest; larger (maximised, full screen), the
  // picture grows with the window.
  setMinimumSize(CLIENT_BREITE, CLIENT_HOEHE);
  resize(CLIENT_BREITE, CLIENT_HOEHE);
  setAttribute(Qt::WA_OpaquePaintEvent);

  Bende = knopf(this, "Bende", 945, 686, 70, 21, "Beenden");
  Bhintergrund = knopf(this, "Bhintergrund", 755, 686, 80, 21, "Invertieren");
  CBn = liste(this, "CBn", 361, 687, 53, 21, LAENGEN_TEXTE, 5);
  Bbmp = knopf(this, "Bbmp", 845, 686, 90, 21, "Bild --> BMP");
  RGlinear =
      radiogruppe("RGlinear", 465, 678, 100, 29, QStringLiteral("linear"), QStringLiteral("in dB"), gLinear_);
  CBu = liste(this, "CBu", 30, 687, 190, 21, SIGNAL_TEXTE, SIGNALE_ANZAHL);
  Plin = panel(this, "Plin", 414, 686, 50, 21);
  Llin = label(Plin, "Llin", 10, 4, QStringLiteral("| U(f) | :"));
  Pn = panel(this, "Pn", 324, 686, 35, 21);
  Ln = label(Pn, "Ln", 10, 4, QStringLiteral("N = "));
  Pu = panel(this, "Pu", 0, 686, 28, 21);
  Lu = label(Pu, "Lu", 3, 4, QStringLiteral("u(t)="));
  CBfabt = liste(this, "CBfabt", 272, 687, 52, 21, RATEN_TEXTE, 7);
  Pfabt = panel(this, "Pfabt", 220, 687, 50, 21);
  Lfabt = label(Pfabt, "Lfabt", 10, 4, QStringLiteral("fs/kHz="));
  RGf = radiogruppe("RGf", 620, 678, 125, 29, QStringLiteral("variabel"), QStringLiteral("fest"), gF_);
  Pf = panel(this, "Pf", 567, 686, 52, 21);
  {
    auto* caption = new QLabel(QStringLiteral(" f-Achse :"), Pf);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(1, 1, 50, 19);
  }
  Bu1 = knopf(this, "Bu1", 475, 280, 70, 23, "U1 zeichnen");
  Bu2 = knopf(this, "Bu2", 475, 458, 70, 23, "U2 zeichnen");
  Bu3 = knopf(this, "Bu3", 475, 635, 70, 23, "U3 zeichnen");

  // Keyboard focus follows the tab order of the design; panels take no focus.
  QWidget* reihe[] = {CBu,          CBfabt, CBn,   RGlinear_knopf(0), RGlinear_knopf(1),
                      Bhintergrund, Bbmp,   Bende, RGf_knopf(0),      RGf_knopf(1),
                      Bu1,          Bu2,    Bu3};
  for (std::size_t i = 0; i + 1 < std::size(reihe); ++i) setTabOrder(reihe[i], reihe[i + 1]);

  // The lists react to the user's choice only, never to an index set here.
  connect(CBu, &QComboBox::activated, this, &TForm1::CBu_click);
  connect(CBfabt, &QComboBox::activated, this, &TForm1::CBfabt_click);
  connect(CBn, &QComboBox::activated, this, &TForm1::CBn_click);
  connect(gLinear_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == linear_index_) return;  // a click on the chosen item changes nothing
    linear_index_ = id;
    RGlinear_click(id);
  });
  connect(gF_, &QButtonGroup::idClicked, this, [this](int id) {
    if (id == f_index_) return;
    f_index_ = id;
    Fmax_click(id);
  });
  connect(Bende, &QPushButton::clicked, this, &TForm1::Bende_click);
  connect(Bhintergrund, &QPushButton::clicked, this, &TForm1::Bhintergrund_click);
  connect(Bbmp, &QPushButton::clicked, this, &TForm1::Bbitmap);
  connect(Bu1, &QPushButton::clicked, this, &TForm1::Bu1Click);
  connect(Bu2, &QPushButton::clicked, this, &TForm1::Bu2Click);
  connect(Bu3, &QPushButton::clicked, this, &TForm1::Bu3Click);
  bildmenue_anlegen();

  auto* vollbild = new QAction(this);
  vollbild->setShortcut(QKeySequence(Qt::Key_F11));
  vollbild->setShortcutContext(Qt::WindowShortcut);
  connect(vollbild, &QAction::triggered, this, &TForm1::Vollbild_umschalten);
  addAction(vollbild);

  Form_create();
}

TForm1::~TForm1() = default;

QGroupBox* TForm1::radiogruppe(const char* name, int left, int top, int width, int height, const QString& a,
                               const QString& b, QButtonGroup*& gruppe) {
  auto* g = new QGroupBox(this);
  g->setObjectName(QString::fromLatin1(name));
  g->setGeometry(left, top, width, height);
  g->setAutoFillBackground(true);
  gruppe = new QButtonGroup(g);
  gruppe->setExclusive(true);
  const int innen = width - 8;
  const QString texte[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(texte[i], g);
    r->setGeometry(6 + i * innen / 2, (height - 17) / 2 + 1, innen / 2 - 2, 17);
    gruppe->addButton(r, i);
  }
  gruppe->button(0)->setChecked(true);
  return g;
}

QRadioButton* TForm1::RGlinear_knopf(int i) const { return static_cast<QRadioButton*>(gLinear_->button(i)); }
QRadioButton* TForm1::RGf_knopf(int i) const { return static_cast<QRadioButton*>(gF_->button(i)); }
int TForm1::RGlinear_index() const { return gLinear_->checkedId(); }
int TForm1::RGf_index() const { return gF_->checkedId(); }

void TForm1::Form_create() {
  const Bildschirm b = primaerer_bildschirm();
  const Anzeigefall fall = Anzeigepruefung(Kleine_Schrift(b), b.breite, b.hoehe);
  if (fall != Anzeigefall::Keiner) dialoge_->zeigen(nullptr, DlgArt::Information, OK, Anzeigetext(fall));
  Bu1->setVisible(true);
  Bu2->setVisible(false);
  Bu3->setVisible(false);
}

void TForm1::Form_active() {
  if (!erste_aktivierung_erfolgt_) {
    erste_aktivierung_erfolgt_ = true;
    fensterfarbe_setzen(WEISS);
    // Numbers are written with a point, whatever the desktop's locale says.
    std::setlocale(LC_NUMERIC, "C");
    s_.Ts = 1.0L / s_.fs;
    move(Fensterposition(primaerer_bildschirm()));
    setWindowTitle(Banner());
    CBu->setCurrentIndex(0);
    CBfabt->setCurrentIndex(0);
  }
  update();
  Bild_zeichnen();
}

void TForm1::Bende_click() { close(); }

void TForm1::CBu_click(int index) {
  s_.u_nr = static_cast<std::uint8_t>(index);
  Knoepfe_setzen();
}

void TForm1::CBfabt_click(int index) {
  s_.fs = static_cast<long double>(CBfabt->itemText(index).trimmed().toInt()) * 1000;
  s_.Ts = 1.0L / s_.fs;
  Knoepfe_setzen();
}

void TForm1::CBn_click(int index) {
  s_.N = CBn->itemText(index).trimmed().toInt();
  Knoepfe_setzen();
}

void TForm1::RGlinear_click(int index) {
  s_.Linear = index == 0;
  Bild_zeichnen();
}

void TForm1::Fmax_click(int) { Bild_zeichnen(); }

void TForm1::Bu1Click() {
  s_.U1_an = true;
  Bu1->setVisible(false);
  Bu2->setVisible(true);
  Bild_zeichnen();
}

void TForm1::Bu2Click() {
  s_.U2_an = true;
  Bu2->setVisible(false);
  Bu3->setVisible(true);
  Bild_zeichnen();
}

void TForm1::Bu3Click() {
  s_.U3_an = true;
  Bu3->setVisible(false);
  Bild_zeichnen();
}

void TForm1::Knoepfe_setzen() {
  struct Fall {
    bool u1, u2, u3;
    QPushButton* sichtbar;
  };
  const Fall faelle[4] = {{false, false, false, Bu1},
                          {true, false, false, Bu2},
                          {true, true, false, Bu3},
                          {true, true, true, nullptr}};
  for (const Fall& f : faelle) {
    if (s_.U1_an == f.u1 && s_.U2_an == f.u2 && s_.U3_an == f.u3) {
      for (QPushButton* b : {Bu1, Bu2, Bu3}) b->setVisible(b == f.sichtbar);
      Bild_zeichnen();
    }
  }
}

void TForm1::Bhintergrund_click() {
  Schema_setzen(s_, !s_.Hintergrund_weiss);
  fensterfarbe_setzen(Schema(s_.Hintergrund_weiss).fenster);
  gruppenfarben_setzen(RGlinear);
  gruppenfarben_setzen(RGf);
  canvas_.font.color = s_.Farbe_Text;
  update();
  Bild_zeichnen();
}

void TForm1::gruppenfarben_setzen(QGroupBox* g) {
  QPalette p = g->palette();
  p.setColor(QPalette::Window, qfarbe(fenster_));
  p.setColor(QPalette::Base, qfarbe(fenster_));
  p.setColor(QPalette::WindowText, qfarbe(s_.Farbe_Text));
  p.setColor(QPalette::Text, qfarbe(s_.Farbe_Text));
  p.setColor(QPalette::ButtonText, qfarbe(s_.Farbe_Text));
  g->setPalette(p);
  g->setAutoFillBackground(true);
  for (QObject* o : g->children()) {
    if (auto* r = qobject_cast<QRadioButton*>(o)) {
      r->setPalette(p);
      // A button fills with the button colour; these show the group's background.
      r->setBackgroundRole(QPalette::Window);
      r->setAutoFillBackground(true);
    }
  }
}

void TForm1::Bbitmap() {
  std::vector<Fensterspur> spuren;
  DlgKnopf antwort;
  {
    // Where the question lay: it must be gone from there before the copy.
    const Fensterbeobachter beobachter;
    antwort = dialoge_->zeigen(this, DlgArt::Bestaetigung, Ja | Nein, BMP_Frage());
    spuren = beobachter.spuren();
  }
  if (antwort == Nein) return;
  const int nummer = BMP_freie_Nummer();
  if (nummer == 0) {
    dialoge_->zeigen(this, DlgArt::Warnung, OK, BMP_keine_Nummer());
    return;
  }
  const std::string name = BMP_Dateiname(nummer);
  const QString qname = QString::fromStdString(name);
  // The system's own text for an error, after the file name.
  const auto systemfehler = [&](int e) {
    return qname + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e));
  };
  QString fehler;
  {
    // No click or key reaches the program until the copy is stored.
    const Eingabesperre sperre;
    const Sanduhr warten;
    try {
      const Aufnahme a = Bildschirm_aufnehmen(*greifer_, *this, spuren);
      if (!a.sauber) {
        fehler = BMP_nicht_sauber(qname);
      } else if (a.bild.bild.isNull()) {
        fehler =
            QStringLiteral("%1: Die Bildschirm- Anzeige kann auf der Plattform \"%2\" nicht gelesen werden.")
                .arg(qname, QGuiApplication::platformName());
      } else {
        const std::vector<unsigned char> daten = BMP_Datei(a.bild.bild, BMP_Bits(a.bild.tiefe));
        const int e = daten.empty() ? EFBIG : BMP_schreiben(name, daten);
        if (e != 0) fehler = systemfehler(e);
      }
    } catch (const std::bad_alloc&) {
      fehler = systemfehler(ENOMEM);
    }
  }
  if (!fehler.isEmpty()) {
    dialoge_->zeigen(this, DlgArt::Fehler, OK, fehler);
    return;
  }
  dialoge_->zeigen(this, DlgArt::Bestaetigung, OK,
                   BMP_gespeichert(qname, QDir::toNativeSeparators(QDir::currentPath())));
}

void TForm1::fensterfarbe_setzen(Farbe f) {
  // The window colour is the background the redraw clears the picture with;
  // the controls keep their own colours.
  fenster_ = f;
}

void TForm1::Bild_zeichnen() {
  ++redraws_;
  if (massstab_ > 1)
    grossbild_zeichnen(true);
  else
    wb::Bild_zeichnen(canvas_, s_, fenster_, RGf_index(), a_);
  update();
}

void TForm1::Vollbild_umschalten() { setWindowState(windowState() ^ Qt::WindowFullScreen); }

QRect TForm1::bildbereich() const {
  return {bildort_, QSize(static_cast<int>(std::ceil(CLIENT_BREITE * massstab_)),
                          static_cast<int>(std::ceil(FLAECHE_HOEHE * massstab_)))};
}

void TForm1::ansicht_anordnen() {
  // Places are taken while the window has its normal size, so whatever set
  // them there is kept.
  if (normal_angeordnet_) {
    orte_.clear();
    for (QObject* o : children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) orte_.push_back({w, w->geometry()});
  }
  const double b = width(), h = height();
  massstab_ = std::max(1.0, std::min(b / CLIENT_BREITE, (h - (CLIENT_HOEHE - REIHE_OBEN)) / FLAECHE_HOEHE));
  bildort_ = QPoint(std::max(0, static_cast<int>((b - CLIENT_BREITE * massstab_) / 2)), 0);
  const QPoint reihe(std::max(0, (width() - CLIENT_BREITE) / 2), height() - CLIENT_HOEHE);
  for (const Ort& o : orte_) {
    if (o.normal.top() >= REIHE_OBEN) {
      o.w->move(o.normal.topLeft() + reihe);
    } else {
      // In the picture (the step buttons): at the same spot of the grown
      // picture, at their own size.
      const double mx = o.normal.x() + o.normal.width() / 2.0, my = o.normal.y() + o.normal.height() / 2.0;
      o.w->move(static_cast<int>(std::lround(bildort_.x() + mx * massstab_ - o.normal.width() / 2.0)),
                static_cast<int>(std::lround(bildort_.y() + my * massstab_ - o.normal.height() / 2.0)));
    }
  }
  normal_angeordnet_ = size() == QSize(CLIENT_BREITE, CLIENT_HOEHE);
}

void TForm1::grossbild_zeichnen(bool mit_raster) {
  const qreal r = devicePixelRatioF();
  const QSize groesse(static_cast<int>(std::ceil(CLIENT_BREITE * massstab_ * r)),
                      static_cast<int>(std::ceil(FLAECHE_HOEHE * massstab_ * r)));
  if (grossbild_.size() != groesse) grossbild_ = QImage(groesse, QImage::Format_RGB32);
  if (!maler_) maler_ = std::make_unique<Maler>();
  maler_->beginnen(grossbild_, massstab_ * r);
  VektorCanvas v(CLIENT_BREITE, CLIENT_HOEHE, schriftmass_, *maler_);
  if (mit_raster) {
    // One redraw for both: the canvas stays the picture of the normal size.
    Doppelcanvas beide(canvas_, v);
    wb::Bild_zeichnen(beide, s_, fenster_, RGf_index(), a_);
  } else {
    wb::Bild_zeichnen(v, s_, fenster_, RGf_index(), a_);
  }
  v.abschliessen();
  maler_->beenden();
  grossbild_.setDevicePixelRatio(r);
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ansicht_anordnen();
  if (massstab_ == 1)
    grossbild_ = QImage();
  else if (erste_aktivierung_erfolgt_)
    grossbild_zeichnen(false);  // the same picture at the new size
  update();
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (size() == QSize(CLIENT_BREITE, CLIENT_HOEHE)) {
    p.drawImage(0, 0, wb::Rasterbild(std::as_const(canvas_)));
    return;
  }
  // Moved to a screen of another pixel ratio: the picture follows it.
  if (massstab_ > 1 && erste_aktivierung_erfolgt_ && grossbild_.devicePixelRatio() != devicePixelRatioF())
    grossbild_zeichnen(false);
  p.fillRect(rect(), qfarbe(fenster_));
  if (massstab_ > 1 && !grossbild_.isNull())
    p.drawImage(bildort_, grossbild_);
  else
    p.drawImage(bildort_, wb::Rasterbild(std::as_const(canvas_)), QRect(0, 0, CLIENT_BREITE, FLAECHE_HOEHE));
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Without a window manager no activation may ever come: the first showing
  // counts as the first activation.
  if (!erste_aktivierung_erfolgt_) Form_active();
}

void TForm1::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_active();
}

}  // namespace wb
