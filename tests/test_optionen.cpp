// A picture's settings by name and value, as the export tool's options and the
// page's link give them: every setting survives the round trip through a
// link, and a bad link leaves a usable picture and says what it passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/listen.h"
#include "plot/optionen.h"
#include "plot/steuerreihe.h"
#include "wahl.h"

namespace wb {
namespace {

using wb_test::Wahl;

std::vector<Einstellungen> alle_einstellungen() {
  std::vector<Einstellungen> r;
  for (int signal = 1; signal <= SIGNALE_ANZAHL; ++signal)
    for (int fs : RATEN_KHZ)
      for (int n : LAENGEN_N)
        for (int zeilen = 0; zeilen <= 3; ++zeilen)
          for (bool linear : {true, false})
            for (bool fest : {false, true})
              for (bool weiss : {true, false}) r.push_back(Wahl(signal, fs, n, zeilen, linear, fest, weiss));
  return r;
}

TEST(Optionen, EverySettingComesBackFromItsLinkWithoutANote) {
  for (const Einstellungen& w : alle_einstellungen()) {
    const std::string f = Fragment(w);
    Einstellungen gelesen;
    gelesen.u_nr = 3;  // reading starts from the defaults, not from what was there
    const auto notizen = Fragment_lesen(f, gelesen);
    EXPECT_TRUE(notizen.empty()) << f << ": " << notizen.front();
    EXPECT_EQ(gelesen, w) << f;
  }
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
      {"signal=18", d, {"\"signal=18\" übergangen: signal ist eins von 1 bis 17"}},
      {"signal=0", d, {"1 bis 17"}},
      {"signal=-1", d, {"1 bis 17"}},
      {"signal=6.0", d, {"1 bis 17"}},
      {"signal= 6", d, {"1 bis 17"}},
      {"signal=", d, {"1 bis 17"}},
      {"signal=99999999999999999999", d, {"1 bis 17"}},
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
      {"signal=6?fs=500", d, {"1 bis 17"}},
      {"<script>=1", d, {"\"<script>=1\" übergangen: unbekannter Name"}},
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
  const F faelle[] = {
      {"signal", "17", Wahl(17)},
      {"fs", "50", Wahl(1, 50)},
      {"n", "8", Wahl(1, 1000, 8)},
      {"rows", "2", Wahl(1, 1000, 128, 2)},
      {"scale", "db", Wahl(1, 1000, 128, 0, false)},
      {"axis", "fest", fest_},
      {"scheme", "black", schwarz},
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

// The option's whole list of values, from the list its notes name
// ("1000, 500, ..." or "1 bis 17").
std::vector<std::string> alle_werte(const Option& o) {
  std::vector<std::string> r;
  const std::string w = o.werte;
  if (const auto bis = w.find(" bis "); bis != std::string::npos) {
    for (int i = std::stoi(w.substr(0, bis)); i <= std::stoi(w.substr(bis + 5)); ++i)
      r.push_back(std::to_string(i));
    return r;
  }
  for (std::size_t p = 0; p <= w.size();) {
    const std::size_t e = std::min(w.find(", ", p), w.size());
    r.push_back(w.substr(p, e - p));
    p = e + 2;
  }
  return r;
}

TEST(Optionen, EveryListAndGroupOfTheControlRowChoosesAnOptionsValues) {
  // The window's lists and groups set the settings through the option of the
  // same values: item i of a list, or point i of a group, sets the value it
  // names (read back as the option writes it), and all the items together
  // are the option's whole list, each value once.
  std::vector<std::string> optionen;
  for (const Steuerelement& e : STEUERREIHE) {
    if (e.art != Steuerart::Liste && e.art != Steuerart::Gruppe) continue;
    const Option* o = Option_suchen(e.option);
    ASSERT_NE(o, nullptr) << e.name;
    optionen.emplace_back(e.option);
    std::vector<std::string> gewaehlt;
    if (e.art == Steuerart::Liste) {
      for (const char* t : e.eintraege) gewaehlt.push_back(std::to_string(std::stoi(t)));
    } else {
      for (std::string_view w : e.werte) gewaehlt.emplace_back(w);
    }
    for (const std::string& w : gewaehlt) {
      Einstellungen s;
      EXPECT_EQ(Option_setzen(s, e.option, w), Wahlergebnis::Gesetzt) << e.name << ": " << w;
      EXPECT_EQ(o->wert(s), w) << e.name << ": the item " << w << " sets another value";
    }
    std::vector<std::string> soll = alle_werte(*o);
    std::sort(gewaehlt.begin(), gewaehlt.end());
    std::sort(soll.begin(), soll.end());
    EXPECT_EQ(gewaehlt, soll) << e.name << " does not offer the option's values";
  }
  // Every setting a control row can choose has its list or group.
  EXPECT_EQ(optionen, (std::vector<std::string>{"signal", "fs", "n", "scale", "axis"}));
}

TEST(Optionen, TheListTextsNameTheValuesTheOptionsTake) {
  for (int i = 0; i < 7; ++i) EXPECT_EQ(std::stoi(RATEN_TEXTE[i]), RATEN_KHZ[i]);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::stoi(LAENGEN_TEXTE[i]), LAENGEN_N[i]);
  for (int i = 0; i < SIGNALE_ANZAHL; ++i) EXPECT_EQ(std::stoi(SIGNAL_TEXTE[i]), i + 1);
}

}  // namespace
}  // namespace wb
