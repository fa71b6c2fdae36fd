#include "model/textformat.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace orvane {

std::string formatFixed(double x, int w, int d) {
  // to_chars, not printf: a GUI program runs under the user's locale, whose
  // decimal separator may be a comma.
  if (d < 0) d = 0;
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
  std::string s;
  if (res.ec == std::errc()) {
    s.assign(buf, res.ptr);
  } else {
    std::string big(static_cast<size_t>(d) + 330, '\0');  // 309 digits before the point at most
    res = std::to_chars(big.data(), big.data() + big.size(), x, std::chars_format::fixed, d);
    s.assign(big.data(), res.ptr);
  }
  if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<size_t>(w) - s.size(), ' ');
  return s;
}

std::string formatInt(long long v, int w) {
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%*lld", w, v);
  return std::string(buf, static_cast<size_t>(n));
}

std::string formatPlain(double x) {
  char buf[64];
  const double a = std::fabs(x);
  const bool plain = a == 0 || (a >= 1e-4 && a < 1e15);
  const auto res = plain ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The default real form rounds the Doubles nearest the largest one up to
// 1.79769313486232E+0308, just beyond the range: read back, that text is the
// largest Double, or a project holding one would not open again once saved.
bool roundedFromLargest(const char* first, const char* last) {
  long double v = 0;
  const auto res = std::from_chars(first, last, v, std::chars_format::general);
  return res.ec == std::errc() && v <= 1.79769313486232e308L;
}

// Checks the grammar and converts in place; beyond a Double's range the value
// is +-infinity, below it 0. The view's end ends the word, so a NUL inside it
// is a character like any other that no number holds ("8\0" "5.0" is no 8).
bool parseRealGrammar(std::string_view token, double& value) {
  const char* p = token.data();
  const char* const end = p + token.size();
  bool neg = false;
  if (p != end && (*p == '+' || *p == '-')) neg = (*p++ == '-');
  const char* numStart = p;
  int digits = 0;
  bool nonZero = false;
  for (; p != end && isDigit(*p); ++p, ++digits) nonZero |= *p != '0';
  if (p != end && *p == '.') {
    ++p;
    for (; p != end && isDigit(*p); ++p, ++digits) nonZero |= *p != '0';
  }
  if (digits == 0) return false;
  const char* expStart = p;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    int expDigits = 0;
    for (; p != end && isDigit(*p); ++p) ++expDigits;
    if (expDigits == 0) return false;
  }
  if (p != end) return false;
  // The sign is off already: from_chars takes no '+'.
  double v = 0;
  const auto res = std::from_chars(numStart, end, v, std::chars_format::general);
  if (res.ptr != end) return false;
  if (res.ec == std::errc::result_out_of_range) {
    // Too large or too small for a Double: tell the two apart by the exponent.
    const bool tiny = !nonZero || (expStart != end && expStart[1] == '-');
    v = tiny ? 0.0 : (roundedFromLargest(numStart, end) ? DBL_MAX : HUGE_VAL);
  } else if (res.ec != std::errc()) {
    return false;
  }
  value = neg ? -v : v;
  return true;
}

}  // namespace

bool parseReal(std::string_view token, double& value) {
  double v = 0;
  if (!parseRealGrammar(token, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool parseRealUnbounded(std::string_view token, double& value) { return parseRealGrammar(token, value); }

bool parseInteger(std::string_view token, long long& value) {
  const char* p = token.data();
  const char* const end = p + token.size();
  bool neg = false;
  if (p != end && (*p == '+' || *p == '-')) neg = (*p++ == '-');
  if (p == end || !isDigit(*p)) return false;
  long long v = 0;
  const auto res = std::from_chars(p, end, v, 10);
  if (res.ec != std::errc() || res.ptr != end) return false;
  value = neg ? -v : v;
  return true;
}

}  // namespace orvane
