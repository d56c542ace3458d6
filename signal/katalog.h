#pragma once
// The test signals as one table: each row is one signal, with its item in the
// list u(t)=, its description line, its parameters and its function. The
// window's list, the page's, the export tool's --help, the links and every
// all-settings test take the signals and their number from here; a new
// signal is one more row.
//
// Every expression keeps its order of operations: the pictures are compared
// bit for bit with the window's long double and the browser's integer
// extended format.
#include <cstdint>
#include <iterator>
#include <string>

#include "signal/einstellungen.h"
#include "signal/reell.h"
#include "signal/sinus.h"

namespace wb {

// The parameters of one computation run, from the settings: the decay
// constant Tau (s) and the frequency f_u (Hz) of the signals that have them.
struct Signalparameter {
  reell Tau = 0.0L;
  reell f_u = 0.0L;
};

struct Signal {
  const char* liste;  // the item of the list u(t)=, as it reads
  const char* text;   // the description line, or its start where `zahlen` goes on
  // The numbers of the description line after `text`, from the parameters;
  // null where the line is `text` alone.
  void (*zahlen)(std::string& text, const Signalparameter& p, reell Ts);
  // The run's parameters; null for a signal without any.
  Signalparameter (*parameter)(const Einstellungen& s);
  // u(t) in volts, for t >= 0.
  reell (*u)(reell t, const Signalparameter& p);
};

namespace katalog {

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

inline reell abkl_sinus(reell t, reell amplitude, const Signalparameter& p) {
  return exp(-t / p.Tau) * amplitude * sin_x(zwei_pi * p.f_u * t);
}

// Description pieces; "·" is U+00B7.
inline constexpr const char* A = "Zeitfunktion : u ( t ) = 1 V · e^(-t/[ ";
inline constexpr const char* S = "Zeitfunktion : u ( t ) = 1 V · sin( 2·pi·";
inline constexpr const char* C = "Zeitfunktion : u ( t ) = 1 V · cos( 2·pi·";

// Tau/Ts as a whole number, and f_u as "%.3e" (2.00E+004); in zeitfunktion.cpp.
void Tau_in_T(std::string& text, const Signalparameter& p, reell Ts);
void f_u_text(std::string& text, const Signalparameter& p);

// The pieces after A and S or C.
inline void abklingend(std::string& text, const Signalparameter& p, reell Ts) {
  Tau_in_T(text, p, Ts);
  text += "·T ]) · sin( 2·pi·";
  f_u_text(text, p);
  text += "·t )";
}
inline void nur_Tau(std::string& text, const Signalparameter& p, reell Ts) {
  Tau_in_T(text, p, Ts);
  text += "·T ])";
}
inline void nur_f(std::string& text, const Signalparameter& p, reell) {
  f_u_text(text, p);
  text += "·t )";
}

// The tone of free frequency: f_u is the settings' f0. Its description names
// f0 in kHz, as the option writes it (in zeitfunktion.cpp).
void f0_text(std::string& text, const Signalparameter& p, reell Ts);
inline Signalparameter ton(const Einstellungen& s) { return {0.0L, s.f0()}; }
// sin(2π·f·t) with the whole periods taken off first: f0 up to 500 kHz over
// the 10 ms of the slowest spectrum would give the sine some 32,000 rad, past
// the range where sin_x reduces exactly; so the argument stays within ±π, and
// the window and the page share every rounding.
inline reell sinus_frei(reell t, const Signalparameter& p) {
  const reell perioden = p.f_u * t;
  return sin_x(zwei_pi * (perioden - reell(nint(perioden))));
}

// Signals of one period: Tau so large that the exponential factor is 1 to
// within 1e-10 (it stays in the formula all the same).
template <int F>
Signalparameter eine_periode(const Einstellungen&) {
  return {1e6L, F};
}

}  // namespace katalog

// clang-format off
inline constexpr Signal SIGNALE[] = {
    {" 1: Rechteck- Impuls  Breite 50us", "Zeitfunktion : Rechteckimpuls [ Breite 50 us ]", nullptr, nullptr,
     [](reell t, const Signalparameter&) { return t <= katalog::us50 ? reell(0.9L) : reell(0.0L); }},
    {" 2: Dreieck- Impuls  Breite 50us", "Zeitfunktion : Dreieckimpuls [ Breite 50 us ]", nullptr, nullptr,
     [](reell t, const Signalparameter&) -> reell {
       using namespace katalog;
       if (t <= us25) return t / us25;
       if (t < us50) return 1.0L - (t - us25) / us25;
       return 0.0L;
     }},
    {" 3: (1- cos) - Impuls  Breite 50us", "Zeitfunktion : u ( t ) = 0.5 V · ( 1 - cos( 2·pi·w·t )", nullptr, nullptr,
     [](reell t, const Signalparameter&) -> reell {
       using namespace katalog;
       return t <= us50 ? (1.0L - cos_x(omega * t)) * 0.49L : 0.0L;
     }},
    {" 4: Hamming- Funktion  Breite 50us", "Zeitfunktion : u ( t ) = 0.54 V - 0.46 V · cos( 2·pi·w·t )", nullptr,
     nullptr,
     [](reell t, const Signalparameter&) -> reell {
       using namespace katalog;
       return t <= us50 ? (1.08L - 0.92L * cos_x(omega * t)) * 0.49L : 0.0L;
     }},
    // The description says sin where the formula has cosines.
    {" 5: Blackman- Funktion  Breite 50us",
     "Zeitfunktion : u ( t )= 0.42 V - 0.5 V · sin( wt ) + 0.08 V · sin( 2wt )", nullptr, nullptr,
     [](reell t, const Signalparameter&) -> reell {
       using namespace katalog;
       return t <= us50 ? (0.84L - cos_x(omega * t) + 0.16L * cos_x(omega_40k * t)) * 0.49L : 0.0L;
     }},
    {" 6: Abkl. Sinus, 20 kHz, Tau = 40us", katalog::A, katalog::abklingend,
     [](const Einstellungen&) { return Signalparameter{4e-5L, 20000.0L}; },
     [](reell t, const Signalparameter& p) { return katalog::abkl_sinus(t, 1.0L, p); }},
    // Tau follows fs: 30 sampling periods.
    {" 7: Abkl. Sinus, 20 kHz, Tau = 30 T", katalog::A, katalog::abklingend,
     [](const Einstellungen& s) { return Signalparameter{30.0L * s.Ts(), 20000.0L}; },
     [](reell t, const Signalparameter& p) { return katalog::abkl_sinus(t, 1.0L, p); }},
    {" 8: Sinus, 10 kHz, 1 Periode", katalog::S, katalog::nur_f, katalog::eine_periode<10000>,
     [](reell t, const Signalparameter& p) -> reell {
       return t <= katalog::us100 ? katalog::abkl_sinus(t, 0.98L, p) : 0.0L;
     }},
    {" 9: Sinus, 20 kHz, 1 Periode", katalog::S, katalog::nur_f, katalog::eine_periode<20000>,
     [](reell t, const Signalparameter& p) -> reell {
       return t <= katalog::us50 ? katalog::abkl_sinus(t, 0.98L, p) : 0.0L;
     }},
    // A positive 1-cos pulse from 0 and a negative one from 25 us.
    {"10: (1- cos) - Doppelimpuls ", "Zeitfunktion : Zwei entgegengesetzte 1-cos-Impulse", nullptr, nullptr,
     [](reell t, const Signalparameter&) -> reell {
       using namespace katalog;
       if (t > us75) return 0.0L;
       const reell c = cos_x(omega * t);
       if (t <= us25) return (1.0L - c) * 0.49L;
       if (t <= us50) return (1.0L - c) * 0.49L - (c + 1.0L) * 0.49L;
       return (c + 1.0L) * (-0.49L);
     }},
    {"11: Sägezahn- Impuls  Breite 50us", "Zeitfunktion : Sägezahnimpuls [ Breite 50 us ]", nullptr, nullptr,
     [](reell t, const Signalparameter&) -> reell { return t <= katalog::us50 ? t / katalog::us50 : 0.0L; }},
    {"12: Exponentialfunktion Tau = 40us ", katalog::A, katalog::nur_Tau,
     [](const Einstellungen&) { return Signalparameter{4e-5L, 0.0L}; },
     [](reell t, const Signalparameter& p) -> reell { return exp(-t / p.Tau) * 0.95L; }},
    {"13: Sinushalbschwing. Breite 50us", "Zeitfunktion : Positive Sinuskuppe [ Breite 50 us ]", nullptr, nullptr,
     [](reell t, const Signalparameter&) -> reell {
       return t <= katalog::us50 ? sin_x(katalog::omega_10k * t) : 0.0L;
     }},
    {"14: Trapezsignal Breite 3*[50us/3]", "Zeitfunktion : Positive Trapezfunktion [ Breite 3 · ( 50 us ) / 3 ]",
     nullptr, nullptr,
     [](reell t, const Signalparameter&) -> reell {
       using namespace katalog;
       if (t <= t1) return 0.98L * t / t1;
       if (t <= t2) return 0.98L;
       if (t <= us50) return (1.0L - (t - t2) / t1) * 0.98L;
       return 0.0L;
     }},
    // Arcs joined at 0.49, peaking at 0.98; 3.136e9 is 0.98 times 3.2e9.
    {"15: Parabelbögen Breite 4*[50us/4]", "Zeitfunktion : Parabelbögen [ Breite 4 · ( 50 us ) / 4 ]", nullptr,
     nullptr,
     [](reell t, const Signalparameter&) -> reell {
       using namespace katalog;
       if (t <= us12_5) return t * t * 3.136e9L;
       if (t <= us37_5) return (1.0L - (t - us25) * (t - us25) * 3.2e9L) * 0.98L;
       if (t <= us50) return (t - us50) * (t - us50) * 3.136e9L;
       return 0.0L;
     }},
    // f_u only feeds the description: the formula has its own constant.
    {"16: Sinus, 31.25 kHz, 1 Periode", katalog::S, katalog::nur_f, katalog::eine_periode<31250>,
     [](reell t, const Signalparameter&) -> reell {
       return t <= katalog::us32 ? sin_x(katalog::omega_31k * t) : 0.0L;
     }},
    {"17: Cosinus, 15.625 kHz, 1 Periode ", katalog::C, katalog::nur_f, katalog::eine_periode<15625>,
     [](reell t, const Signalparameter&) -> reell {
       return t <= katalog::us64 ? cos_x(katalog::omega_15k * t) : 0.0L;
     }},
    // The tone of free frequency, 1 V from t = 0 through the whole span.
    {"18: Sinus, f0 frei", katalog::S, katalog::f0_text, katalog::ton, katalog::sinus_frei},
#ifdef WELLENBILD_PROBESIGNAL
// Only in a test build: one more row, to show that a row is all a signal needs.
#include WELLENBILD_PROBESIGNAL
#endif
};
// clang-format on

// How many signals there are; u_nr runs from 0 to SIGNALE_ANZAHL - 1, the
// list numbers them from 1.
inline constexpr int SIGNALE_ANZAHL = static_cast<int>(std::size(SIGNALE));

}  // namespace wb
