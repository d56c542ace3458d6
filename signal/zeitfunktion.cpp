#include "signal/zeitfunktion.h"

#include <charconv>
#include <cmath>

#include "signal/sinus.h"
#include "signal/zahlformat.h"

namespace wb {

namespace {

constexpr reell pi = 3.14159265358979323846264338327950288L;
constexpr reell zwei_pi = 2.0L * pi;
// Every 2π·f is the product of 2π and the integer frequency, formed once.
constexpr reell omega = zwei_pi * 20000.0L;
constexpr reell omega_40k = zwei_pi * 40000.0L;
constexpr reell omega_10k = zwei_pi * 10000.0L;
constexpr reell omega_31k = zwei_pi * 31250.0L;
constexpr reell omega_15k = zwei_pi * 15625.0L;

// Interval ends. On the display grid k·dt hits 12.5, 25, 32, 37.5, 50, 64, 75
// and 100 µs exactly (k = 25, 50, ..., 200), so the "<=" ends include those
// samples.
constexpr reell us12_5 = 12.5e-6L;
constexpr reell us25 = 25e-6L;
constexpr reell us32 = 32e-6L;
constexpr reell us37_5 = 37.5e-6L;
constexpr reell us50 = 50e-6L;
constexpr reell us64 = 64e-6L;
constexpr reell us75 = 75e-6L;
constexpr reell us100 = 100e-6L;

// Trapezoid corners, decimal constants (not 50/3 µs).
constexpr reell t1 = 1.667e-5L;
constexpr reell t2 = 3.333e-5L;

reell abkl_sinus(reell t, reell amplitude, const Signalparameter& p) {
  return exp(-t / p.Tau) * amplitude * sin_x(zwei_pi * p.f_u * t);
}

// Description pieces; "·" is U+00B7.
constexpr const char* kA = "Zeitfunktion : u ( t ) = 1 V · e^(-t/[ ";
constexpr const char* kS = "Zeitfunktion : u ( t ) = 1 V · sin( 2·pi·";
constexpr const char* kC = "Zeitfunktion : u ( t ) = 1 V · cos( 2·pi·";

void zahl_a(std::string& text, const Signalparameter& p, reell Ts) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, nint(p.Tau / Ts));
  text.append(buf, res.ptr);
}

// Three significant digits fit the short-string buffer: no allocation.
void zahl_b(std::string& text, const Signalparameter& p) { text += wissenschaftlich3(p.f_u); }

}  // namespace

reell Zeitfunktion(std::uint8_t u_nr, reell t, const Signalparameter& p) {
  switch (u_nr) {
    case 0:
      return t <= us50 ? reell(0.9L) : reell(0.0L);
    case 1:
      if (t <= us25) return t / us25;
      if (t < us50) return 1.0L - (t - us25) / us25;
      return 0.0L;
    case 2:
      return t <= us50 ? (1.0L - cos_x(omega * t)) * 0.49L : 0.0L;
    case 3:
      return t <= us50 ? (1.08L - 0.92L * cos_x(omega * t)) * 0.49L : 0.0L;
    case 4:
      return t <= us50 ? (0.84L - cos_x(omega * t) + 0.16L * cos_x(omega_40k * t)) * 0.49L : 0.0L;
    case 5:
    case 6:
      return abkl_sinus(t, 1.0L, p);
    case 7:
      return t <= us100 ? abkl_sinus(t, 0.98L, p) : 0.0L;
    case 8:
      return t <= us50 ? abkl_sinus(t, 0.98L, p) : 0.0L;
    case 9: {
      if (t > us75) return 0.0L;
      const reell c = cos_x(omega * t);
      if (t <= us25) return (1.0L - c) * 0.49L;
      if (t <= us50) return (1.0L - c) * 0.49L - (c + 1.0L) * 0.49L;
      return (c + 1.0L) * (-0.49L);
    }
    case 10:
      return t <= us50 ? t / us50 : 0.0L;
    case 11:
      return exp(-t / p.Tau) * 0.95L;
    case 12:
      return t <= us50 ? sin_x(omega_10k * t) : 0.0L;
    case 13:
      if (t <= t1) return 0.98L * t / t1;
      if (t <= t2) return 0.98L;
      if (t <= us50) return (1.0L - (t - t2) / t1) * 0.98L;
      return 0.0L;
    case 14:
      if (t <= us12_5) return t * t * 3.136e9L;
      if (t <= us37_5) return (1.0L - (t - us25) * (t - us25) * 3.2e9L) * 0.98L;
      if (t <= us50) return (t - us50) * (t - us50) * 3.136e9L;
      return 0.0L;
    case 15:
      return t <= us32 ? sin_x(omega_31k * t) : 0.0L;
    case 16:
      return t <= us64 ? cos_x(omega_15k * t) : 0.0L;
    default:
      return 0.0L;
  }
}

void Zeitfunktion_text(std::uint8_t u_nr, reell Ts, Signalparameter& p, std::string& text) {
  text.clear();
  switch (u_nr) {
    case 0:
      text += "Zeitfunktion : Rechteckimpuls [ Breite 50 us ]";
      break;
    case 1:
      text += "Zeitfunktion : Dreieckimpuls [ Breite 50 us ]";
      break;
    case 2:
      text += "Zeitfunktion : u ( t ) = 0.5 V · ( 1 - cos( 2·pi·w·t )";
      break;
    case 3:
      text += "Zeitfunktion : u ( t ) = 0.54 V - 0.46 V · cos( 2·pi·w·t )";
      break;
    case 4:
      text += "Zeitfunktion : u ( t )= 0.42 V - 0.5 V · sin( wt ) + 0.08 V · sin( 2wt )";
      break;
    case 5:
    case 6:
      p.Tau = u_nr == 5 ? 4e-5L : 30.0L * Ts;
      p.f_u = 20000.0L;
      text += kA;
      zahl_a(text, p, Ts);
      text += "·T ]) · sin( 2·pi·";
      zahl_b(text, p);
      text += "·t )";
      break;
    case 7:
    case 8:
    case 15:
    case 16:
      p.Tau = 1e6L;
      p.f_u = u_nr == 7 ? 10000 : u_nr == 8 ? 20000 : u_nr == 15 ? 31250 : 15625;
      text += u_nr == 16 ? kC : kS;
      zahl_b(text, p);
      text += "·t )";
      break;
    case 9:
      text += "Zeitfunktion : Zwei entgegengesetzte 1-cos-Impulse";
      break;
    case 10:
      text += "Zeitfunktion : Sägezahnimpuls [ Breite 50 us ]";
      break;
    case 11:
      p.Tau = 4e-5L;
      text += kA;
      zahl_a(text, p, Ts);
      text += "·T ])";
      break;
    case 12:
      text += "Zeitfunktion : Positive Sinuskuppe [ Breite 50 us ]";
      break;
    case 13:
      text += "Zeitfunktion : Positive Trapezfunktion [ Breite 3 · ( 50 us ) / 3 ]";
      break;
    case 14:
      text += "Zeitfunktion : Parabelbögen [ Breite 4 · ( 50 us ) / 4 ]";
      break;
    default:
      break;
  }
}

}  // namespace wb
