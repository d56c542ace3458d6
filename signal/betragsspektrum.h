#pragma once
#include "signal/datensaetze.h"

namespace wb {

// The FFT of re + j·im over 1..2^m (fft.h), then the magnitudes over 1..bis
// into re and zeros into im; returns the largest magnitude. With the integer
// extended format (the browser) the transform runs in double with a bound on
// its distance from the extended one, and the exact transform only where a
// pixel row of the spectrum (linear or in dB) lies within that bound of a
// rounding step: the same pixels, some fifty times faster. The magnitudes
// written are then the estimates (each within its bound of the exact one).
reell Betragsspektrum(int m, Spektrum& re, Spektrum& im, int bis);

// The exact transform in every case while one lives: where the magnitudes'
// digits are the result (the data file), not pixel rows. Natively the
// transform is always the exact one.
class Genaue_betraege {
 public:
  Genaue_betraege();
  ~Genaue_betraege();
  Genaue_betraege(const Genaue_betraege&) = delete;
  Genaue_betraege& operator=(const Genaue_betraege&) = delete;

 private:
  bool vorher_;
};

#ifdef WELLENBILD_REELL_ERWEITERT
// The transform's values in double, with one bound per complex value on the
// distance of either part from the extended format's (1-based, as FFT).
struct Schaetzspektrum {
  double re[Spektrum::hi + 1], im[Spektrum::hi + 1], f[Spektrum::hi + 1];
};
// FFT's steps on the estimates of re + j·im, operation for operation, so that
// the bounds hold for the extended format's results.
void FFT_geschaetzt(int m, const Spektrum& re, const Spektrum& im, Schaetzspektrum& s);

// The pixel row of Betragshoehe(c, b, Linear), rounded, from estimates in
// double where their bound leaves it sure (nearly always: the log10 of the
// extended format costs a redraw in dB some milliseconds); false where the
// extended format must decide.
bool Betragshoehe_sicher(reell c, reell b, bool Linear, int& zeile);
#endif

}  // namespace wb
