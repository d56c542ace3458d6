#include "signal/zeitfunktion.h"

#include <charconv>

#include "signal/zahlformat.h"

namespace wb {

namespace katalog {

void Tau_in_T(std::string& text, const Signalparameter& p, reell Ts) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, nint(p.Tau / Ts));
  text.append(buf, res.ptr);
}

// Three significant digits fit the short-string buffer: no allocation.
void f_u_text(std::string& text, const Signalparameter& p) { text += wissenschaftlich3(p.f_u); }

void f0_text(std::string& text, const Signalparameter& p, reell) {
  // Four decimals in kHz are exact in units of 0.1 Hz; trailing zeros go, as
  // the option writes the value.
  std::string khz = fest(p.f_u / 1000, 0, 4);
  while (khz.back() == '0') khz.pop_back();
  if (khz.back() == '.') khz.pop_back();
  text += "f0·t )   [ f0 = ";
  text += khz;
  text += " kHz ]";
}

}  // namespace katalog

namespace {

constexpr Signal KEIN_SIGNAL = {"", "", nullptr, nullptr,
                                [](reell, const Signalparameter&) { return reell(0); }};

}  // namespace

const Signal& Signal_von(std::uint8_t u_nr) { return u_nr < SIGNALE_ANZAHL ? SIGNALE[u_nr] : KEIN_SIGNAL; }

Signalparameter Signal_parameter(const Einstellungen& s) {
  const Signal& g = Signal_von(s.u_nr);
  return g.parameter ? g.parameter(s) : Signalparameter{};
}

reell Zeitfunktion(std::uint8_t u_nr, reell t, const Signalparameter& p) { return Signal_von(u_nr).u(t, p); }

void Zeitfunktion_text(std::uint8_t u_nr, reell Ts, const Signalparameter& p, std::string& text) {
  const Signal& g = Signal_von(u_nr);
  text.clear();
  text += g.text;
  if (g.zahlen) g.zahlen(text, p, Ts);
}

}  // namespace wb
