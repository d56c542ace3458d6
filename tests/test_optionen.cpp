// A picture's settings by name and value, as the export tool's options and the
// page's link give them: every setting survives the round trip through a
// link, and a bad link leaves a usable picture and says what it passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "alle_einstellungen.h"
#include "plot/listen.h"
#include "plot/optionen.h"
#include "plot/steuerreihe.h"
#include "wahl.h"
#include "web/steuerung_html.h"

namespace wb {
namespace {

using wb_test::Wahl;

TEST(Optionen, EverySettingComesBackFromItsLinkWithoutANote) {
  wb_test::Alle_einstellungen({}, [](const Einstellungen& w) {
    const std::string f = Fragment(w);
    Einstellungen gelesen;
    gelesen.u_nr = 3;  // reading starts from the defaults, not from what was there
    const auto notizen = Fragment_lesen(f, gelesen);
    EXPECT_TRUE(notizen.empty()) << f << ": " << notizen.front();
    EXPECT_EQ(gelesen, w) << f;
  });
}

TEST(Optionen, EverySettingOfTheExtensionsComesBackFromItsLink) {
  long gelesen = 0;
  wb_test::Alle_einstellungen(
      {{"fs", "50"}, {"rows", "3"}, {"scale", "db"}, {"axis", "fest"}, {"scheme", "black"}},
      [&](const Einstellungen& w) {
        const std::string f = Fragment(w);
        Einstellungen gelesen_;
        const auto notizen = Fragment_lesen(f, gelesen_);
        EXPECT_TRUE(notizen.empty()) << f << ": " << notizen.front();
        EXPECT_EQ(gelesen_, w) << f;
        ++gelesen;
      },
      {"window", "dft", "ton"});
  EXPECT_EQ(gelesen, static_cast<long>(SIGNALE_ANZAHL) * 5 * 4 * 11 * 2);
}

TEST(Optionen, TheLinkAndTheCommandReadAsTheWindowsControlsName) {
  // The example a teacher copies; the order is the control row's.
  const Einstellungen w = Wahl(6, 500, 32, 3, false, true, false);
  EXPECT_EQ(Fragment(w), "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=black");
  EXPECT_EQ(Fragment(Einstellungen{}),
            "signal=1&fs=1000&n=128&rows=0&scale=linear&axis=variabel&scheme=white");
  EXPECT_EQ(Befehl(w),
            "wellenbild-export --signal 6 --fs 500 --n 32 --rows 3 --scale db --axis fest --scheme black -o "
            "wellenbild.png");
}

TEST(Optionen, ABadLinkUsesWhatItCanAndNotesEachPairPassedOver) {
  struct F {
    const char* fragment;
    Einstellungen erwartet;
    std::vector<const char*> notizen;  // a piece of each note, in order
  };
  const Einstellungen d{};
  // The signals' range, as the catalogue gives it.
  const std::string bereich = "1 bis " + std::to_string(SIGNALE_ANZAHL);
  const std::string hinter_bereich = std::to_string(SIGNALE_ANZAHL + 1);
  const std::string zu_gross = "signal=" + hinter_bereich;
  const std::string zu_gross_notiz = "\"" + zu_gross + "\" übergangen: signal ist eins von " + bereich;
  const char* b = bereich.c_str();
  const F faelle[] = {
      {"", d, {}},
      {"&&", d, {}},
      {"signal=6&", Wahl(6), {}},
      {"SIGNAL=6&Scale=DB&axis=Fest", Wahl(6, 1000, 128, 0, false, true, true), {}},
      {"signal=6&signal=7", Wahl(7), {"\"signal\" mehrfach angegeben: der letzte Wert gilt (signal=7)"}},
      {"signal=3&n=32&SIGNAL=5&scale=db&n=16",
       Wahl(5, 1000, 16, 0, false),
       {"\"signal\" mehrfach", "\"n\" mehrfach"}},
      {"signal=%37", Wahl(7), {}},
      {zu_gross.c_str(), d, {zu_gross_notiz.c_str()}},
      {"signal=0", d, {b}},
      {"signal=-1", d, {b}},
      {"signal=6.0", d, {b}},
      {"signal= 6", d, {b}},
      {"signal=", d, {b}},
      {"signal=99999999999999999999", d, {b}},
      {"fs=300&n=32",
       Wahl(1, 1000, 32),
       {"\"fs=300\" übergangen: fs ist eins von 1000, 500, 400, 250, 200, 100, 50"}},
      {"n=12", d, {"n ist eins von 128, 64, 32, 16, 8"}},
      {"rows=4", d, {"rows ist eins von 0, 1, 2, 3"}},
      {"scale=log", d, {"scale ist eins von linear, db"}},
      {"axis=fix", d, {"axis ist eins von variabel, fest"}},
      {"scheme=grey&signal=2", Wahl(2), {"scheme ist eins von white, black"}},
      {"farbe=rot&signal=5", Wahl(5), {"\"farbe=rot\" übergangen: unbekannter Name"}},
      {"signal", d, {"\"signal\" übergangen: kein Name=Wert"}},
      {"=6", d, {"unbekannter Name"}},
      {"%%%", d, {"\"%%%\" übergangen: kein Name=Wert"}},
      {"signal=6%0A7", d, {"\"signal=6?7\" übergangen"}},
      {"signal=6%7F7", d, {"\"signal=6?7\" übergangen"}},
      {"x&y=1&signal=4&n=9", Wahl(4), {"\"x\"", "\"y=1\"", "\"n=9\""}},
      {"a&b=1&signal=99&fs=1&n=64", Wahl(1, 1000, 64), {"\"a\"", "\"b=1\"", "\"signal=99\"", "\"fs=1\""}},
      {"signal=6?fs=500", d, {b}},
      {"<script>=1", d, {"\"<script>=1\" übergangen: unbekannter Name"}},
      // The extensions: a fifth decimal is refused, not rounded, and the note says why.
      {"ton=164.06251&signal=18",
       Wahl(18),
       {"\"ton=164.06251\" übergangen: ton ist eine Zahl von 0.1 bis 500 mit höchstens 4 Nachkommastellen"}},
      {"dft=100", d, {"dft ist eins von n, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096"}},
      {"window=kaiser", d, {"window ist eins von rechteck, hann, hamming, blackman"}},
  };
  for (const F& f : faelle) {
    Einstellungen w = Wahl(9, 50, 8, 3, false, true, false);
    const std::vector<std::string> notizen = Fragment_lesen(f.fragment, w);
    EXPECT_EQ(w, f.erwartet) << f.fragment;
    ASSERT_EQ(notizen.size(), f.notizen.size()) << f.fragment;
    for (std::size_t i = 0; i < notizen.size(); ++i) {
      EXPECT_NE(notizen[i].find(f.notizen[i]), std::string::npos) << f.fragment << ": " << notizen[i];
      EXPECT_EQ(notizen[i].find('\n'), std::string::npos) << f.fragment;
    }
  }
}

TEST(Optionen, EachOptionReadsAndWritesItsOwnPartOfTheSettings) {
  // Each value set on the start settings: only that option's part changes,
  // and the option writes the value back as it was given.
  struct F {
    const char* name;
    const char* wert;
    Einstellungen erwartet;
  };
  Einstellungen fest_ = Einstellungen{};
  fest_.f_Achse = Frequenzachse::Fest;
  Einstellungen schwarz = Einstellungen{};
  schwarz.Hintergrund_weiss = false;
  Einstellungen blackman, lang, ton;
  blackman.fenster = Fensterform::Blackman;
  lang.M = 4096;
  ton.f0_zehntel_Hz = 1640625;
  const F faelle[] = {
      {"signal", "17", Wahl(17)},
      {"fs", "50", Wahl(1, 50)},
      {"n", "8", Wahl(1, 1000, 8)},
      {"rows", "2", Wahl(1, 1000, 128, 2)},
      {"scale", "db", Wahl(1, 1000, 128, 0, false)},
      {"axis", "fest", fest_},
      {"scheme", "black", schwarz},
      {"window", "blackman", blackman},
      {"dft", "4096", lang},
      {"ton", "164.0625", ton},
  };
  for (const F& f : faelle) {
    Einstellungen s;
    EXPECT_EQ(Option_setzen(s, f.name, f.wert), Wahlergebnis::Gesetzt) << f.name;
    EXPECT_EQ(s, f.erwartet) << f.name;
    EXPECT_EQ(Option_suchen(f.name)->wert(s), f.wert) << f.name;
  }
  // fs is the list's rate times 1000, as the window's list sets it; Ts follows it.
  Einstellungen s;
  ASSERT_EQ(Option_setzen(s, "fs", "400"), Wahlergebnis::Gesetzt);
  EXPECT_EQ(s.fs, 400000.0L);
  EXPECT_EQ(s.Ts(), 1.0L / 400000.0L);
  EXPECT_EQ(Option_setzen(s, "fs", "300"), Wahlergebnis::Falsch);
  EXPECT_EQ(Option_setzen(s, "farbe", "rot"), Wahlergebnis::Unbekannt);
  EXPECT_EQ(s.fs, 400000.0L) << "a refused value changes nothing";
}

TEST(Optionen, TheStartSettingsAreAValidPicture) {
  const Einstellungen s;
  EXPECT_EQ(s.u_nr, 0);
  EXPECT_EQ(s.fs, 1000000.0L);
  EXPECT_EQ(s.Ts(), 1.0L / 1000000.0L);
  EXPECT_EQ(s.N, 128);
  EXPECT_TRUE(s.Linear);
  EXPECT_EQ(s.f_Achse, Frequenzachse::Variabel);
  EXPECT_EQ(s.Zeilen(), 0);
  EXPECT_TRUE(s.Hintergrund_weiss);
}

TEST(Optionen, EveryListAndGroupOfTheControlRowChoosesAnOptionsValues) {
  // The window's lists and groups set the settings through the option of
  // their row: item i of a list, or button i of a group, is the option's
  // i-th value, and the option has no value without its item.
  std::vector<std::string> optionen;
  for (const Steuerelement& e : STEUERREIHE) {
    if (e.art != Steuerart::Liste && e.art != Steuerart::Gruppe) continue;
    if (e.reihe == 0) optionen.emplace_back(e.option);
    const Option* o = Option_suchen(e.option);
    ASSERT_NE(o, nullptr) << e.name;
    const std::size_t n = e.art == Steuerart::Liste ? e.eintraege.size() : e.punkte.size();
    ASSERT_EQ(static_cast<std::int64_t>(n), o->anzahl()) << e.name;
    for (std::size_t i = 0; i < n; ++i) {
      const auto nr = static_cast<std::int64_t>(i);
      Einstellungen s;
      ASSERT_EQ(Option_setzen(s, e.option, o->wert_nr(nr)), Wahlergebnis::Gesetzt) << e.name << " " << i;
      EXPECT_EQ(o->nummer(s), nr) << e.name << " " << i;
      // What the item shows is the value it chooses: "   500" is 500, " 6:
      // Abkl. Sinus ..." signal 6, "in dB" db.
      const std::string_view eintrag = e.art == Steuerart::Liste ? e.eintraege[i] : e.punkte[i];
      const auto ziffer = eintrag.find_first_not_of(' ');
      if (e.art == Steuerart::Liste && ziffer != std::string_view::npos &&
          std::isdigit(static_cast<unsigned char>(eintrag[ziffer]))) {
        EXPECT_EQ(std::to_string(std::stoi(e.eintraege[i])), o->wert_nr(nr)) << e.name << " " << i;
      } else {
        // A word: "Hann" is hann, "N" n.
        std::string punkt(eintrag);
        for (char& c : punkt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(punkt.find(o->wert_nr(nr)), std::string::npos) << e.name << " " << i;
      }
    }
  }
  // Every setting a control of the first row chooses has its list or group.
  EXPECT_EQ(optionen, (std::vector<std::string>{"signal", "fs", "n", "scale", "axis"}));
}

TEST(Optionen, TheListTextsNameTheValuesTheOptionsTake) {
  ASSERT_EQ(RATEN_TEXTE.size(), RATEN_KHZ.size());
  ASSERT_EQ(LAENGEN_TEXTE.size(), LAENGEN_N.size());
  for (std::size_t i = 0; i < RATEN_KHZ.size(); ++i) EXPECT_EQ(std::stoi(RATEN_TEXTE[i]), RATEN_KHZ[i]);
  for (std::size_t i = 0; i < LAENGEN_N.size(); ++i) EXPECT_EQ(std::stoi(LAENGEN_TEXTE[i]), LAENGEN_N[i]);
  for (int i = 0; i < SIGNALE_ANZAHL; ++i) EXPECT_EQ(std::stoi(SIGNAL_TEXTE[i]), i + 1);
}

// A table with a row of each kind a new option may need: a decimal range
// left out of links and commands at its default, a number list, a word list.
// They bind fields the settings have (fs in units of 0.1 Hz, N, the axis).
constexpr std::string_view ACHSEN[] = {"variabel", "fest"};
constexpr int STUFEN[] = {128, 64, 4096};
constexpr const char* ACHSEN_WORTE[] = {"beweglich", "starr"};
constexpr Option PROBE[] = {
    {.name = "ton",
     .platzhalter = "F",
     .was = "tone frequency f0/kHz",
     .subjekt = "f0/kHz",
     .worte = "f0 = {} kHz",
     .art = Werteart::Bereich,
     .von = 1000,
     .bis = 5000000,
     .stellen = 4,
     .weglassbar = true,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.fs = reell(v) / 10; },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return lrint(s.fs * 10); }},
    {.name = "stufe",
     .platzhalter = "M",
     .was = "step",
     .subjekt = "the step",
     .worte = "Stufe {}",
     .art = Werteart::Zahlen,
     .zahlen = STUFEN,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.N = static_cast<int>(v); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return s.N; }},
    {.name = "achse",
     .platzhalter = "A",
     .was = "axis",
     .subjekt = "the axis",
     .worte = "Achse {}",
     .art = Werteart::Woerter,
     .woerter = ACHSEN,
     .wortwerte = ACHSEN_WORTE,
     .weglassbar = true,
     .setzen = [](Einstellungen& s, std::int64_t v) { s.f_Achse = static_cast<Frequenzachse>(v); },
     .lesen = [](const Einstellungen& s) -> std::int64_t { return static_cast<std::int64_t>(s.f_Achse); }},
};

TEST(Optionen, ARowOfEachKindReadsWritesAndIsLeftOutAtItsDefault) {
  const Einstellungen start;
  // At the defaults only the row that is always written.
  EXPECT_EQ(Fragment(start, PROBE), "stufe=128");
  EXPECT_EQ(Befehl(start, PROBE), "wellenbild-export --stufe 128 -o wellenbild.png");
  struct F {
    const char* fragment;
    const char* geschrieben;  // as the link writes it back; null: refused
  };
  const F faelle[] = {
      {"ton=164.0625", "ton=164.0625&stufe=128"},
      {"ton=0.1&stufe=4096&achse=FEST", "ton=0.1&stufe=4096&achse=fest"},
      {"ton=500", "ton=500&stufe=128"},
      {"ton=12.50", "ton=12.5&stufe=128"},
      {"ton=007", "ton=7&stufe=128"},
      {"achse=variabel", "stufe=128"},  // the default again: left out
      {"ton=164.06250", nullptr},       // five decimals
      {"ton=0.09999", nullptr},
      {"ton=0.0999", nullptr},
      {"ton=500.0001", nullptr},
      {"ton=1e2", nullptr},
      {"ton=.5", nullptr},
      {"ton=5.", nullptr},
      {"ton= 5", nullptr},
      {"ton=+5", nullptr},
      {"ton=-5", nullptr},
      {"ton=", nullptr},
      {"ton=99999999999999999999", nullptr},
      {"stufe=3", nullptr},
      {"achse=quer", nullptr},
  };
  for (const F& f : faelle) {
    Einstellungen s;
    const auto notizen = Fragment_lesen(f.fragment, s, PROBE);
    if (!f.geschrieben) {
      ASSERT_EQ(notizen.size(), 1u) << f.fragment;
      EXPECT_EQ(s, start) << f.fragment;
      continue;
    }
    EXPECT_TRUE(notizen.empty()) << f.fragment << ": " << notizen.front();
    EXPECT_EQ(Fragment(s, PROBE), f.geschrieben) << f.fragment;
    Einstellungen zurueck;
    EXPECT_TRUE(Fragment_lesen(Fragment(s, PROBE), zurueck, PROBE).empty()) << f.fragment;
    EXPECT_EQ(zurueck, s) << f.fragment;
  }
  // The texts each front end shows, made from the values.
  const Option& ton = PROBE[0];
  EXPECT_EQ(ton.hilfe(), "tone frequency f0/kHz: 0.1 to 500");
  EXPECT_EQ(ton.erlaubt(), "f0/kHz is a number from 0.1 to 500 with at most 4 decimals");
  EXPECT_EQ(ton.werte(), "0.1 bis 500");
  EXPECT_EQ(PROBE[1].hilfe(), "step: 128, 64, 4096");
  EXPECT_EQ(PROBE[1].erlaubt(), "the step is one of 128, 64 or 4096");
  EXPECT_EQ(PROBE[2].erlaubt(), "the axis is variabel or fest");
  EXPECT_EQ(PROBE[2].werte(), "variabel, fest");
  Einstellungen s;
  ASSERT_EQ(Option_setzen(s, "ton", "164.0625", PROBE), Wahlergebnis::Gesetzt);
  ASSERT_EQ(Option_setzen(s, "achse", "fest", PROBE), Wahlergebnis::Gesetzt);
  EXPECT_EQ(s.fs, reell(1640625) / 10);
  EXPECT_EQ(In_worten(s, PROBE).substr(0, 44), "f0 = 164.0625 kHz, Stufe 128, Achse starr. Z");
}

// The settings in words, for screen readers and the print caption: each
// option as its row says it, in the table's order, then the description line.
TEST(Optionen, TheSettingsInWordsNameEachOptionInWords) {
  EXPECT_EQ(In_worten(Wahl(6, 500, 32, 3, false, true, false)),
            "Signal 6: Abkl. Sinus, 20 kHz, Tau = 40us, fs = 500 kHz, N = 32, Zeilen 0 bis 3, Betrag in dB, "
            "f-Achse fest. Zeitfunktion : u ( t ) = 1 V \u00b7 e^(-t/[ 20\u00b7T ]) \u00b7 sin( "
            "2\u00b7pi\u00b72.00E+004\u00b7t )");
  EXPECT_EQ(In_worten(Einstellungen{}),
            "Signal 1: Rechteck- Impuls  Breite 50us, fs = 1000 kHz, N = 128, nur Zeile 0 (u(t) und |U(f)|), "
            "Betrag linear, f-Achse variabel. Zeitfunktion : Rechteckimpuls [ Breite 50 us ]");
  // Every value of every option but the start's that the words say changes
  // them (a range with decimals at its two ends, as the sweeps take it); the
  // colours they leave out.
  for (const Option& o : OPTIONEN) {
    for (const std::string& wert : wb_test::Sweepwerte(o)) {
      if (wert == o.wert(Einstellungen{})) continue;
      Einstellungen s;
      ASSERT_EQ(Option_setzen(s, o.name, wert), Wahlergebnis::Gesetzt);
      if (o.worte)
        EXPECT_NE(In_worten(s), In_worten(Einstellungen{})) << o.name << "=" << wert;
      else
        EXPECT_EQ(In_worten(s), In_worten(Einstellungen{})) << o.name << "=" << wert;
    }
  }
  // The extensions are said once they are off their start values.
  Einstellungen s;
  ASSERT_TRUE(Fragment_lesen("signal=18&window=hann&dft=512&ton=164.0625", s).empty());
  EXPECT_EQ(
      In_worten(s),
      "Signal 18: Sinus, f0 frei, fs = 1000 kHz, N = 128, nur Zeile 0 (u(t) und |U(f)|), Betrag linear, "
      "f-Achse variabel, Hann-Fenster, DFT-L\u00e4nge M = 512, f0 = 164.0625 kHz. Zeitfunktion : u ( t ) = "
      "1 V \u00b7 sin( 2\u00b7pi\u00b7f0\u00b7t )   [ f0 = 164.0625 kHz ]");
}

// Every control the keyboard reaches has a name in words for screen readers,
// not the symbols it shows; the tab numbers are the design's, each once.
TEST(Steuerreihe, EveryControlHasANameInWordsAndItsPlaceInTheTabOrder) {
  std::vector<int> tabs;
  for (const Steuerelement& e : STEUERREIHE) {
    if (e.art == Steuerart::Beschriftung) {
      EXPECT_EQ(e.tab, -1) << e.name;
      continue;
    }
    tabs.push_back(e.tab);
    if (!Nimmt_fokus(e)) continue;
    EXPECT_GE(e.zugang.size(), 5u) << e.name;
    for (std::string_view zeichen : {"=", "|", "-->", "/"})
      EXPECT_EQ(e.zugang.find(zeichen), std::string_view::npos) << e.name << ": " << e.zugang;
    EXPECT_NE(e.zugang, e.text) << e.name;
  }
  std::sort(tabs.begin(), tabs.end());
  std::vector<int> design(tabs.size());
  for (std::size_t i = 0; i < design.size(); ++i) design[i] = static_cast<int>(i);
  EXPECT_EQ(tabs, design) << "tab numbers 0 to " << design.size() - 1 << ", each once";
  EXPECT_EQ(Steuerelement_von("CBu").tab, 0);
  EXPECT_EQ(Steuerelement_von("Pf").tab, 12);
  EXPECT_EQ(Steuerelement_von("Bu3").tab, 15);
}

// The page's controls, written from the table: each list's options and each
// group's buttons carry their option's values in order, each control its name
// in words, and the panels that show the symbols are hidden from screen
// readers, so that no label is read twice.
TEST(Steuerreihe, ThePagesControlsCarryTheOptionsValuesAndTheNamesInWords) {
  const std::string html = Steuerung_html(STEUERREIHE);
  const auto stelle = [&html](const std::string& stueck) {
    const auto p = html.find(stueck);
    EXPECT_NE(p, std::string::npos) << stueck;
    return p;
  };
  for (const Steuerelement& e : STEUERREIHE) {
    const std::string name(e.name);
    if (e.art == Steuerart::Panel) stelle("id=\"" + name + "\" aria-hidden=\"true\"");
    if (e.art == Steuerart::Liste || e.art == Steuerart::Gruppe) {
      const Option& o = *Option_suchen(e.option);
      std::size_t ab = stelle("id=\"" + name + "\"");
      EXPECT_NE(html.find("aria-label=\"" + std::string(e.zugang) + "\"", ab), std::string::npos) << name;
      for (std::int64_t i = 0; i < o.anzahl(); ++i) {
        const auto p = html.find("value=\"" + o.wert_nr(i) + "\"", ab);
        ASSERT_NE(p, std::string::npos) << name << " " << i;
        ab = p;
      }
    }
  }
  for (const char* knopf :
       {"id=\"Bpng\"", "id=\"Bsvg\"", "id=\"Bhintergrund\"", "id=\"Bu1\"", "id=\"Bvonvorn\""}) {
    const auto p = stelle(knopf);
    EXPECT_LT(html.find("aria-label=\"", p), html.find('>', p)) << knopf << " has a name in words";
  }
  stelle("aria-label=\"Bild als PNG speichern\"");
  // The second row's controls in its hidden block, and only they.
  // Hidden, with its lower edge, to which the window grows (the table's 717 + 21).
  const auto block = html.find("<div id=\"reihe2\" class=\"reihe2\" data-unten=\"738\" hidden>");
  ASSERT_NE(block, std::string::npos);
  for (const Steuerelement& e : STEUERREIHE) {
    const auto ort = html.find("id=\"" + std::string(e.name) + "\"");
    if (!Nimmt_fokus(e) || ort == std::string::npos) continue;  // Bbmp and Bende have stand-ins
    EXPECT_EQ(ort > block, e.reihe == 1) << e.name;
  }
}

// A table with a second row: its controls stand in a hidden block after the
// first row, which stays as it was.
TEST(Steuerreihe, ASecondRowStandsHiddenAfterTheFirst) {
  // The design's first row alone, and with a second row of one list.
  std::vector<Steuerelement> erste;
  std::copy_if(STEUERREIHE.begin(), STEUERREIHE.end(), std::back_inserter(erste),
               [](const Steuerelement& e) { return e.reihe == 0; });
  std::vector<Steuerelement> tabelle = erste;
  tabelle.push_back({"Pprobe", Steuerart::Panel, 0, 712, 40, 21, "", 16, {}, {}, {}, {}, false, {}, 1});
  tabelle.push_back(
      {"Lprobe", Steuerart::Beschriftung, 3, 4, 0, 0, "M =", -1, {}, {}, {}, "Pprobe", false, {}, 1});
  tabelle.push_back(
      {"CBprobe", Steuerart::Liste, 42, 712, 60, 21, "", 17, "n", LAENGEN_TEXTE, {}, {}, false, "Probe", 1});
  const std::string eins = Steuerung_html(erste), zwei = Steuerung_html(tabelle);
  const auto koerper = [](const std::string& h) { return h.substr(h.find("</style>")); };
  const std::string block = "<div id=\"reihe2\" class=\"reihe2\" data-unten=\"733\" hidden>\n";
  ASSERT_EQ(koerper(zwei).substr(0, koerper(eins).size()), koerper(eins));
  EXPECT_EQ(koerper(zwei).substr(koerper(eins).size(), block.size()), block);
  EXPECT_GT(zwei.find("id=\"CBprobe\""), zwei.find(block));
  EXPECT_NE(zwei.find(".fenster #CBprobe{left:42px;top:712px;width:60px;height:21px}"), std::string::npos);
}

}  // namespace
}  // namespace wb
