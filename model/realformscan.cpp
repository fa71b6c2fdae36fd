#include "model/realformscan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

// The powers of ten a double holds exactly.
constexpr int kExactPowers = 22;
constexpr double kPow10[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t kZeros = 0x3030303030303030ULL;  // eight '0'
constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ULL;

// Eight characters as the bytes of a word, the first the lowest.
inline std::uint64_t eightBytes(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// True when all eight bytes are '0' to '9': each is 0x30 to 0x3F, and stays
// below 0x40 with 6 added (no byte carries into the next).
inline bool eightDigits(std::uint64_t v) {
  return (v & kHighNibbles) == kZeros && ((v + 0x0606060606060606ULL) & kHighNibbles) == kZeros;
}

// The number eight digits write, the first the most significant: pairs of
// digits, then of pairs, then of fours, each step within lanes that cannot
// overflow (99, 9999 and 99999999 in lanes of 8, 16 and 32 bits).
inline std::uint64_t eightDigitsValue(std::uint64_t v) {
  v -= kZeros;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
}

}  // namespace

bool scanRealFormDigits(const char* p, const char* end, double& value) {
  if (end - p < kRealFormDigitsLength || p[1] != '.' || p[16] != 'E' || (p[17] != '+' && p[17] != '-'))
    return false;
  const unsigned lead = static_cast<unsigned>(static_cast<unsigned char>(p[0])) - '0';
  if (lead > 9) return false;
  // The fraction's first eight digits; its last six with two '0' before
  // them in place of the two characters before; the exponent's four with
  // four '0' in place of what comes before them. All within the 22.
  const std::uint64_t a = eightBytes(p + 2);
  const std::uint64_t b = (eightBytes(p + 10) << 16) | 0x3030ULL;
  const std::uint64_t e = (eightBytes(p + 14) & 0xFFFFFFFF00000000ULL) | 0x30303030ULL;
  if (!eightDigits(a) || !eightDigits(b) || !eightDigits(e)) return false;
  const std::uint64_t high = eightDigitsValue(a), low = eightDigitsValue(b);
  const std::uint64_t exponent = eightDigitsValue(e);
  // The value is mantissa * 10^scale: the 15 digits as an integer, below 10^15.
  const std::uint64_t mantissa = lead * 100000000000000ULL + high * 1000000ULL + low;
  const int scale = (p[17] == '-' ? -static_cast<int>(exponent) : static_cast<int>(exponent)) - 14;
  if (scale < -kExactPowers || scale > kExactPowers) return false;
  const double m = static_cast<double>(mantissa);
  value = scale >= 0 ? m * kPow10[scale] : m / kPow10[-scale];
  return true;
}

}  // namespace orvane
