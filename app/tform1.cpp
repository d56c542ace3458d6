#include "app/tform1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/bildflaeche.h"
#include "app/bildschirmfoto.h"
#include "app/plattform.h"
#include "app/rasterbild.h"
#include "plot/farbschema.h"
#include "plot/optionen.h"
#include "plot/steuerreihe.h"

#ifndef WB_VERSION
#define WB_VERSION "1.0"
#endif

namespace wb {

namespace {

QString qtext(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

QRect normalort(const Steuerelement& e) { return {e.links, e.oben, e.breite, e.hoehe}; }

QFrame* panel(QWidget* parent, const Steuerelement& e) {
  auto* p = new QFrame(parent);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Raised);
  p->setLineWidth(1);
  p->setAutoFillBackground(true);
  p->setGeometry(normalort(e));
  return p;
}

QLabel* beschriftung(QFrame* panel, const Steuerelement& e) {
  auto* l = new QLabel(qtext(e.text), panel);
  if (e.zentriert) {
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(1, 1, panel->width() - 2, panel->height() - 2);
  } else {
    l->move(e.links, e.oben);
    l->adjustSize();  // labels size themselves to their text
  }
  return l;
}

QComboBox* liste(QWidget* parent, const Steuerelement& e) {
  auto* cb = new QComboBox(parent);
  cb->setEditable(false);
  for (const char* eintrag : e.eintraege) cb->addItem(QString::fromUtf8(eintrag));
  cb->setMaxVisibleItems(static_cast<int>(e.eintraege.size()));
  cb->setCurrentIndex(0);
  cb->setGeometry(normalort(e));
  return cb;
}

QPushButton* knopf(QWidget* parent, const Steuerelement& e) {
  auto* b = new QPushButton(qtext(e.text), parent);
  b->setGeometry(normalort(e));
  b->setAutoDefault(false);
  return b;
}

QGroupBox* gruppe(QWidget* parent, const Steuerelement& e) {
  auto* g = new QGroupBox(parent);
  g->setGeometry(normalort(e));
  g->setAutoFillBackground(true);
  auto* knoepfe = new QButtonGroup(g);
  knoepfe->setExclusive(true);
  for (int i = 0; i < static_cast<int>(e.punkte.size()); ++i) {
    auto* r = new QRadioButton(qtext(e.punkte[static_cast<std::size_t>(i)]), g);
    const Punktort o = Gruppenpunkt(e, i);
    r->setGeometry(o.links, o.oben, o.breite, o.hoehe);
    knoepfe->addButton(r, i);
  }
  knoepfe->button(0)->setChecked(true);
  return g;
}

constexpr std::int64_t zehn_hoch(int n) {
  std::int64_t r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

// The option a number field or a slider sets: a range with decimals.
const Option& zahloption(const Steuerelement& e) {
  const Option* o = Option_suchen(e.option);
  if (!o || o->art != Werteart::Bereich) std::abort();  // a number without its range is a fault in the code
  return *o;
}

// Value number i of a range as the number it is (1640625 units from 0.1 kHz
// with 4 decimals: 164.0625 + ...), and back.
double zahlwert(const Option& o, std::int64_t i) {
  return static_cast<double>(o.von + i) / static_cast<double>(zehn_hoch(o.stellen));
}
std::int64_t zahlnummer(const Option& o, double v) {
  return std::llround(v * static_cast<double>(zehn_hoch(o.stellen))) - o.von;
}

// A slider steps by the first decimal: a drag lands on 137.3 kHz, not on
// 137.2549; the number field beside it takes every value.
std::int64_t reglerschritt(const Option& o) { return o.stellen > 0 ? zehn_hoch(o.stellen - 1) : 1; }

QDoubleSpinBox* zahlfeld(QWidget* parent, const Steuerelement& e) {
  const Option& o = zahloption(e);
  auto* z = new QDoubleSpinBox(parent);
  // A point, as in the picture's labels, whatever the desktop's language.
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator);
  z->setLocale(c);
  z->setDecimals(o.stellen);
  z->setRange(zahlwert(o, 0), zahlwert(o, o.anzahl() - 1));
  z->setSingleStep(static_cast<double>(reglerschritt(o)) / static_cast<double>(zehn_hoch(o.stellen)));
  // A number typed counts once it is complete (Enter, or the focus leaves),
  // not at each digit; the arrows count at once.
  z->setKeyboardTracking(false);
  z->setAccelerated(true);
  z->setGeometry(normalort(e));
  return z;
}

QSlider* regler(QWidget* parent, const Steuerelement& e) {
  const Option& o = zahloption(e);
  auto* r = new QSlider(Qt::Horizontal, parent);
  const std::int64_t schritt = reglerschritt(o);
  r->setRange(0, static_cast<int>((o.anzahl() - 1) / schritt));
  r->setSingleStep(1);
  r->setPageStep(10);
  r->setTracking(true);  // every position of a drag is drawn
  r->setGeometry(normalort(e));
  return r;
}

// The name in words for screen readers of a list or group, beside the label
// that shows its symbols. On Linux a list's own name is its current item, and
// a screen reader names it by a label beside it, a sibling whose buddy it is;
// the shown label lies in its panel, so a hidden sibling carries the words.
// The shown label says the same words in place of its symbols, so that they
// are read once, from the list or the label, not as a second name.
void benennen(QLabel* gezeigt, const Steuerelement& e, QWidget* w) {
  if (gezeigt) {
    gezeigt->setBuddy(w);
    gezeigt->setAccessibleName(qtext(e.zugang));
  }
  auto* name = new QLabel(qtext(e.zugang), w->parentWidget());
  name->setObjectName(qtext(e.name) + QStringLiteral("_name"));
  name->setBuddy(w);
  name->hide();
}

// A group's buttons.
QButtonGroup* knoepfe(const QGroupBox* g) { return g->findChild<QButtonGroup*>(); }

// The handlers the window's design names, by control. A list or group that
// the table adds later has none of its own: it reacts as the design's do.
struct Handler {
  std::string_view name;
  void (TForm1::*wahl)(int) = nullptr;  // a list's or group's choice
  void (TForm1::*klick)() = nullptr;    // a button's click
};
const Handler HANDLER[] = {
    {"CBu", &TForm1::CBu_click},
    {"CBfabt", &TForm1::CBfabt_click},
    {"CBn", &TForm1::CBn_click},
    {"RGlinear", &TForm1::RGlinear_click},
    {"RGf", &TForm1::RGf_click},
    {"Bende", nullptr, &TForm1::Bende_click},
    {"Bhintergrund", nullptr, &TForm1::Bhintergrund_click},
    {"Bbmp", nullptr, &TForm1::Bbitmap},
    {"Bu1", nullptr, &TForm1::Bu1Click},
    {"Bu2", nullptr, &TForm1::Bu2Click},
    {"Bu3", nullptr, &TForm1::Bu3Click},
};

const Handler* handler_von(std::string_view name) {
  for (const Handler& h : HANDLER)
    if (h.name == name) return &h;
  return nullptr;
}

template <class T>
T* gefunden(const QWidget* w, const char* name) {
  T* t = w->findChild<T*>(QString::fromLatin1(name));
  if (!t) std::abort();  // the control table lacks a name the window uses
  return t;
}

}  // namespace

QString Banner() { return QStringLiteral("WELLENBILD          Version " WB_VERSION "          16.12.2026"); }

TForm1::TForm1(std::shared_ptr<Dialoge> dialoge, QWidget* parent, std::shared_ptr<Bildschirmgreifer> greifer,
               std::span<const Steuerelement> steuerung)
    : QWidget(parent),
      dialoge_(dialoge ? std::move(dialoge) : std::make_shared<QtDialoge>()),
      greifer_(greifer ? std::move(greifer) : std::make_shared<QtBildschirmgreifer>()),
      steuerung_(steuerung) {
  setObjectName(QStringLiteral("Form1"));
  // Design font of the controls, 11 pixels high: a narrow face, so that the
  // longest signal name fits its list and every label its control. Hinted
  // in full: its thin strokes, smoothed unhinted, came out grey on black.
  QFont f(QStringLiteral("Liberation Sans Narrow"));
  f.setPixelSize(11);
  f.setHintingPreference(QFont::PreferFullHinting);
  setFont(f);
  // Larger (maximised, full screen) the picture grows with the window;
  // smaller (a small screen) it shrinks, down to half its size, above the
  // control row, which keeps its size.
  setMinimumSize(CLIENT_BREITE / 2, CLIENT_HOEHE - FLAECHE_HOEHE + FLAECHE_HOEHE / 2);
  resize(CLIENT_BREITE, CLIENT_HOEHE);

  // First, so that the controls lie over it.
  Bild = new Bildflaeche(dialoge_, CLIENT_HOEHE - REIHE_OBEN, this);
  Bild->setGeometry(rect());
  connect(Bild->Avonvorn, &QAction::triggered, this, &TForm1::Von_vorn);
  connect(Bild->Aerweiterungen, &QAction::triggered, this, &TForm1::Erweiterungen_umschalten);
  steuerung_anlegen();
  // Without a second row in the table there is nothing to open.
  Bild->Aerweiterungen->setVisible(
      std::any_of(steuerung_.begin(), steuerung_.end(), [](const Steuerelement& e) { return e.reihe != 0; }));
  Bild->Aerweiterungen->setEnabled(Bild->Aerweiterungen->isVisible());

  auto* vollbild = new QAction(this);
  vollbild->setShortcut(QKeySequence(Qt::Key_F11));
  vollbild->setShortcutContext(Qt::WindowShortcut);
  connect(vollbild, &QAction::triggered, this, &TForm1::Vollbild_umschalten);
  addAction(vollbild);

  Form_create();
}

TForm1::~TForm1() = default;

void TForm1::steuerung_anlegen() {
  QFrame* letztes_panel = nullptr;
  QLabel* letzte_beschriftung = nullptr;
  for (const Steuerelement& e : steuerung_) {
    QWidget* w = nullptr;
    switch (e.art) {
      case Steuerart::Panel:
        w = letztes_panel = panel(this, e);
        break;
      case Steuerart::Beschriftung:
        w = letzte_beschriftung =
            beschriftung(letztes_panel, e);  // the table lists each label after its panel
        break;
      case Steuerart::Liste:
        w = liste(this, e);
        break;
      case Steuerart::Gruppe:
        w = gruppe(this, e);
        break;
      case Steuerart::Knopf:
        w = knopf(this, e);
        break;
      case Steuerart::Zahl:
        w = zahlfeld(this, e);
        break;
      case Steuerart::Regler:
        w = regler(this, e);
        break;
    }
    w->setObjectName(qtext(e.name));
    if (!e.zugang.empty()) w->setAccessibleName(qtext(e.zugang));
    // The second row's symbols are new to the user: the words on hovering.
    if (e.reihe != 0 && !e.zugang.empty()) w->setToolTip(qtext(e.zugang));
    if (Nimmt_fokus(e) && e.art != Steuerart::Knopf) {
      // A slider beside its number field has no panel of its own: its words
      // alone, in a hidden label.
      if (letzte_beschriftung)
        benennen(letzte_beschriftung, e, w);
      else if (e.art == Steuerart::Regler)
        benennen(nullptr, e, w);
      letzte_beschriftung = nullptr;
    }
    if (e.reihe != 0) w->hide();  // the second row waits until the user opens it
    binden(e, w);
  }
  Bende = gefunden<QPushButton>(this, "Bende");
  Bhintergrund = gefunden<QPushButton>(this, "Bhintergrund");
  CBn = gefunden<QComboBox>(this, "CBn");
  Bbmp = gefunden<QPushButton>(this, "Bbmp");
  RGlinear = gefunden<QGroupBox>(this, "RGlinear");
  CBu = gefunden<QComboBox>(this, "CBu");
  Plin = gefunden<QFrame>(this, "Plin");
  Llin = gefunden<QLabel>(this, "Llin");
  Pn = gefunden<QFrame>(this, "Pn");
  Ln = gefunden<QLabel>(this, "Ln");
  Pu = gefunden<QFrame>(this, "Pu");
  Lu = gefunden<QLabel>(this, "Lu");
  CBfabt = gefunden<QComboBox>(this, "CBfabt");
  Pfabt = gefunden<QFrame>(this, "Pfabt");
  Lfabt = gefunden<QLabel>(this, "Lfabt");
  RGf = gefunden<QGroupBox>(this, "RGf");
  Pf = gefunden<QFrame>(this, "Pf");
  Bu1 = gefunden<QPushButton>(this, "Bu1");
  Bu2 = gefunden<QPushButton>(this, "Bu2");
  Bu3 = gefunden<QPushButton>(this, "Bu3");

  // Keyboard focus follows the table's tab order; panels and labels take no
  // focus, a group's buttons follow each other.
  std::vector<const Steuerelement*> reihe;
  for (const Steuerelement& e : steuerung_)
    if (Nimmt_fokus(e)) reihe.push_back(&e);
  std::stable_sort(reihe.begin(), reihe.end(), [](auto* a, auto* b) { return a->tab < b->tab; });
  std::vector<QWidget*> fokus;
  for (const Steuerelement* e : reihe) {
    QWidget* w = findChild<QWidget*>(qtext(e->name));
    if (e->art == Steuerart::Gruppe) {
      for (QAbstractButton* b : knoepfe(static_cast<QGroupBox*>(w))->buttons()) fokus.push_back(b);
    } else {
      fokus.push_back(w);
    }
  }
  // The picture last: its arrow keys step through the values it shows.
  fokus.push_back(Bild);
  for (std::size_t i = 0; i + 1 < fokus.size(); ++i) setTabOrder(fokus[i], fokus[i + 1]);
}

void TForm1::binden(const Steuerelement& e, QWidget* w) {
  const Handler* h = handler_von(e.name);
  switch (e.art) {
    case Steuerart::Liste: {
      // The lists react to the user's choice only, never to an index set here.
      auto* cb = static_cast<QComboBox*>(w);
      connect(cb, &QComboBox::activated, this, [this, h, cb](int i) {
        if (h)
          (this->*h->wahl)(i);
        else
          Liste_gewaehlt(cb, i);
      });
      break;
    }
    case Steuerart::Gruppe: {
      auto* g = static_cast<QGroupBox*>(w);
      connect(knoepfe(g), &QButtonGroup::idClicked, this, [this, h, g, &e](int i) {
        // A click on the item already chosen changes nothing.
        const Option* o = Option_suchen(e.option);
        if (o && o->nummer(s_) == i) return;
        if (h)
          (this->*h->wahl)(i);
        else
          Gruppe_gewaehlt(g, i);
      });
      break;
    }
    case Steuerart::Knopf:
      if (!h) std::abort();  // a button the window has no handler for is a fault in the code
      connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, h->klick);
      break;
    case Steuerart::Zahl: {
      // The value changes by the user only: the window sets it with its
      // signals blocked.
      const Option& o = zahloption(e);
      connect(static_cast<QDoubleSpinBox*>(w), &QDoubleSpinBox::valueChanged, this,
              [this, &e, &o](double v) { Zahl_gewaehlt(e, zahlnummer(o, v)); });
      break;
    }
    case Steuerart::Regler: {
      const std::int64_t schritt = reglerschritt(zahloption(e));
      connect(static_cast<QSlider*>(w), &QSlider::valueChanged, this,
              [this, &e, schritt](int p) { Zahl_gewaehlt(e, p * schritt); });
      break;
    }
    case Steuerart::Panel:
    case Steuerart::Beschriftung:
      break;
  }
}

const Steuerelement& TForm1::zeile_von(const QWidget* w) const {
  return Steuerelement_von(w->objectName().toStdString(), steuerung_);
}

bool TForm1::waehlen(const Steuerelement& e, int index) {
  const Option* o = Option_suchen(e.option);
  if (!o || index < 0 || index >= o->anzahl()) return false;
  const Einstellungen vorher = s_;
  Option_setzen(s_, o->name, o->wert_nr(index));
  return !(s_ == vorher);
}

void TForm1::Liste_gewaehlt(QComboBox* liste, int index) {
  waehlen(zeile_von(liste), index);
  Knoepfe_setzen();
}

void TForm1::Gruppe_gewaehlt(QGroupBox* gruppe, int index) {
  waehlen(zeile_von(gruppe), index);
  Bild_zeichnen();
}

void TForm1::Zahl_gewaehlt(const Steuerelement& e, std::int64_t nummer) {
  const Option* o = Option_suchen(e.option);
  if (!o || nummer < 0 || nummer >= o->anzahl()) return;
  const int signal_vorher = s_.u_nr;
  Option_waehlen(s_, o->name, o->wert_nr(nummer));
  if (s_.u_nr != signal_vorher) CBu->setCurrentIndex(s_.u_nr);  // the list shows it; no choice of the user's
  zweite_reihe_abgleichen();
  Bild_zeichnen();
}

void TForm1::zweite_reihe_abgleichen() {
  for (const Steuerelement& e : steuerung_) {
    if (e.reihe == 0 || e.option.empty()) continue;
    const Option* o = Option_suchen(e.option);
    QWidget* w = findChild<QWidget*>(qtext(e.name));
    if (!o || !w) continue;
    const std::int64_t nummer = o->nummer(s_);
    if (nummer < 0) continue;
    const QSignalBlocker still(w);
    switch (e.art) {
      case Steuerart::Liste:
        static_cast<QComboBox*>(w)->setCurrentIndex(static_cast<int>(nummer));
        break;
      case Steuerart::Gruppe:
        if (QAbstractButton* b = knoepfe(static_cast<QGroupBox*>(w))->button(static_cast<int>(nummer)))
          b->setChecked(true);
        break;
      case Steuerart::Zahl:
        static_cast<QDoubleSpinBox*>(w)->setValue(zahlwert(*o, nummer));
        break;
      case Steuerart::Regler: {
        const std::int64_t schritt = reglerschritt(*o);
        static_cast<QSlider*>(w)->setValue(static_cast<int>((nummer + schritt / 2) / schritt));
        break;
      }
      case Steuerart::Panel:
      case Steuerart::Beschriftung:
      case Steuerart::Knopf:
        break;
    }
  }
}

int TForm1::zusatz_hoehe() const {
  if (!erweiterungen_offen_) return 0;
  int baender = 0;
  for (const Steuerelement& e : steuerung_)
    if (e.reihe != 0 && e.art != Steuerart::Beschriftung)
      baender = std::max(baender, (e.oben - REIHE_OBEN) / REIHE_HOEHE);
  return baender * REIHE_HOEHE;
}

void TForm1::Erweiterungen_umschalten() {
  erweiterungen_offen_ = !erweiterungen_offen_;
  Bild->Aerweiterungen->setChecked(erweiterungen_offen_);
  if (erweiterungen_offen_) zweite_reihe_abgleichen();
  for (const Steuerelement& e : steuerung_)
    if (e.reihe != 0)
      if (QWidget* w = findChild<QWidget*>(qtext(e.name))) w->setVisible(erweiterungen_offen_);
  Bild->zusatz_setzen(zusatz_hoehe());
  QRect client = geometry();
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    // Grown by the row, down where the screen leaves room, else up; closed,
    // back by what it grew. Where neither is possible the picture shrinks.
    if (erweiterungen_offen_) {
      const Bildschirm b = primaerer_bildschirm();
      const QRect frei = b.frei.isValid() ? b.frei : b.flaeche;
      const QMargins r = Fensterrahmen(*this).value_or(rand_);
      const int um = zusatz_hoehe();
      const int unten = std::clamp(frei.bottom() - r.bottom() - client.bottom(), 0, um);
      const int oben = std::clamp(client.top() - r.top() - frei.top(), 0, um - unten);
      zugewachsen_ = QMargins(0, oben, 0, unten);
      client.adjust(0, -oben, 0, unten);
    } else {
      client.adjust(0, zugewachsen_.top(), 0, -zugewachsen_.bottom());
      zugewachsen_ = {};
    }
    setGeometry(client);
  }
  // The controls now; the picture with the new size, where the window
  // manager gives it later.
  ansicht_anordnen(size() != client.size());
}

QRadioButton* TForm1::RGlinear_knopf(int i) const {
  return static_cast<QRadioButton*>(knoepfe(RGlinear)->button(i));
}
QRadioButton* TForm1::RGf_knopf(int i) const { return static_cast<QRadioButton*>(knoepfe(RGf)->button(i)); }
int TForm1::RGlinear_index() const { return knoepfe(RGlinear)->checkedId(); }
int TForm1::RGf_index() const { return knoepfe(RGf)->checkedId(); }

Farbe TForm1::fensterfarbe() const { return Schema(s_).fenster; }

void TForm1::Form_create() {
  const Bildschirm b = primaerer_bildschirm();
  const Anzeigefall fall = Anzeigepruefung(Kleine_Schrift(b), b.breite, b.hoehe);
  if (fall != Anzeigefall::Keiner)
    dialoge_->zeigen(nullptr, DlgArt::Information, OK,
                     Anzeigetext(fall, b.skalierung_umgebung, b.dpi_desktop != 96));
  Bu1->setVisible(true);
  Bu2->setVisible(false);
  Bu3->setVisible(false);
}

void TForm1::Form_active() {
  if (!erste_aktivierung_erfolgt_) {
    erste_aktivierung_erfolgt_ = true;
    // Numbers are written with a point, whatever the desktop's locale says.
    std::setlocale(LC_NUMERIC, "C");
    // Before the window shows: the window manager's frame, so that the
    // window opens at its place at once.
    Fensterrahmen_erfragen(*this);
    platzieren();
    setWindowTitle(Banner());
    CBu->setCurrentIndex(0);
    CBfabt->setCurrentIndex(0);
  } else {
    platz_pruefen();
  }
  update();
  Bild_zeichnen();
}

void TForm1::platzieren() {
  // Maximised or full screen, the window manager decides.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    platz_offen_ = false;
    return;
  }
  const std::optional<QMargins> rahmen = Fensterrahmen(*this);
  rand_ = rahmen.value_or(QMargins());
  const Fensterplatz p = Fensterplatz_fuer(primaerer_bildschirm(), rand_, QSize(CLIENT_BREITE, CLIENT_HOEHE));
  // The client area inside the frame's place, in one step: a move by the
  // frame's corner put the client area itself there while the frame was not
  // known yet, its title bar above the screen.
  setGeometry(QRect(p.rahmen + QPoint(rand_.left(), rand_.top()), p.client));
  // Without a known frame (a window manager that does not say it before the
  // window shows) the place is taken again once the frame is known.
  platz_offen_ = !rahmen;
}

void TForm1::platz_pruefen() {
  if (!platz_offen_) return;
  if (const std::optional<QMargins> rahmen = Fensterrahmen(*this); rahmen && *rahmen != rand_) platzieren();
}

void TForm1::Bende_click() { close(); }

void TForm1::CBu_click(int index) { Liste_gewaehlt(CBu, index); }
void TForm1::CBfabt_click(int index) { Liste_gewaehlt(CBfabt, index); }
void TForm1::CBn_click(int index) { Liste_gewaehlt(CBn, index); }
void TForm1::RGlinear_click(int index) { Gruppe_gewaehlt(RGlinear, index); }
void TForm1::RGf_click(int index) { Gruppe_gewaehlt(RGf, index); }

// The rows shown through their option, as the page and the export tool set
// them: rows=2 is U1_an and U2_an.
void TForm1::Bu1Click() {
  Option_setzen(s_, "rows", "1");
  Bu1->setVisible(false);
  Bu2->setVisible(true);
  Bild_zeichnen();
}

void TForm1::Bu2Click() {
  Option_setzen(s_, "rows", "2");
  Bu2->setVisible(false);
  Bu3->setVisible(true);
  Bild_zeichnen();
}

void TForm1::Bu3Click() {
  Option_setzen(s_, "rows", "3");
  Bu3->setVisible(false);
  Bild_zeichnen();
}

void TForm1::Von_vorn() {
  Option_setzen(s_, "rows", "0");
  Knoepfe_setzen();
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
  Option_setzen(s_, "scheme", s_.Hintergrund_weiss ? "black" : "white");
  // The radio groups take the scheme's colours; buttons, lists and panels
  // keep the toolkit's.
  for (const Steuerelement& e : steuerung_)
    if (e.art == Steuerart::Gruppe) gruppenfarben_setzen(findChild<QGroupBox*>(qtext(e.name)));
  update();
  Bild_zeichnen();
}

void TForm1::gruppenfarben_setzen(QGroupBox* g) {
  const Farbschema f = Schema(s_);
  QPalette p = g->palette();
  p.setColor(QPalette::Window, qfarbe(f.fenster));
  p.setColor(QPalette::Base, qfarbe(f.fenster));
  p.setColor(QPalette::WindowText, qfarbe(f.Text));
  p.setColor(QPalette::Text, qfarbe(f.Text));
  p.setColor(QPalette::ButtonText, qfarbe(f.Text));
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
  // The values read off the picture are the widget's, not the picture's.
  const Bildflaeche::Ohne_ablesung ohne(*Bild);
  Bildschirmfoto_speichern(*dialoge_, *greifer_, *this);
}

void TForm1::Bild_zeichnen() {
  ++redraws_;
  Bild->zeichnen(s_);
}

void TForm1::Vollbild_umschalten() { setWindowState(windowState() ^ Qt::WindowFullScreen); }

namespace {

// A piece of the control row that stays whole where the row wraps: a panel
// with the control it names (the table lists the panel right before it), or
// one control alone.
struct Stueck {
  std::vector<std::pair<QWidget*, QRect>> teile;  // with their places in the table
  int links, rechts, band;                        // band: the table's line of the row
  bool sichtbar() const {
    return std::any_of(teile.begin(), teile.end(), [](const auto& t) { return !t.first->isHidden(); });
  }
};

}  // namespace

void TForm1::ansicht_anordnen(bool groesse_folgt) {
  std::vector<Stueck> reihe;
  std::vector<std::pair<QWidget*, QRect>> im_bild;
  bool panel_davor = false;
  for (const Steuerelement& e : steuerung_) {
    if (e.art == Steuerart::Beschriftung) continue;  // moves with its panel
    QWidget* w = findChild<QWidget*>(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())),
                                     Qt::FindDirectChildrenOnly);
    const QRect normal = normalort(e);
    if (normal.top() < REIHE_OBEN) {
      im_bild.push_back({w, normal});
      continue;
    }
    if (!panel_davor)
      reihe.push_back({{}, normal.left(), normal.left(), (normal.top() - REIHE_OBEN) / REIHE_HOEHE});
    Stueck& s = reihe.back();
    s.teile.push_back({w, normal});
    s.links = std::min(s.links, normal.left());
    s.rechts = std::max(s.rechts, normal.left() + normal.width());
    panel_davor = e.art == Steuerart::Panel;
  }

  // Where the window is as wide as the row, the row as laid out, centred in a
  // wider window. Narrower, the row wraps between its pieces, line under line
  // at the bottom, the lines at the left of a block centred across: every
  // control keeps its size and stays in the window.
  const bool passt = std::all_of(reihe.begin(), reihe.end(),
                                 [&](const Stueck& s) { return !s.sichtbar() || s.rechts <= width(); });
  const int zusatz = zusatz_hoehe();
  int unten = CLIENT_HOEHE - FLAECHE_HOEHE + zusatz;
  if (passt) {
    const QPoint versatz(std::max(0, (width() - CLIENT_BREITE) / 2), height() - CLIENT_HOEHE - zusatz);
    for (const Stueck& s : reihe)
      for (const auto& [w, normal] : s.teile) w->move(normal.topLeft() + versatz);
  } else {
    struct Zeile {
      int anfang, breite;
      std::vector<const Stueck*> stuecke;
    };
    std::vector<const Stueck*> folge;
    for (const Stueck& s : reihe)
      if (s.sichtbar()) folge.push_back(&s);
    std::stable_sort(folge.begin(), folge.end(), [](const Stueck* a, const Stueck* b) {
      return a->band != b->band ? a->band < b->band : a->links < b->links;
    });
    std::vector<Zeile> zeilen;
    for (const Stueck* s : folge) {
      if (zeilen.empty() || s->band != zeilen.back().stuecke.back()->band ||
          s->rechts - zeilen.back().anfang > width())
        zeilen.push_back({s->links, 0, {}});
      zeilen.back().stuecke.push_back(s);
      zeilen.back().breite = s->rechts - zeilen.back().anfang;
    }
    int block = 0;
    for (const Zeile& z : zeilen) block = std::max(block, z.breite);
    const int links = std::max(0, (width() - block) / 2);
    const int n = static_cast<int>(zeilen.size());
    int oben = height();
    for (int i = 0; i < n; ++i) {
      const int zeile_oben = height() - (n - i) * REIHE_HOEHE;
      for (const Stueck* s : zeilen[static_cast<std::size_t>(i)].stuecke)
        for (const auto& [w, normal] : s->teile) {
          const QPoint ort(links + normal.left() - zeilen[static_cast<std::size_t>(i)].anfang,
                           zeile_oben + normal.top() - REIHE_OBEN - s->band * REIHE_HOEHE);
          w->move(ort);
          oben = std::min(oben, ort.y());
        }
    }
    // The picture stays above the whole wrapped row.
    unten = height() - oben;
  }

  Bild->unten_frei_lassen(unten, !groesse_folgt && Bild->size() == size());
  Bild->setGeometry(rect());
  // In the picture (the step buttons): at the same spot of the grown or
  // shrunk picture, at their own size.
  const double k = Bild->massstab();
  const QRect bild = Bild->bildbereich();
  for (const auto& [w, normal] : im_bild) {
    const QPointF mitte = QRectF(normal).center();
    w->move(static_cast<int>(std::lround(bild.x() + mitte.x() * k - normal.width() / 2.0)),
            static_cast<int>(std::lround(bild.y() + mitte.y() * k - normal.height() / 2.0)));
  }
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ansicht_anordnen();
}

void TForm1::contextMenuEvent(QContextMenuEvent* e) {
  // The menu key wherever the focus is: the picture's menu, at the pointer.
  if (e->reason() == QContextMenuEvent::Keyboard) Bild->Menue_zeigen(e->globalPos());
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Without a window manager no activation may ever come: the first showing
  // counts as the first activation.
  if (!erste_aktivierung_erfolgt_) Form_active();
}

void TForm1::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // The window manager has framed the window: whatever the order of its
  // events and the activation, the frame is checked as soon as it is there.
  if (erste_aktivierung_erfolgt_) platz_pruefen();
}

void TForm1::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_active();
}

}  // namespace wb
