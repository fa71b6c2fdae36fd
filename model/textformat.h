#pragma once
// Number forms of the program's own text files. Always a point as decimal
// separator, whatever the locale.
#include <string>
#include <string_view>

namespace orvane {

inline constexpr int kRealWidth = 23;
inline constexpr const char* kLineEnd = "\r\n";

// The default real form: sign or blank, one digit, point, 14 digits, "E",
// sign and four exponent digits: " 1.00000000000000E+0003". Writes exactly
// 23 characters at out (no terminator) and returns out + 23. The hot path of
// the trajectory log uses this one.
char* formatRealTo(char* out, double x);
std::string formatReal(double x);

// The fixed form: x with d decimals, right-aligned in a field of w
// characters that widens when the number needs more.
std::string formatFixed(double x, int w, int d);

// An integer right-aligned in w characters, widening as needed.
std::string formatInt(long long v, int w = 0);

// The shortest text that reads back as x, without an exponent where the
// number is neither very large nor very small ("0.01", "-40", "200000",
// "1e+300"): for messages that quote a number.
std::string formatPlain(double x);

// Strict number grammar shared by the readers: optional sign, digits with an
// optional point and fraction, an optional exponent. No "inf", "nan" or hex.
// Return false when the text is not such a number or is out of range.
bool parseReal(std::string_view token, double& value);
// The same grammar, but a value beyond the range of a Double is no failure:
// it comes back as +-infinity (or 0 when it is too small), for the range
// checks of the edit fields.
bool parseRealUnbounded(std::string_view token, double& value);
bool parseInteger(std::string_view token, long long& value);

}  // namespace orvane
