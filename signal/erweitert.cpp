// The parts of Erweitert that are not inline: the packing to and from the
// host's types (the rule itself in gerade_runden.h), and sqrt, exact with
// integers and rounded once like + - * /.
#include "signal/erweitert.h"

#include <cmath>
#include <cstdint>

namespace wb {

using erweitert_detail::u128;

Erweitert Erweitert::aus_double(double v) { return erweitert_detail::aus_double(v); }

long double Erweitert::host() const { return erweitert_detail::host(teile()); }

Erweitert sqrt(Erweitert a) {
  if (a.m_ == 0) return a;  // ±0
  if (a.ist_nan() || a.s_ != 0) return Erweitert::nan();
  if (!a.endlich()) return a;
  // a = m·2^E; with N = m·2^k in [2^126, 2^128) and E - k even, the root is
  // sqrt(N)·2^((E - k)/2) and sqrt(N) a 64-bit integer plus a fraction.
  const int E = a.e_ - 63;
  const int k = ((E - 63) & 1) == 0 ? 63 : 64;
  const u128 N = static_cast<u128>(a.m_) << k;
  const auto quadrat = [](std::uint64_t x) {
    std::uint64_t hi, lo;
    Erweitert::mal64(x, x, hi, lo);
    return (static_cast<u128>(hi) << 64) | lo;
  };
  // The double root is within some 2^12 of the true one; one Newton step on
  // the exact residual brings it within one, the loops settle it. No 128-bit
  // division: in WebAssembly that is a slow library call.
  const double d = std::sqrt(static_cast<double>(N));
  std::uint64_t r = d >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(d);
  const u128 rr = quadrat(r);
  const bool darunter = rr <= N;
  const double schritt = static_cast<double>(darunter ? N - rr : rr - N) / (2.0 * static_cast<double>(r));
  const std::uint64_t s = static_cast<std::uint64_t>(schritt);
  r = darunter ? (r > ~std::uint64_t{0} - s ? ~std::uint64_t{0} : r + s) : r - s;
  while (quadrat(r) > N) --r;
  while (r != ~std::uint64_t{0} && quadrat(r + 1) <= N) ++r;
  // No ties: (r + 1/2)^2 = r^2 + r + 1/4 is never an integer.
  const u128 rest = N - quadrat(r);
  int e = 63 + (E - k) / 2;
  if (rest > r) {
    if (++r == 0) {
      r = Erweitert::EINS;
      ++e;
    }
  }
  return {r, e, 0};
}

}  // namespace wb
