#include "model/textformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace orvane {

char* formatRealTo(char* out, double x) {
  if (!std::isfinite(x)) {
    // No digits to lay out; keep the width so the columns stay in place. A
    // reader refuses these words, naming the line.
    const char* word = std::isnan(x) ? "Nan" : (x > 0 ? "+Inf" : "-Inf");
    const size_t n = std::strlen(word);
    std::memset(out, ' ', kRealWidth - n);
    std::memcpy(out + kRealWidth - n, word, n);
    return out + kRealWidth;
  }
  if (x == 0.0) x = 0.0;  // no "-0": a blank sign reads back the same
  // "-d.ddddddddddddddE+XXX" from to_chars (scientific, 14 digits), then the
  // exponent widened to four digits.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  const char* p = buf;
  const char* end = res.ptr;
  out[0] = std::signbit(x) ? '-' : ' ';
  // mantissa "d.dddddddddddddd" is 16 characters
  std::memcpy(out + 1, p, 16);
  out[17] = 'E';
  const char* e = p + 17;  // past "e"
  out[18] = *e++;          // exponent sign
  const int expDigits = static_cast<int>(end - e);
  char* d = out + 19;
  for (int i = expDigits; i < 4; ++i) *d++ = '0';
  std::memcpy(d, e, static_cast<size_t>(expDigits > 4 ? 4 : expDigits));
  return out + kRealWidth;
}

std::string formatReal(double x) {
  char buf[kRealWidth];
  formatRealTo(buf, x);
  return std::string(buf, kRealWidth);
}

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
