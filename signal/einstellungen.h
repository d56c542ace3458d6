#pragma once
// The settings of one picture: what the window's controls choose, and what
// the export tool's options and the page's links name. One value type for
// every front end; handlers write it, the computation and the redraw take it
// as a const&. What follows from it (Ts, the colours of a scheme) is computed
// from it where it is needed, never stored beside it. A default-constructed
// value is the picture at start.
//
// It lives beside the computation because the computation reads it; the
// colours of the schemes are the plot's business (plot/farbschema.h).
#include <cstdint>

#include "signal/reell.h"

namespace wb {

// The frequency axis of the spectrum panels ("f-Achse").
enum class Frequenzachse : std::uint8_t {
  Variabel,  // f = fs lies 200 px right of f = 0, whatever fs is
  Fest,      // 5 kHz per pixel at every fs
};

// The window that weights the N samples of rows 2 and 3 (signal/fenster.h).
enum class Fensterform : std::uint8_t { Rechteck, Hann, Hamming, Blackman };

struct Einstellungen {
  std::uint8_t u_nr = 0;  // test signal, a row of the catalogue (signal/katalog.h); the list numbers from 1
  reell fs = 1000000.0L;  // sampling frequency in Hz (one of the list's rates x 1000)
  std::int32_t N = 128;   // window length (and DFT length, but for M): 128, 64, 32, 16 or 8
  bool Linear = true;     // magnitude axis linear, or in dB
  Frequenzachse f_Achse = Frequenzachse::Variabel;
  // Rows 1 to 3 of the picture, switched on in this order and never back
  // (but by "Von vorn").
  bool U1_an = false;
  bool U2_an = false;
  bool U3_an = false;
  bool Hintergrund_weiss = true;  // the white colour scheme, or the black one

  // The extensions; their start values draw the picture as designed.
  Fensterform fenster = Fensterform::Rechteck;
  // DFT length of row 3: the N weighted samples and M - N zeros, a power of
  // two up to 4096. 0, or any length up to N, is N itself: no zeros.
  std::int32_t M = 0;
  // The tone of the signal "Sinus, f0 frei", in units of 0.1 Hz (0.0001 kHz),
  // so that every frequency written with four decimals in kHz is exact.
  std::int32_t f0_zehntel_Hz = 100000;

  // The sampling period.
  reell Ts() const { return 1 / fs; }
  // The DFT length in use: M, never below N.
  int DFT_laenge() const { return M > N ? M : N; }
  // The tone's frequency in Hz.
  reell f0() const { return reell(f0_zehntel_Hz) / 10; }
  // Rows shown below row 0 (0..3), and setting them so.
  int Zeilen() const { return U3_an ? 3 : U2_an ? 2 : U1_an ? 1 : 0; }
  void Zeilen_setzen(int n) {
    U1_an = n >= 1;
    U2_an = n >= 2;
    U3_an = n >= 3;
  }

  friend bool operator==(const Einstellungen&, const Einstellungen&) = default;
};

}  // namespace wb
