#include "model/textformat.h"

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

namespace {

// Checks the grammar and converts; beyond a Double's range the value is
// +-infinity, below it 0.
bool parseRealGrammar(const std::string& token, double& value) {
  // A NUL inside the word would end a C string early: "8\0" "5.0" is no 8.
  if (token.find('\0') != std::string::npos) return false;
  const char* s = token.c_str();
  const char* p = s;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = (*p++ == '-');
  const char* numStart = p;
  int digits = 0;
  bool nonZero = false;
  while (*p >= '0' && *p <= '9') { nonZero |= *p != '0'; ++p; ++digits; }
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') { nonZero |= *p != '0'; ++p; ++digits; }
  }
  if (digits == 0) return false;
  const char* expStart = p;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    int expDigits = 0;
    while (*p >= '0' && *p <= '9') { ++p; ++expDigits; }
    if (expDigits == 0) return false;
  }
  if (*p != '\0') return false;
  // from_chars wants no leading '+' and no leading '.': give it a plain form.
  std::string plain;
  if (*numStart == '.') plain = "0";
  plain.append(numStart, p);
  double v = 0;
  const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v, std::chars_format::general);
  if (res.ptr != plain.data() + plain.size()) return false;
  if (res.ec == std::errc::result_out_of_range) {
    // Too large or too small for a Double: tell the two apart by the exponent.
    const bool tiny = !nonZero || (*expStart != '\0' && expStart[1] == '-');
    v = tiny ? 0.0 : HUGE_VAL;
  } else if (res.ec != std::errc()) {
    return false;
  }
  value = neg ? -v : v;
  return true;
}

}  // namespace

bool parseReal(const std::string& token, double& value) {
  double v = 0;
  if (!parseRealGrammar(token, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool parseRealUnbounded(const std::string& token, double& value) { return parseRealGrammar(token, value); }

bool parseInteger(const std::string& token, long long& value) {
  const char* p = token.c_str();
  bool neg = false;
  if (*p == '+' || *p == '-') neg = (*p++ == '-');
  if (*p < '0' || *p > '9') return false;
  long long v = 0;
  const auto res = std::from_chars(p, token.c_str() + token.size(), v, 10);
  if (res.ec != std::errc() || res.ptr != token.c_str() + token.size()) return false;
  value = neg ? -v : v;
  return true;
}

}  // namespace orvane
