#include "signal/zahlformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wb {

namespace {

// Significant digits taken from printf. A long double between about 1e-15 and
// 1e90 has an exact decimal expansion shorter than this, so the digit after the
// last kept one decides half-up rounding exactly (7.8125 really ends in 5).
constexpr int kStellen = 120;

// The decimal digits of |v| (v finite, not 0): d[0] is the leading digit, of
// weight 10^exp10. printf writes the separator of the C locale (a Qt program
// may run under a German one), so only the digits are read back.
struct Ziffern {
  char d[kStellen + 1];
  int exp10;
};

Ziffern ziffern(long double v) {
  char buf[kStellen + 40];
  std::snprintf(buf, sizeof buf, "%.*Le", kStellen, std::fabs(v));
  Ziffern z{};
  int n = 0;
  const char* p = buf;
  for (; *p != 'e' && *p != 'E' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9' && n <= kStellen) z.d[n++] = *p;
  }
  z.exp10 = (*p == '\0') ? 0 : std::atoi(p + 1);
  return z;
}

// Adds one to the decimal number in s[0..len) (no sign); returns true when the
// carry runs out of the front (999 + 1), leaving s at 000.
bool aufrunden(char* s, int len) {
  for (int i = len - 1; i >= 0; --i) {
    if (s[i] != '9') {
      ++s[i];
      return false;
    }
    s[i] = '0';
  }
  return true;
}

std::string rechtsbuendig(const char* s, int len, int width) {
  std::string out;
  if (width > len) out.assign(static_cast<std::size_t>(width - len), ' ');
  out.append(s, static_cast<std::size_t>(len));
  return out;
}

std::string nicht_endlich(long double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

}  // namespace

std::string fest(long double v, int width, int decimals) {
  if (!std::isfinite(v)) {
    const std::string s = nicht_endlich(v);
    return rechtsbuendig(s.data(), static_cast<int>(s.size()), width);
  }
  if (decimals < 0) decimals = 0;

  // r: the digits of round_half_up(|v| * 10^decimals), most significant first.
  std::string r;
  if (v != 0.0L) {
    const Ziffern z = ziffern(v);
    const int letzte = z.exp10 + decimals;  // index in z.d of the last kept digit
    for (int i = 0; i <= letzte; ++i) r.push_back(i <= kStellen ? z.d[i] : '0');
    const bool hoch = letzte >= -1 && letzte < kStellen && z.d[letzte + 1] >= '5';
    if (hoch && (r.empty() || aufrunden(r.data(), static_cast<int>(r.size())))) r.insert(r.begin(), '1');
  }
  // At least one digit before the point.
  if (r.size() < static_cast<std::size_t>(decimals) + 1) r.insert(0, decimals + 1 - r.size(), '0');
  // A value that rounds to zero is written without a sign.
  const bool null = r.find_first_not_of('0') == std::string::npos;

  std::string out;
  if (v < 0 && !null) out.push_back('-');
  out.append(r, 0, r.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    out.push_back('.');
    out.append(r, r.size() - static_cast<std::size_t>(decimals));
  }
  return rechtsbuendig(out.data(), static_cast<int>(out.size()), width);
}

std::string ganz(long long v, int width) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return rechtsbuendig(buf, static_cast<int>(res.ptr - buf), width);
}

std::string wissenschaftlich3(long double v) {
  if (!std::isfinite(v)) return nicht_endlich(v);
  char m[3] = {'0', '0', '0'};
  int e = 0;
  if (v != 0.0L) {
    const Ziffern z = ziffern(v);
    m[0] = z.d[0];
    m[1] = z.d[1];
    m[2] = z.d[2];
    e = z.exp10;
    if (z.d[3] >= '5' && aufrunden(m, 3)) {
      m[0] = '1';  // 9.995 -> 10.0: one more power of ten
      ++e;
    }
  }
  char out[24];
  int n = 0;
  if (v < 0) out[n++] = '-';
  out[n++] = m[0];
  out[n++] = '.';
  out[n++] = m[1];
  out[n++] = m[2];
  out[n++] = 'E';
  out[n++] = e < 0 ? '-' : '+';
  const int betrag = e < 0 ? -e : e;
  char ex[8];
  const auto res = std::to_chars(ex, ex + sizeof ex, betrag);
  for (int i = static_cast<int>(res.ptr - ex); i < 3; ++i) out[n++] = '0';
  for (const char* p = ex; p < res.ptr; ++p) out[n++] = *p;
  return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace wb
