/*
 * Checks the text of a numeric field against its bounds and words the refusal. CheckNumber picks
 * the parser by type name: IntegerValue walks the digits itself, while convertReal leaves all but
 * a lone point to parseRealUnbounded. Parsing comes before the range test, so malformed text gets
 * the format message and only a parsed number can be out of range.
 */
#include "model/validatenumber.h"

#include <cfenv>
#include <climits>
#include <cmath>

#include "model/errors.h"
#include "model/textformat.h"

namespace orvane {

namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

}  // namespace

// The number must reach the end of the text and fit 32 bits.
bool IntegerValue(const std::string& text, long long& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Blanks alone, or a sign or prefix with no digit after it ("-", "$"), are no number.
  if (i >= text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (base == 10) {
      if (c < '0' || c > '9') return false;
      d = c - '0';
    } else {
      if (!isHexDigit(c)) return false;
      d = hexValue(c);
    }
    v = v * base + d;
    // Tested after each digit, so v stays below 2^32 before the next multiplication and long text
    // cannot overflow it.
    if (v > 0xFFFFFFFFLL) return false;
  }
  // "$FFFFFFFF" gives 4294967295 - 4294967296 = -1. After a minus sign nothing wraps, so
  // "-$FFFFFFFF" fails the range test below.
  if (base == 16 && !neg && v > INT_MAX && v <= 0xFFFFFFFFLL) v -= 0x100000000LL;  // hex wraps into the sign
  if (neg) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = v;
  return true;
}

namespace {

bool convertReal(const std::string& text, double& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string rest = text.substr(i);
  // A point alone reads as 0 (with or without a sign).
  if (rest == "." || rest == "+." || rest == "-.") {
    value = 0;
    return true;
  }
  return parseRealUnbounded(rest, value);
}

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. A bound outside int throws through
// CheckNumber instead of returning a result.
long long roundHalfEven(double x) {
  if (!std::isfinite(x) || x > INT_MAX || x < INT_MIN)
    throw RangeError("field bound outside the integer range");
  return static_cast<long long>(std::nearbyint(x));
}

}  // namespace

std::string RangeText(double min, double max) { return formatReal(min) + " ... " + formatReal(max); }

ValidationResult CheckNumber(const std::string& typeName, const std::string& text, double max, double min) {
  ValidationResult r;
  if (typeName == "Integer") {
    const long long lo = roundHalfEven(min);
    const long long hi = roundHalfEven(max);
    long long v = 0;
    if (!IntegerValue(text, v)) return {false, "Invalid Integer Format "};
    if (v > hi || v < lo) return {false, "Value out of Range " + RangeText(min, max)};
    return r;
  }
  if (typeName == "Real") {
    double v = 0;
    if (!convertReal(text, v)) return {false, "Invalid Floating Point Format "};
    // The negated comparison also refuses a NaN, which compares false with both bounds.
    if (v > max || !(v >= min)) return {false, "Value out of Range " + RangeText(min, max)};
    return r;
  }
  return {false, "Invalid Type Detection "};
}

}  // namespace orvane
