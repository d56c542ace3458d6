// The numbers behind the picture (plot/daten.h): the CSV's columns and the
// lessons' figures read off the data the program computes.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"
#include "plot/bild.h"
#include "plot/daten.h"
#include "plot/optionen.h"

namespace wb {
namespace {

struct Zeile {
  int row;
  char groesse;
  std::string x_text;
  double x, wert;
};

std::string csv_von(const char* fragment) {
  Einstellungen s;
  EXPECT_TRUE(Fragment_lesen(fragment, s).empty()) << fragment;
  RasterCanvas c(BILD_BREITE, BILD_HOEHE);
  const auto a = std::make_unique<Arbeitsdaten>();
  Bild_zeichnen(c, s, *a);
  return Daten_csv(s, *a);
}

// The lines after the header; a line that is not four fields fails the test.
std::vector<Zeile> lesen(const std::string& csv) {
  std::vector<Zeile> r;
  std::istringstream ein(csv);
  std::string z;
  std::getline(ein, z);
  EXPECT_EQ(z, "row,quantity,x,value");
  while (std::getline(ein, z)) {
    std::vector<std::string> f;
    std::size_t a = 0;
    for (std::size_t e; (e = z.find(',', a)) != std::string::npos; a = e + 1) f.push_back(z.substr(a, e - a));
    f.push_back(z.substr(a));
    EXPECT_EQ(f.size(), 4u) << z;
    if (f.size() != 4) continue;
    std::size_t ende = 0;
    Zeile l{std::stoi(f[0]), f[1].size() == 1 ? f[1][0] : '?', f[2], std::stod(f[2]), 0.0};
    l.wert = std::stod(f[3], &ende);
    EXPECT_EQ(ende, f[3].size()) << z;
    // At most twelve decimals, never "-0": the page writes the same bytes.
    const auto punkt = f[3].find('.');
    EXPECT_TRUE(punkt == std::string::npos || f[3].size() - punkt - 1 <= 12) << z;
    EXPECT_NE(f[3], "-0") << z;
    r.push_back(l);
  }
  return r;
}

// The spectrum of a row as (f in kHz, |U| / U max), ascending.
std::vector<std::pair<double, double>> spektrum(const std::vector<Zeile>& d, int row) {
  std::vector<std::pair<double, double>> r;
  for (const Zeile& l : d)
    if (l.row == row && l.groesse == 'U') r.emplace_back(l.x, l.wert);
  return r;
}

TEST(Daten, TheColumnsAndLinesFollowWhatIsDrawn) {
  // Rows 0 to 3 of signal 6 at 400 kHz (Ts = 2.5 us, samples -10 to 80),
  // N = 32, M = 256 on the fixed axis: row 1 and 2 have 1440 steps a side,
  // row 3 nint(1.125 · 256 · 2.5) = 720, each line 400/256 = 1.5625 kHz further.
  const std::vector<Zeile> d = lesen(csv_von("signal=6&fs=400&n=32&dft=256&rows=3&axis=fest"));
  std::map<std::pair<int, char>, int> anzahl;
  const Zeile* vorige = nullptr;
  for (const Zeile& l : d) {
    ASSERT_TRUE(l.groesse == 'u' || l.groesse == 'U') << l.row;
    ASSERT_GE(l.row, 0);
    ASSERT_LE(l.row, 3);
    ++anzahl[{l.row, l.groesse}];
    // Row by row, u before U, each in ascending x.
    const bool gleich = vorige && vorige->row == l.row && vorige->groesse == l.groesse;
    ASSERT_TRUE(!gleich || vorige->x < l.x) << l.x_text;
    ASSERT_TRUE(!vorige || gleich || l.row > vorige->row || (l.groesse == 'U' && vorige->groesse == 'u'));
    ASSERT_TRUE(l.groesse == 'u' || (l.wert >= 0 && l.wert <= 1)) << l.row << " " << l.x_text;
    vorige = &l;
  }
  const std::map<std::pair<int, char>, int> soll = {{{0, 'u'}, 451},  {{0, 'U'}, 451}, {{1, 'u'}, 91},
                                                    {{1, 'U'}, 2881}, {{2, 'u'}, 91},  {{2, 'U'}, 2881},
                                                    {{3, 'u'}, 91},   {{3, 'U'}, 1441}};
  EXPECT_EQ(anzahl, soll);
  // x exactly: the first sample at -25 us, the steps of row 3, the edge of
  // row 0 on the fixed axis (225 px of 5 kHz).
  const auto hat = [&](int row, char g, const char* x) {
    return std::any_of(d.begin(), d.end(),
                       [&](const Zeile& l) { return l.row == row && l.groesse == g && l.x_text == x; });
  };
  EXPECT_TRUE(hat(1, 'u', "-25"));
  EXPECT_TRUE(hat(1, 'u', "2.5"));
  EXPECT_TRUE(hat(3, 'U', "-1.5625"));
  EXPECT_TRUE(hat(3, 'U', "1125"));  // step 720
  EXPECT_TRUE(hat(0, 'U', "1125"));
  EXPECT_TRUE(hat(0, 'u', "199.5"));
}

TEST(Daten, ValuesAreTheSignals) {
  // The rectangle pulse, 0.9 V for 0 <= t <= 50 us: row 0 only (rows=0).
  const std::string csv = csv_von("signal=1");
  const std::vector<Zeile> d = lesen(csv);
  for (const Zeile& l : d) {
    ASSERT_EQ(l.row, 0);
    if (l.groesse == 'u') {
      EXPECT_EQ(l.wert, l.x >= 0 && l.x <= 50 ? 0.9 : 0.0) << l.x_text;
    } else if (l.x == 0) {
      EXPECT_EQ(l.wert, 1.0);  // the pulse's spectrum peaks at f = 0
    }
  }
  EXPECT_NE(csv.find("\n0,u,12.5,0.9\n"), std::string::npos);
}

TEST(Daten, UnderAGermanLocaleTheSameBytes) {
  const std::string csv = csv_von("signal=1");
  const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE") == nullptr)
    GTEST_SKIP() << "no German locale installed";
  const std::string deutsch = csv_von("signal=1");
  std::setlocale(LC_NUMERIC, vorher.c_str());
  EXPECT_EQ(deutsch, csv);
}

// The highest side lobe of row 3 between 0 and fs/2, in dB below the peak:
// the highest line outside the main lobe, which ends where the lines stop
// falling on either side.
double nebenkeule_dB(const std::vector<std::pair<double, double>>& linien, double fs_halbe) {
  std::vector<double> v;
  for (const auto& [f, w] : linien)
    if (f >= 0 && f <= fs_halbe) v.push_back(w);
  const std::size_t spitze = static_cast<std::size_t>(std::max_element(v.begin(), v.end()) - v.begin());
  std::size_t a = spitze, b = spitze;
  while (a > 0 && v[a - 1] < v[a]) --a;
  while (b + 1 < v.size() && v[b + 1] < v[b]) ++b;
  double neben = 0;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (i < a || i > b) neben = std::max(neben, v[i]);
  return 20 * std::log10(v[spitze] / neben);
}

TEST(Daten, LeakageOfAToneBetweenTwoBinsUnderEachWindow) {
  // 10.5 bins: N = 64 at 1000 kHz, f0 = 164.0625 kHz; eight times zero padded.
  const struct {
    const char* fenster;
    double mindestens, hoechstens;
  } faelle[] = {{"rechteck", 12.5, 14}, {"hann", 31, 1000}, {"hamming", 39.5, 1000}, {"blackman", 57, 1000}};
  for (const auto& f : faelle) {
    const std::string fragment =
        std::string("signal=18&n=64&ton=164.0625&dft=512&rows=3&window=") + f.fenster;
    const std::vector<Zeile> d = lesen(csv_von(fragment.c_str()));
    const auto zeile3 = spektrum(d, 3);
    const double dB = nebenkeule_dB(zeile3, 500);
    EXPECT_GE(dB, f.mindestens) << f.fenster;
    EXPECT_LE(dB, f.hoechstens) << f.fenster;
    // The peak between 0 and fs/2 where the tone is: 164.0625 kHz is line 84 of 512.
    double spitze = 0, hoechste = -1;
    for (const auto& [f0, w] : zeile3)
      if (f0 >= 0 && f0 <= 500 && w > hoechste) spitze = f0, hoechste = w;
    EXPECT_EQ(spitze, 164.0625) << f.fenster;
  }
}

TEST(Daten, ZeroPaddedTo512TheLinesTraceU2) {
  for (const char* fenster : {"rechteck", "hann", "hamming", "blackman"}) {
    const std::string fragment = std::string("signal=18&n=64&ton=164.0625&dft=512&rows=3&window=") + fenster;
    const std::vector<Zeile> d = lesen(csv_von(fragment.c_str()));
    std::map<std::string, double> u2;
    for (const Zeile& l : d)
      if (l.row == 2 && l.groesse == 'U') u2[l.x_text] = l.wert;
    int verglichen = 0;
    for (const Zeile& l : d) {
      if (l.row != 3 || l.groesse != 'U') continue;
      ASSERT_EQ(u2.count(l.x_text), 1u) << fenster << " f = " << l.x_text;
      EXPECT_NEAR(l.wert, u2[l.x_text], 0.01) << fenster << " f = " << l.x_text;
      ++verglichen;
    }
    EXPECT_EQ(verglichen, 2 * 576 + 1) << fenster;
  }
}

TEST(Daten, A30kHzToneSampledAt50kHzShowsAt20kHz) {
  const std::vector<Zeile> d = lesen(csv_von("signal=18&fs=50&ton=30&rows=1"));
  std::vector<std::pair<double, double>> basis;
  for (const auto& p : spektrum(d, 1))
    if (p.first >= 0 && p.first <= 25) basis.push_back(p);
  const auto spitze = std::max_element(basis.begin(), basis.end(),
                                       [](const auto& p, const auto& q) { return p.second < q.second; });
  // Within one bin of the 512-point spectrum, 50/512 kHz.
  EXPECT_NEAR(spitze->first, 20.0, 50.0 / 512) << "peak at " << spitze->first;
}

}  // namespace
}  // namespace wb
