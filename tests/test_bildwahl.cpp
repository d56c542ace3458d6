// A picture's settings by name and value, as the export tool's options and the
// page's link give them: every setting survives the round trip through a
// link, and a bad link leaves a usable picture and says what it passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/bildwahl.h"

namespace wb {
namespace {

// The full cross product: the limits named in the notes below give 17 signals, 7 rates, 5 lengths,
// 4 row counts and three two-way choices, so 17 * 7 * 5 * 4 * 8 = 19040 settings. The braces fill
// Bildwahl by position, so the loop variables must follow its member order.
std::vector<Bildwahl> alle_einstellungen() {
  std::vector<Bildwahl> r;
  for (int signal = 1; signal <= SIGNALE_ANZAHL; ++signal)
    for (int fs : RATEN_KHZ)
      for (int n : LAENGEN_N)
        for (int zeilen = 0; zeilen <= 3; ++zeilen)
          for (bool linear : {true, false})
            for (bool fest : {false, true})
              for (bool weiss : {true, false}) r.push_back({signal, fs, n, zeilen, linear, fest, weiss});
  return r;
}

TEST(Bildwahl, EverySettingComesBackFromItsLinkWithoutANote) {
  for (const Bildwahl& w : alle_einstellungen()) {
    const std::string f = Fragment(w);
    Bildwahl gelesen;
    gelesen.signal = 3;  // reading starts from the defaults, not from what was there
    const auto notizen = Fragment_lesen(f, gelesen);
    // The message is built only when the expectation fails, that is when a note exists, so front()
    // is not called on an empty vector.
    EXPECT_TRUE(notizen.empty()) << f << ": " << notizen.front();
    EXPECT_EQ(gelesen, w) << f;
  }
}

TEST(Bildwahl, TheLinkReadsAsTheWindowsControlsName) {
  // The example a teacher copies; the order is the control row's.
  const Bildwahl w{6, 500, 32, 3, false, true, false};
  EXPECT_EQ(Fragment(w), "signal=6&fs=500&n=32&rows=3&scale=db&axis=fest&scheme=black");
  // Values at their default are written out too, so a link keeps its meaning without relying on
  // the defaults.
  EXPECT_EQ(Fragment(Bildwahl{}), "signal=1&fs=1000&n=128&rows=0&scale=linear&axis=variabel&scheme=white");
}

TEST(Bildwahl, ABadLinkUsesWhatItCanAndNotesEachPairPassedOver) {
  struct F {
    const char* fragment;
    Bildwahl erwartet;
    std::vector<const char*> notizen;  // a piece of each note, in order
  };
  const Bildwahl d{};
  // Short braces such as {6} leave the remaining members at their defaults. The rows fix these
  // rules: empty pairs are skipped without a note, upper and lower case are alike, the last of two
  // equal names wins, and percent escapes are decoded before the value is checked, so "%37" counts
  // as 7. A decoded line break appears in the note as "?".
  const F faelle[] = {
      {"", d, {}},
      {"&&", d, {}},
      {"signal=6&", {6}, {}},
      {"SIGNAL=6&Scale=DB&axis=Fest", {6, 1000, 128, 0, false, true, true}, {}},
      {"signal=6&signal=7", {7}, {}},
      {"signal=%37", {7}, {}},
      {"signal=18", d, {"\"signal=18\" übergangen: signal ist eins von 1 bis 17"}},
      {"signal=0", d, {"1 bis 17"}},
      {"signal=-1", d, {"1 bis 17"}},
      {"signal=6.0", d, {"1 bis 17"}},
      {"signal= 6", d, {"1 bis 17"}},
      {"signal=", d, {"1 bis 17"}},
      {"signal=99999999999999999999", d, {"1 bis 17"}},
      {"fs=300&n=32",
       {1, 1000, 32},
       {"\"fs=300\" übergangen: fs ist eins von 1000, 500, 400, 250, 200, 100, 50"}},
      {"n=12", d, {"n ist eins von 128, 64, 32, 16, 8"}},
      {"rows=4", d, {"rows ist eins von 0, 1, 2, 3"}},
      {"scale=log", d, {"scale ist eins von linear, db"}},
      {"axis=fix", d, {"axis ist eins von variabel, fest"}},
      {"scheme=grey&signal=2", {2}, {"scheme ist eins von white, black"}},
      {"farbe=rot&signal=5", {5}, {"\"farbe=rot\" übergangen: unbekannter Name"}},
      {"signal", d, {"\"signal\" übergangen: kein Name=Wert"}},
      {"=6", d, {"unbekannter Name"}},
      {"%%%", d, {"\"%%%\" übergangen: kein Name=Wert"}},
      {"signal=6%0A7", d, {"\"signal=6?7\" übergangen"}},
      {"x&y=1&signal=4&n=9", {4}, {"\"x\"", "\"y=1\"", "\"n=9\""}},
      {"a&b=1&signal=99&fs=1&n=64", {1, 1000, 64}, {"\"a\"", "\"b=1\"", "\"signal=99\"", "\"fs=1\""}},
      {"signal=6?fs=500", d, {"1 bis 17"}},
      {"<script>=1", d, {"\"<script>=1\" übergangen: unbekannter Name"}},
  };
  for (const F& f : faelle) {
    // Each member differs from its default, so a value left standing instead of being reset shows
    // up in the comparison.
    Bildwahl w{9, 50, 8, 3, false, true, false};
    const std::vector<std::string> notizen = Fragment_lesen(f.fragment, w);
    EXPECT_EQ(w, f.erwartet) << f.fragment;
    // Must stop the test on a mismatch, because the loop below uses one index for both vectors.
    ASSERT_EQ(notizen.size(), f.notizen.size()) << f.fragment;
    for (std::size_t i = 0; i < notizen.size(); ++i) {
      EXPECT_NE(notizen[i].find(f.notizen[i]), std::string::npos) << f.fragment << ": " << notizen[i];
      EXPECT_EQ(notizen[i].find('\n'), std::string::npos) << f.fragment;
    }
  }
}

TEST(Bildwahl, SettingsFollowTheControls) {
  struct F {
    Bildwahl w;
    std::uint8_t u_nr;
    long double fs;
    bool u1, u2, u3;
    Farbe fenster, text, kurve;
    int rgf;
  };
  // Signal 17 becomes index 16, 50 kHz becomes 50000 Hz, and two rows switch on U1 and U2 but not
  // U3.
  const F faelle[] = {
      {{}, 0, 1000000.0L, false, false, false, WEISS, SCHWARZ, ROT, 0},
      {{17, 50, 8, 3, false, true, false}, 16, 50000.0L, true, true, true, SCHWARZ, WEISS, GELB, 1},
      {{6, 400, 64, 2, true, false, true}, 5, 400000.0L, true, true, false, WEISS, SCHWARZ, ROT, 0},
      {{2, 250, 16, 1, true, false, false}, 1, 250000.0L, true, false, false, SCHWARZ, WEISS, GELB, 0},
  };
  for (const F& f : faelle) {
    const Bildvorgabe v = Vorgabe(f.w);
    EXPECT_EQ(v.s.u_nr, f.u_nr);
    EXPECT_EQ(v.s.fs, f.fs);
    // Exact equality holds only if the period is also computed as a long double quotient; 1/400000
    // has no exact binary form, so rounding to double would differ.
    EXPECT_EQ(v.s.Ts, 1.0L / f.fs);
    EXPECT_EQ(v.s.N, f.w.N);
    EXPECT_EQ(v.s.Linear, f.w.linear);
    EXPECT_EQ(v.s.U1_an, f.u1);
    EXPECT_EQ(v.s.U2_an, f.u2);
    EXPECT_EQ(v.s.U3_an, f.u3);
    EXPECT_EQ(v.s.Hintergrund_weiss, f.w.weiss);
    EXPECT_EQ(v.fenster, f.fenster);
    EXPECT_EQ(v.s.Farbe_Text, f.text);
    EXPECT_EQ(v.s.Farbe_Raster, f.text);
    EXPECT_EQ(v.s.Farbe_Kurve, f.kurve);
    EXPECT_EQ(v.rgf, f.rgf);
  }
}

TEST(Bildwahl, TheListTextsNameTheValuesTheOptionsTake) {
  // stoi reads the leading number and ignores what follows, so a text may continue after its
  // value. The bounds 7 and 5 are written out and must follow any change in the lists' lengths.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(std::stoi(RATEN_TEXTE[i]), RATEN_KHZ[i]);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::stoi(LAENGEN_TEXTE[i]), LAENGEN_N[i]);
  for (int i = 0; i < SIGNALE_ANZAHL; ++i) EXPECT_EQ(std::stoi(SIGNAL_TEXTE[i]), i + 1);
}

}  // namespace
}  // namespace wb
