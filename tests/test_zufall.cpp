// Random use of the window: seeded sequences of user actions drive the real
// window class, and after every action the settings, the step buttons, the
// redraw count and the picture must agree with what the user has done. A
// failure prints the seed and a shortest action list that still fails.
//
//   WB_SEED=n       seed of the run (printed; a fixed default otherwise)
//   WB_AKTIONEN=n   actions per session (default 1000; ten sessions)
//   WB_BILD_JEDE=k  check the picture after every k-th action only (default 1;
//                   5 in the sanitizer build)
//   WB_VOLL_JEDE=k  every k-th action compares with a redraw on a new canvas
//                   even for a state whose picture is known (default 50)
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHashFunctions>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/bildflaeche.h"
#include "app/rasterbild.h"
#include "app/tform1.h"
#include "canvas/raster_canvas.h"
#include "fenster_umgebung.h"
#include "plot/bild.h"
#include "plot/farbschema.h"
#include "plot/steuerreihe.h"
#include "qt_umgebung.h"

// The sanitizer build runs the same action lists as the normal one, which
// checks the picture after every action; there memory errors are the point,
// and a picture check after every fifth action keeps it fast enough.
#if defined(__SANITIZE_ADDRESS__)
#define WB_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WB_SANITIZER 1
#endif
#endif

namespace {

#if defined(WB_SANITIZER)
constexpr long BILD_JEDE = 5;
#else
constexpr long BILD_JEDE = 1;
#endif

[[maybe_unused]] auto* const umgebung =
    ::testing::AddGlobalTestEnvironment(new wb_test::QtUmgebung<QApplication>);

using wb_test::Antworter;

long umgebungszahl(const char* name, long vorgabe) {
  const char* v = std::getenv(name);
  if (!v || !*v) return vorgabe;
  char* ende = nullptr;
  const long n = std::strtol(v, &ende, 10);
  return (ende && *ende == '\0') ? n : vorgabe;
}

// ---------------------------------------------------------------------------
// Actions

enum class Art : std::uint8_t { Liste, Taste, Radio, Stufe, Invertieren, Aktivieren, Fensterwechsel };

struct Aktion {
  Art art;
  std::uint8_t ziel = 0;  // Liste, Taste: 0 CBu, 1 CBfabt, 2 CBn. Radio: 0 RGlinear, 1 RGf
  std::uint8_t wert = 0;  // Liste: item index. Taste: index into TASTEN. Radio: button 0 or 1
  friend bool operator==(const Aktion&, const Aktion&) = default;
};

constexpr const char* LISTE[3] = {"CBu", "CBfabt", "CBn"};
// How many items a list has, as the control table gives them.
int items(int z) { return static_cast<int>(wb::Steuerelement_von(LISTE[z]).eintraege.size()); }
constexpr const char* GRUPPE[2] = {"RGlinear", "RGf"};
// The keys that move the selection of a closed list; Page keys move by one there.
constexpr Qt::Key TASTEN[] = {Qt::Key_Down,   Qt::Key_Up,   Qt::Key_PageDown,
                              Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End};
constexpr const char* TASTENNAME[] = {"Down", "Up", "PageDown", "PageUp", "Home", "End"};

std::string text(const Aktion& a) {
  switch (a.art) {
    case Art::Liste:
      return std::string(LISTE[a.ziel]) + ": choose item " + std::to_string(a.wert);
    case Art::Taste:
      return std::string(LISTE[a.ziel]) + ": key " + TASTENNAME[a.wert];
    case Art::Radio:
      return std::string(GRUPPE[a.ziel]) + ": click button " + std::to_string(a.wert);
    case Art::Stufe:
      return "click the visible step button";
    case Art::Invertieren:
      return "Invertieren";
    case Art::Aktivieren:
      return "activate the window (Form_active)";
    case Art::Fensterwechsel:
      return "activate another window, then this one again";
  }
  return "?";
}

std::string liste_text(const std::vector<Aktion>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += "  " + std::to_string(i + 1) + ". " + text(v[i]) + "\n";
  return s;
}

// What the user has done so far, as the test keeps it: the window must agree.
struct Modell {
  int liste[3] = {0, 0, 0};
  int radio[2] = {0, 0};
  int zeilen = 0;  // rows 1..3 shown so far
  bool weiss = true;
  bool invertiert = false;  // the radio groups keep their standard colours until the first inversion

  // Applies an action; returns the redraws it must cause.
  int anwenden(const Aktion& a) {
    switch (a.art) {
      case Art::Liste:
        liste[a.ziel] = a.wert;
        return 1;  // a choice redraws even when it picks the shown item
      case Art::Taste: {
        const int n = items(a.ziel), alt = liste[a.ziel];
        int neu = alt;
        switch (TASTEN[a.wert]) {
          case Qt::Key_Down:
          case Qt::Key_PageDown:
            neu = std::min(alt + 1, n - 1);
            break;
          case Qt::Key_Up:
          case Qt::Key_PageUp:
            neu = std::max(alt - 1, 0);
            break;
          case Qt::Key_Home:
            neu = 0;
            break;
          default:
            neu = n - 1;
            break;
        }
        liste[a.ziel] = neu;
        return neu != alt ? 1 : 0;  // a key that cannot move chooses nothing
      }
      case Art::Radio:
        if (radio[a.ziel] == a.wert) return 0;  // the chosen button again changes nothing
        radio[a.ziel] = a.wert;
        return 1;
      case Art::Stufe:
        if (zeilen == 3) return 0;  // no step button left to click
        ++zeilen;
        return 1;
      case Art::Invertieren:
        weiss = !weiss;
        invertiert = true;
        return 1;
      case Art::Aktivieren:
      case Art::Fensterwechsel:
        return 1;  // leaving the window redraws nothing, coming back redraws once
    }
    return 0;
  }
};

// Draws the next action. `stufe` is the chance of a step click, so that the
// rows come early in one session and late in another.
Aktion ziehen(std::mt19937_64& rng, const Modell& m, double stufe) {
  std::uniform_real_distribution<double> u01(0.0, 1.0);
  const auto bis = [&rng](int n) { return static_cast<std::uint8_t>(rng() % static_cast<unsigned>(n)); };
  if (m.zeilen < 3 && u01(rng) < stufe) return {Art::Stufe};
  const unsigned w = static_cast<unsigned>(rng() % 100);
  if (w < 34) {
    const std::uint8_t z = bis(3);
    return {Art::Liste, z, bis(items(z))};
  }
  if (w < 56) return {Art::Taste, bis(3), bis(static_cast<int>(std::size(TASTEN)))};
  if (w < 80) return {Art::Radio, bis(2), bis(2)};
  if (w < 91) return {Art::Invertieren};
  if (w < 96) return {Art::Aktivieren};
  return {Art::Fensterwechsel};
}

// ---------------------------------------------------------------------------
// The window under test

QComboBox* liste_von(wb::TForm1& f, int z) { return z == 0 ? f.CBu : z == 1 ? f.CBfabt : f.CBn; }

void ausfuehren(wb::TForm1& f, QWidget& anderes, const Aktion& a) {
  switch (a.art) {
    case Art::Liste: {
      // What the open list does with the user's pick.
      QComboBox* cb = liste_von(f, a.ziel);
      cb->setCurrentIndex(a.wert);
      emit cb->activated(a.wert);
      break;
    }
    case Art::Taste: {
      QComboBox* cb = liste_von(f, a.ziel);
      cb->setFocus();
      QTest::keyClick(cb, TASTEN[a.wert]);
      break;
    }
    case Art::Radio:
      QTest::mouseClick(a.ziel == 0 ? f.RGlinear_knopf(a.wert) : f.RGf_knopf(a.wert), Qt::LeftButton);
      break;
    case Art::Stufe:
      for (QPushButton* b : {f.Bu1, f.Bu2, f.Bu3})
        if (b->isVisible()) {
          QTest::mouseClick(b, Qt::LeftButton);
          break;
        }
      break;
    case Art::Invertieren:
      QTest::mouseClick(f.Bhintergrund, Qt::LeftButton);
      break;
    case Art::Aktivieren:
      f.Form_active();
      break;
    case Art::Fensterwechsel:
      anderes.activateWindow();
      QApplication::processEvents();
      f.activateWindow();
      break;
  }
  QApplication::processEvents();  // paint events and whatever else the action queued
}

enum class Bild { Keins, Speicher, Voll };

// The picture of the current settings, drawn afresh: on a new canvas with new
// data sets, or on a canvas and data sets put back into the state of new
// ones (blank picture, default pen, brush and font, pen at the origin), which
// saves the allocations and the font set-up of a new canvas.
class Referenz {
 public:
  Referenz()
      : c_(wb::CLIENT_BREITE, wb::CLIENT_HOEHE),
        a_(std::make_unique<wb::Arbeitsdaten>()),
        leer_(std::make_unique<const wb::Arbeitsdaten>()) {}

  QImage zeichnen(const wb::TForm1& f, bool neu) {
    if (neu) {
      neu_ = std::make_unique<wb::RasterCanvas>(wb::CLIENT_BREITE, wb::CLIENT_HOEHE);
      auto a = std::make_unique<wb::Arbeitsdaten>();
      wb::Bild_zeichnen(*neu_, f.einstellungen(), *a);
      return wb::Rasterbild(std::as_const(*neu_));
    }
    c_.fill(wb::WEISS);
    c_.pen = neuzustand_.pen;
    c_.brush = neuzustand_.brush;
    c_.font = neuzustand_.font;
    c_.MoveTo(0, 0);
    *a_ = *leer_;
    wb::Bild_zeichnen(c_, f.einstellungen(), *a_);
    return wb::Rasterbild(std::as_const(c_));
  }

 private:
  const wb::RasterCanvas neuzustand_{1, 1};
  wb::RasterCanvas c_;
  std::unique_ptr<wb::Arbeitsdaten> a_;
  std::unique_ptr<const wb::Arbeitsdaten> leer_;
  std::unique_ptr<wb::RasterCanvas> neu_;
};

std::string bild_unterschied(const QImage& ist, const QImage& soll) {
  if (ist.size() != soll.size() || ist.format() != soll.format()) return "picture size or format differs";
  const int b = ist.width(), h = ist.height();
  const auto zeile = static_cast<std::size_t>(b) * sizeof(std::uint32_t);
  long n = 0;
  int x0 = -1, y0 = -1;
  for (int y = 0; y < h; ++y) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(ist.constScanLine(y));
    const auto* q = reinterpret_cast<const std::uint32_t*>(soll.constScanLine(y));
    if (std::memcmp(p, q, zeile) == 0) continue;
    for (int x = 0; x < b; ++x)
      if (p[x] != q[x] && n++ == 0) x0 = x, y0 = y;
  }
  if (n == 0) return {};
  return "the picture is not that of the current settings: " + std::to_string(n) +
         " pixels differ, the first at (" + std::to_string(x0) + ", " + std::to_string(y0) + ")";
}

// Compares the window's picture with a fresh redraw of its settings. A fresh
// redraw depends on nothing but the settings, the window colour and the axis
// choice, so the hash of its picture is kept per such state: a state seen
// before costs one hash of the window's picture, a new one a fresh redraw and
// a comparison pixel by pixel.
class Bildvergleich {
 public:
  // `voll`: compare pixel by pixel with a redraw on a new canvas even for a
  // known state.
  std::string pruefen(const wb::TForm1& f, bool voll) {
    const wb::Einstellungen& s = f.einstellungen();
    const wb::Farbe w = f.fensterfarbe();
    // The checks before this one have tied every other setting to these.
    const std::uint64_t key = std::uint64_t{s.u_nr} | std::uint64_t(s.N & 0xFF) << 8 |
                              std::uint64_t(static_cast<std::uint32_t>(s.fs / 1000) & 0xFFFF) << 16 |
                              std::uint64_t{s.Linear} << 32 | std::uint64_t{s.U1_an} << 33 |
                              std::uint64_t{s.U2_an} << 34 | std::uint64_t{s.U3_an} << 35 |
                              std::uint64_t{s.Hintergrund_weiss} << 36 |
                              std::uint64_t(f.RGf_index() & 1) << 37 | std::uint64_t{w.rgb()} << 38;
    const QImage bild = wb::Rasterbild(f.Bild->canvas());
    const auto gespeichert = hashes_.find(key);
    if (gespeichert != hashes_.end() && !voll) {
      ++aus_speicher;
      if (hash(bild) == gespeichert->second) return {};
    }
    ++neu;
    auf_neuem_canvas += voll;
    const QImage& frisch = ref_.zeichnen(f, voll);
    if (std::string d = bild_unterschied(bild, frisch); !d.empty()) return d;
    const std::size_t h = hash(frisch);
    if (gespeichert != hashes_.end() && gespeichert->second != h)
      return "two fresh redraws of the same settings differ";
    hashes_[key] = h;
    return {};
  }
  long neu = 0, auf_neuem_canvas = 0, aus_speicher = 0;

 private:
  static std::size_t hash(const QImage& b) {
    return qHashBits(b.constBits(), static_cast<std::size_t>(b.sizeInBytes()));
  }
  std::unordered_map<std::uint64_t, std::size_t> hashes_;
  Referenz ref_;
};

Bildvergleich& vergleich() {
  static Bildvergleich v;
  return v;
}

class Sitzung {
 public:
  Sitzung() : dlg_(std::make_shared<Antworter>()), f_(std::make_unique<wb::TForm1>(dlg_)) {
    anderes_.setWindowTitle(QStringLiteral("another program"));
    anderes_.setGeometry(0, 0, 200, 100);
    anderes_.show();
    f_->show();
    f_->activateWindow();
    ok_ = QTest::qWaitForWindowExposed(f_.get()) && QTest::qWaitForWindowExposed(&anderes_) &&
          QTest::qWaitForWindowActive(f_.get());
    QApplication::processEvents();
    redraws_ = f_->redraws();
  }
  bool ok() const { return ok_; }
  wb::TForm1& form() { return *f_; }

  // Runs one action and checks the window against the model; returns what is
  // wrong, or nothing.
  std::string schritt(const Aktion& a, Bild bild) {
    const wb::Einstellungen vorher = f_->einstellungen();
    const int erwartet = m_.anwenden(a);
    ausfuehren(*f_, anderes_, a);
    const long jetzt = f_->redraws();
    const long gezaehlt = jetzt - redraws_;
    redraws_ = jetzt;
    if (gezaehlt != erwartet)
      return std::to_string(gezaehlt) + " redraws, expected " + std::to_string(erwartet);
    const wb::Einstellungen& s = f_->einstellungen();
    if ((vorher.U1_an && !s.U1_an) || (vorher.U2_an && !s.U2_an) || (vorher.U3_an && !s.U3_an))
      return "a row flag switched off";
    return zustand(bild);
  }

  // The invariants that hold between any two actions.
  std::string zustand(Bild bild) {
    wb::TForm1& f = *f_;
    const wb::Einstellungen& s = f.einstellungen();
    if ((s.U2_an && !s.U1_an) || (s.U3_an && !s.U2_an)) return "row flags out of order";
    const bool flags[3] = {s.U1_an, s.U2_an, s.U3_an};
    for (int i = 0; i < 3; ++i)
      if (flags[i] != (m_.zeilen > i))
        return "row flags " + std::to_string(s.U1_an) + std::to_string(s.U2_an) + std::to_string(s.U3_an) +
               ", expected the first " + std::to_string(m_.zeilen) + " on";
    const QPushButton* knoepfe[3] = {f.Bu1, f.Bu2, f.Bu3};
    for (int i = 0; i < 3; ++i)
      if (knoepfe[i]->isVisible() != (i == m_.zeilen))
        return "step button " + std::to_string(i + 1) + (knoepfe[i]->isVisible() ? " visible" : " hidden") +
               " with " + std::to_string(m_.zeilen) + " rows shown";

    for (int z = 0; z < 3; ++z)
      if (liste_von(f, z)->currentIndex() != m_.liste[z])
        return std::string(LISTE[z]) + " shows item " + std::to_string(liste_von(f, z)->currentIndex()) +
               ", the user chose " + std::to_string(m_.liste[z]);
    if (f.RGlinear_index() != m_.radio[0] || f.RGf_index() != m_.radio[1])
      return "a radio group shows another button than the user clicked";

    // The settings are what the controls show.
    if (s.u_nr != f.CBu->currentIndex())
      return "u_nr " + std::to_string(s.u_nr) + " but CBu shows another item";
    const long double fs = static_cast<long double>(std::stoi(f.CBfabt->currentText().toStdString())) * 1000;
    if (s.fs != fs) return "fs does not match the rate CBfabt shows";
    if ((s.f_Achse == wb::Frequenzachse::Fest) != (f.RGf_index() == 1)) return "f_Achse does not match RGf";
    if (s.N != std::stoi(f.CBn->currentText().toStdString())) return "N does not match the length CBn shows";
    if (s.Linear != (f.RGlinear_index() == 0)) return "Linear does not match RGlinear";

    const bool w = m_.weiss;
    if (s.Hintergrund_weiss != w) return "Hintergrund_weiss does not follow the inversions";
    const wb::Farbschema farben = wb::Schema(s);
    if (f.fensterfarbe() != (w ? wb::WEISS : wb::SCHWARZ) || farben.Text != (w ? wb::SCHWARZ : wb::WEISS) ||
        farben.Kurve != (w ? wb::ROT : wb::GELB) || farben.Raster != farben.Text)
      return std::string("colours not those of the ") + (w ? "white" : "black") + " scheme";
    if (m_.invertiert) {
      const QColor fenster(f.fensterfarbe().r, f.fensterfarbe().g, f.fensterfarbe().b);
      const QColor schrift(farben.Text.r, farben.Text.g, farben.Text.b);
      for (const QGroupBox* g : {f.RGlinear, f.RGf})
        if (g->palette().color(QPalette::Window) != fenster ||
            g->palette().color(QPalette::WindowText) != schrift)
          return g->objectName().toStdString() + " not in the colours of the scheme";
    }

    if (bild != Bild::Keins) return vergleich().pruefen(f, bild == Bild::Voll);
    return {};
  }

 private:
  QWidget anderes_;  // the window the user switches to and back from
  std::shared_ptr<Antworter> dlg_;
  std::unique_ptr<wb::TForm1> f_;
  Modell m_;
  long redraws_ = 0;
  bool ok_ = false;
};

// Replays a list on a fresh window with every check: the 1-based number of the
// first action that fails, 0 when the fresh window itself fails, -1 when
// nothing does.
long wiedergeben(const std::vector<Aktion>& v, std::string* fehler = nullptr) {
  Sitzung s;
  std::string e = s.ok() ? s.zustand(Bild::Voll) : "the window was not exposed";
  if (!e.empty()) {
    if (fehler) *fehler = "at start: " + e;
    return 0;
  }
  for (std::size_t i = 0; i < v.size(); ++i)
    if (e = s.schritt(v[i], Bild::Speicher); !e.empty()) {
      if (fehler) *fehler = e;
      return static_cast<long>(i + 1);
    }
  return -1;
}

// Delta debugging: removes chunks, then single actions, while the list still
// fails; stops early when `budget` actions have been replayed.
std::vector<Aktion> verkleinern(std::vector<Aktion> v,
                                const std::function<bool(const std::vector<Aktion>&)>& scheitert, long budget,
                                bool* erschoepft = nullptr) {
  std::size_t n = 2;
  long versucht = 0;
  while (v.size() >= 2) {
    const std::size_t stueck = (v.size() + n - 1) / n;
    bool kleiner = false;
    for (std::size_t von = 0; von < v.size(); von += stueck) {
      std::vector<Aktion> rest(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(von));
      rest.insert(rest.end(), v.begin() + static_cast<std::ptrdiff_t>(std::min(von + stueck, v.size())),
                  v.end());
      versucht += static_cast<long>(rest.size()) + 1;
      if (versucht > budget) {
        if (erschoepft) *erschoepft = true;
        return v;
      }
      if (scheitert(rest)) {
        v = std::move(rest);
        n = std::max<std::size_t>(n - 1, 2);
        kleiner = true;
        break;
      }
    }
    if (!kleiner) {
      if (n >= v.size()) break;
      n = std::min(v.size(), 2 * n);
    }
  }
  if (erschoepft) *erschoepft = false;
  return v;
}

// Reports a failure of the run: seed, message and a shortest list that fails.
std::string bericht(std::uint64_t seed, int sitzung, const std::vector<Aktion>& bisher,
                    const std::string& fehler) {
  std::string r = "seed " + std::to_string(seed) + ", session " + std::to_string(sitzung) + ", action " +
                  std::to_string(bisher.size()) + " (" + text(bisher.back()) + "): " + fehler + "\n" +
                  "Repeat with: WB_SEED=" + std::to_string(seed) + " test_zufall --gtest_filter='*Zufall*/" +
                  std::to_string(sitzung) + "'\n";
  const auto scheitert = [](const std::vector<Aktion>& v) { return wiedergeben(v) >= 0; };
  if (!scheitert(bisher))
    return r +
           "The list does not fail again on a fresh window: the fault depends on timing or on state "
           "outside the window.\n" +
           liste_text(bisher);
  bool erschoepft = false;
  // 50,000 replayed actions at most: a few minutes.
  const std::vector<Aktion> kurz = verkleinern(bisher, scheitert, 50000, &erschoepft);
  std::string e;
  const long wo = wiedergeben(kurz, &e);
  r += "Shortest list found" + std::string(erschoepft ? " (search budget spent)" : "") + ", " +
       std::to_string(kurz.size()) + " action(s), on a fresh window:\n" + liste_text(kurz) + "  -> fails " +
       (wo > 0 ? "at action " + std::to_string(wo) : std::string("at start")) + ": " + e + "\n";
  return r;
}

// ---------------------------------------------------------------------------

TEST(Verkleinern, LeavesOnlyTheActionsTheFailureNeeds) {
  // Fails when N = 8 is chosen after an inversion.
  const auto scheitert = [](const std::vector<Aktion>& v) {
    bool inv = false;
    for (const Aktion& a : v) {
      if (a.art == Art::Invertieren) inv = true;
      if (inv && a.art == Art::Liste && a.ziel == 2 && a.wert == 4) return true;
    }
    return false;
  };
  std::mt19937_64 rng(7);
  std::vector<Aktion> v;
  Modell m;
  for (int i = 0; i < 300; ++i) v.push_back(ziehen(rng, m, 0.01));
  v.insert(v.begin() + 40, Aktion{Art::Invertieren});
  v.push_back(Aktion{Art::Liste, 2, 4});
  ASSERT_TRUE(scheitert(v));
  const std::vector<Aktion> kurz = verkleinern(v, scheitert, 10000000);
  EXPECT_EQ(kurz, (std::vector<Aktion>{{Art::Invertieren}, {Art::Liste, 2, 4}})) << liste_text(kurz);
}

// Ten sessions, each a new window used for a while; separate tests, so that
// they run side by side and a failure names its session.
constexpr int SITZUNGEN = 10;

class Zufall : public ::testing::TestWithParam<int> {};

TEST_P(Zufall, EveryActionLeavesAnAllowedStateAndThePictureOfTheSettings) {
  const int sitzung = GetParam();
  const auto seed = static_cast<std::uint64_t>(umgebungszahl("WB_SEED", 20261216));
  const long anzahl = umgebungszahl("WB_AKTIONEN", 1000);
  const long bild_jede = std::max(1L, umgebungszahl("WB_BILD_JEDE", BILD_JEDE));
  const long voll_jede = std::max(1L, umgebungszahl("WB_VOLL_JEDE", 50));
  // Chance of a step click per action: the rows come after ~1000, 300, 100, 30
  // or 10 actions.
  constexpr double STUFE[5] = {0.001, 0.003, 0.01, 0.03, 0.1};
  std::printf("[ zufall   ] seed %llu (WB_SEED to repeat), session %d, %ld actions\n",
              static_cast<unsigned long long>(seed), sitzung, anzahl);

  std::seed_seq saat{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                     static_cast<std::uint32_t>(sitzung)};
  std::mt19937_64 rng(saat);
  long art_zahl[7] = {};
  const long neu0 = vergleich().neu, neuer_canvas0 = vergleich().auf_neuem_canvas,
             speicher0 = vergleich().aus_speicher;
  Sitzung s;
  ASSERT_TRUE(s.ok()) << "the window was not exposed";
  if (std::string e = s.zustand(Bild::Voll); !e.empty()) FAIL() << "right after start: " << e;
  const long r0 = s.form().redraws();
  Modell m;  // the generator's own view, to draw only possible step clicks
  std::vector<Aktion> bisher;
  for (long i = 0; i < anzahl; ++i) {
    const Aktion a = ziehen(rng, m, STUFE[sitzung % 5]);
    m.anwenden(a);
    bisher.push_back(a);
    ++art_zahl[static_cast<int>(a.art)];
    const Bild b = (i + 1) % voll_jede == 0   ? Bild::Voll
                   : (i + 1) % bild_jede == 0 ? Bild::Speicher
                                              : Bild::Keins;
    if (std::string e = s.schritt(a, b); !e.empty()) FAIL() << bericht(seed, sitzung, bisher, e);
  }
  std::printf(
      "[ zufall   ] %ld actions (choices %ld, keys %ld, radio clicks %ld, step clicks %ld, "
      "inversions %ld, activations %ld, window switches %ld), %ld redraws, %d rows at the end; the picture "
      "checked "
      "%ld times pixel by pixel against a fresh redraw (%ld of them on a new canvas), "
      "%ld times by the hash of an earlier fresh redraw of the same state\n",
      anzahl, art_zahl[0], art_zahl[1], art_zahl[2], art_zahl[3], art_zahl[4], art_zahl[5], art_zahl[6],
      s.form().redraws() - r0, m.zeilen, vergleich().neu - neu0, vergleich().auf_neuem_canvas - neuer_canvas0,
      vergleich().aus_speicher - speicher0);
}

INSTANTIATE_TEST_SUITE_P(Sitzungen, Zufall, ::testing::Range(0, SITZUNGEN));

}  // namespace
