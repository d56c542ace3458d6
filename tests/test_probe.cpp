// A test build of the tables with one more signal and one more option, each
// a single row (tests/probe/): they show up in the window's list, the export
// tool's --help, the links and commands, the words for screen readers and
// the sweeps of every all-settings test, without a further edit anywhere.
#include <gtest/gtest.h>

#include <string>

#include "alle_einstellungen.h"
#include "export/exportwahl.h"
#include "plot/listen.h"
#include "plot/optionen.h"
#include "plot/steuerreihe.h"
#include "signal/zeitfunktion.h"

namespace wb {
namespace {

TEST(Probe, TheNineteenthSignalIsInTheListTheHelpTheLinksAndTheWords) {
  ASSERT_EQ(SIGNALE_ANZAHL, 19);
  const Steuerelement& liste = Steuerelement_von("CBu");
  ASSERT_EQ(liste.eintraege.size(), 19u);
  EXPECT_STREQ(liste.eintraege[18], "19: Probe, Sinus 25 kHz");

  const Option& signal = *Option_suchen("signal");
  EXPECT_EQ(signal.anzahl(), 19);
  EXPECT_EQ(signal.erlaubt(), "the signal is one of 1 to 19");
  const std::string hilfe = Hilfetext();
  EXPECT_NE(hilfe.find("u(t)=: 1 to 19"), std::string::npos) << hilfe;
  EXPECT_NE(hilfe.find("\n                 19: Probe, Sinus 25 kHz\n"), std::string::npos) << hilfe;

  Einstellungen s;
  ASSERT_TRUE(Fragment_lesen("signal=19&rows=2", s).empty());
  EXPECT_EQ(s.u_nr, 18);
  EXPECT_EQ(Fragment(s), "signal=19&fs=1000&n=128&rows=2&scale=linear&axis=variabel&scheme=white");
  EXPECT_EQ(Befehl(s).find(" --signal 19 "), 17u);
  EXPECT_EQ(In_worten(s).substr(0, 31), "Signal 19: Probe, Sinus 25 kHz,");
  EXPECT_NE(In_worten(s).find("sin( 2\u00b7pi\u00b72.50E+004\u00b7t )"), std::string::npos) << In_worten(s);
  EXPECT_NEAR(static_cast<double>(Zeitfunktion(18, 10e-6L, Signal_parameter(s))), 1.0, 1e-9);  // sin(pi/2)
  EXPECT_EQ(Fragment_lesen("signal=20", s).size(), 1u);
}

TEST(Probe, TheNewOptionIsInTheHelpTheLinksOffItsDefaultAndTheSweeps) {
  const std::string hilfe = Hilfetext();
  EXPECT_NE(hilfe.find("--probe P"), std::string::npos) << hilfe;
  EXPECT_NE(hilfe.find("probe: white or black"), std::string::npos) << hilfe;
  Einstellungen s;
  EXPECT_EQ(Fragment(s).find("probe"), std::string::npos) << "left out at its default";
  ASSERT_EQ(Option_setzen(s, "probe", "black"), Wahlergebnis::Gesetzt);
  EXPECT_EQ(Fragment(s), "signal=1&fs=1000&n=128&rows=0&scale=linear&axis=variabel&scheme=black&probe=black");
  EXPECT_EQ(Befehl(s).substr(Befehl(s).find("--probe")), "--probe black -o wellenbild.png");
  Einstellungen zurueck;
  EXPECT_TRUE(Fragment_lesen(Fragment(s), zurueck).empty());
  EXPECT_EQ(zurueck, s);
  EXPECT_NE(In_worten(s).find(", Probe black. "), std::string::npos) << In_worten(s);
  // The sweeps of the all-settings tests: 19 signals, and the new option's
  // two values with each setting.
  EXPECT_EQ(wb_test::Einstellungen_anzahl({{"rows", "3"}}), 19L * 7 * 5 * 2 * 2 * 2 * 2);
  long schwarz_ohne_probe = 0;
  wb_test::Alle_einstellungen({{"rows", "3"}}, [&](const Einstellungen& e) {
    if (!e.Hintergrund_weiss && Fragment(e).find("probe=black") == std::string::npos) ++schwarz_ohne_probe;
  });
  EXPECT_EQ(schwarz_ohne_probe, 0) << "the link names the option wherever it is off its default";
}

}  // namespace
}  // namespace wb
