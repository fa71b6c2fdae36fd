#include "model/realformscan.h"

#include <cstdint>

namespace orvane {

namespace {

// The powers of ten a double holds exactly.
constexpr int kExactPowers = 22;
constexpr double kPow10[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits of [p, p + n) into value; notDigit keeps a bit for any byte
// that is no digit, so that the loop runs without a branch.
inline std::uint64_t digitsValue(const char* p, int n, unsigned& notDigit) {
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(p[i])) - '0';
    notDigit |= d > 9 ? 1u : 0u;
    v = v * 10 + d;
  }
  return v;
}

}  // namespace

bool scanRealFormDigits(const char* p, const char* end, double& value) {
  if (end - p < kRealFormDigitsLength || p[1] != '.' || p[16] != 'E' || (p[17] != '+' && p[17] != '-'))
    return false;
  unsigned notDigit = 0;
  const std::uint64_t lead = digitsValue(p, 1, notDigit);
  const std::uint64_t fraction = digitsValue(p + 2, 14, notDigit);
  const int exponent = static_cast<int>(digitsValue(p + 18, 4, notDigit));
  if (notDigit) return false;
  // The value is mantissa * 10^scale: the 15 digits as an integer, below 10^15.
  const std::uint64_t mantissa = lead * 100000000000000ULL + fraction;
  const int scale = (p[17] == '-' ? -exponent : exponent) - 14;
  if (scale < -kExactPowers || scale > kExactPowers) return false;
  const double m = static_cast<double>(mantissa);
  value = scale >= 0 ? m * kPow10[scale] : m / kPow10[-scale];
  return true;
}

}  // namespace orvane
