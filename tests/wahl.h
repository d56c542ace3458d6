#pragma once
// Settings written as the controls name them, for tables of test cases:
// Wahl(6, 500, 32, 3, false, true, false) is signal 6, fs 500 kHz, N 32,
// three rows, dB, "fest", the black scheme.
#include "signal/einstellungen.h"

namespace wb_test {

inline wb::Einstellungen Wahl(int signal, int fs_kHz = 1000, int N = 128, int zeilen = 0, bool linear = true,
                              bool fest = false, bool weiss = true) {
  wb::Einstellungen s;
  s.u_nr = static_cast<std::uint8_t>(signal - 1);
  s.fs = wb::reell(fs_kHz) * 1000;
  s.N = N;
  s.Zeilen_setzen(zeilen);
  s.Linear = linear;
  s.f_Achse = fest ? wb::Frequenzachse::Fest : wb::Frequenzachse::Variabel;
  s.Hintergrund_weiss = weiss;
  return s;
}

}  // namespace wb_test
