#include "signal/signale.h"

#include <array>
#include <cmath>
#include <cstring>

#include "signal/fenster.h"
#include "signal/fft.h"
#include "signal/zahlformat.h"
#include "signal/zeitfunktion.h"

namespace wb {

namespace {

// +0.0 is all zero bytes: one plain 16-byte store instead of an 80-bit one,
// which costs several cycles.
inline void null_setzen(reell& x) { std::memset(static_cast<void*>(&x), 0, sizeof x); }

// Magnitudes over 1..bis into re, zeros into im; returns the largest. The
// start value lies below every magnitude, so the first one always wins.
reell Betraege(Spektrum& re, Spektrum& im, int bis) {
  reell max = MINUS_1E500;
  for (int k = 1; k <= bis; ++k) {
    const reell r = re[k], i = im[k];
    const reell m = sqrt(r * r + i * i);
    re[k] = m;
    null_setzen(im[k]);
    if (m > max) max = m;
  }
  return max;
}

// The fixed axis's Fourier integral: 4096 samples over 200 µs.
constexpr reell FS_FT_FEST = 20480000.0L;

// Sample i of a rate, as a quotient: summing steps would drift off the
// interval ends that the signals test with "<=".
reell zeitpunkt(int i, reell rate) { return reell(i) / rate; }

}  // namespace

bool Gleiches_Integral(const Einstellungen& a, const Einstellungen& b) {
  if (!(a.u_nr == b.u_nr && a.fs == b.fs && a.f_Achse == b.f_Achse)) return false;
  // The parameters from other settings (the tone's f0).
  const Signalparameter pa = Signal_parameter(a), pb = Signal_parameter(b);
  return pa.Tau == pb.Tau && pa.f_u == pb.f_u;
}

bool Gleiche_Rechnung(const Einstellungen& a, const Einstellungen& b) {
  return Gleiches_Integral(a, b) && a.N == b.N && a.fenster == b.fenster && a.DFT_laenge() == b.DFT_laenge();
}

void Signale_berechnen(const Einstellungen& s, std::string& Text_u, Datensaetze& d, bool integral_behalten) {
  const std::uint8_t u_nr = s.u_nr;
  const int N = s.N;
  const reell fs = s.fs;
  const reell Ts = s.Ts();

  // 1, 2: nothing survives from an earlier run (but the kept integral).
  for (int k = Zeitfeld::lo; k <= Zeitfeld::hi; ++k) {
    if (!integral_behalten) d.u_t[k] = 0.0L;
    d.u1_t[k] = 0.0L;
    d.u2_t[k] = 0.0L;
    d.u3_t[k] = 0.0L;
  }
  for (Spektrum* f : {&d.U_re, &d.U_im, &d.U1_re, &d.U1_im, &d.U2_re, &d.U2_im, &d.U3_re, &d.U3_im}) {
    if (integral_behalten && (f == &d.U_re || f == &d.U_im)) continue;
    f->fill(0.0L);
  }

  // 3: the fixed axis always spans 200 µs; the variable one 25 fs periods.
  d.fs_FT = s.f_Achse == Frequenzachse::Variabel ? (fs * 512.0L) / 25.0L : FS_FT_FEST;

  // 4: the signal's parameters for these settings, and its description.
  const Signalparameter par = Signal_parameter(s);
  Zeitfunktion_text(u_nr, Ts, par, Text_u);
  const auto u = Signal_von(u_nr).u;

  if (!integral_behalten) {
    // 5: display samples of u(t); negative times stay 0.
    for (int k = 0; k <= 400; ++k) d.u_t[k] = u(reell(k) * dt, par);

    // 6: Fourier integral, approximated by 4096 samples at fs_FT.
    for (int i = 0; i <= 4095; ++i) d.U_re[i + 1] = u(zeitpunkt(i, d.fs_FT), par);
    FFT(12, d.U_re, d.U_im);
    d.Umax = Betraege(d.U_re, d.U_im, 4096);
  }

  // 7: the sampled signal is read off the display grid, every P-th point.
  const int P = static_cast<int>(nint(Ts / dt));
  for (int k = 0; k <= 400; ++k) {
    if (k % P == 0) d.u1_t[k / P] = d.u_t[k];
  }

  // 8: spectrum of the sampled signal.
  for (int i = 0; i <= 511; ++i) d.U1_re[i + 1] = u(zeitpunkt(i, fs), par);
  FFT(9, d.U1_re, d.U1_im);
  d.U1max = Betraege(d.U1_re, d.U1_im, 512);

  // The window's weights; the rectangle multiplies by nothing, so that its
  // data sets come out of exactly the operations they always did.
  const bool rechteck = s.fenster == Fensterform::Rechteck;
  std::array<reell, 128> w;
  if (!rechteck)
    for (int n = 0; n <= N - 1; ++n) w[static_cast<std::size_t>(n)] = Fensterwert(s.fenster, n, N);
  const auto gewichtet = [&](int n, reell v) { return rechteck ? v : v * w[static_cast<std::size_t>(n)]; };

  // 9: the window of N samples, weighted.
  const int K2 = static_cast<int>(nint(t_max / Ts));
  for (int n = 0; n <= K2; ++n) d.u2_t[n] = n <= N - 1 ? gewichtet(n, d.u1_t[n]) : 0.0L;

  // 10: the same N samples, zero-filled to 512 (step 2 left the rest at 0).
  for (int i = 0; i <= N - 1; ++i) d.U2_re[i + 1] = gewichtet(i, u(zeitpunkt(i, fs), par));
  FFT(9, d.U2_re, d.U2_im);
  d.U2max = Betraege(d.U2_re, d.U2_im, 512);

  // 11: periodic continuation of the DFT's block, the N samples and L - N
  // zeros (L = N but with a longer DFT). Each loop reads only final entries,
  // so the copies chain. A block longer than the axis (L - 1 > K2) has
  // samples that the display array does not hold: to the left those are
  // evaluated, the same samples u(j/fs) that step 12 transforms, or the
  // block's zeros, not the zeros above K2.
  const int L = s.DFT_laenge();
  for (int n = 0; n <= K2; ++n) {
    if (n <= N - 1) d.u3_t[n] = d.u2_t[n];
  }
  const int K1 = static_cast<int>(nint(t_min / Ts));
  for (int n = -1; n >= K1; --n) {
    const int j = n + L;
    d.u3_t[n] = j <= K2 ? d.u3_t[j] : j <= N - 1 ? gewichtet(j, u(zeitpunkt(j, fs), par)) : 0.0L;
  }
  for (int n = L; n <= K2; ++n) d.u3_t[n] = d.u3_t[n - L];

  // 12: the DFT line spectrum of the block: the N samples, then zeros (step
  // 2 left them).
  const int m = static_cast<int>(nint(log10(reell(L)) / log10(reell(2))));
  for (int i = 0; i <= N - 1; ++i) d.U3_re[i + 1] = gewichtet(i, u(zeitpunkt(i, fs), par));
  FFT(m, d.U3_re, d.U3_im);
  d.U3max = Betraege(d.U3_re, d.U3_im, L);
}

}  // namespace wb
