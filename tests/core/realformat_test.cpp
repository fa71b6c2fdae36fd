// The dedicated real form against the library's conversion it replaces, over
// a large table: random doubles of the whole range, the values of a log,
// powers of ten and their neighbours, halfway cases, subnormals and zeros.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/textformat.h"

namespace {

// The form as to_chars gives it: scientific with 14 digits after the point,
// the exponent widened to four digits.
std::string libraryForm(double x) {
  if (x == 0.0) x = 0.0;
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  std::string s(1, std::signbit(x) ? '-' : ' ');
  const std::string t(buf, res.ptr);
  const size_t e = t.find('e');
  s += t.substr(0, e) + "E" + t[e + 1];
  const std::string digits = t.substr(e + 2);
  s += std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
  return s;
}

double fromBits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// The nearest double of a decimal text, 0 or infinity beyond the range.
double decimal(const std::string& mantissa, int e) {
  return std::strtod((mantissa + std::to_string(e)).c_str(), nullptr);
}

void expectTableEqual(const std::vector<double>& values) {
  int failures = 0;
  for (double x : values) {
    if (!std::isfinite(x)) continue;
    const std::string want = libraryForm(x), got = orvane::formatReal(x);
    if (got != want && ++failures <= 10)
      ADD_FAILURE() << "x = " << std::hexfloat << x << ": " << got << " instead of " << want;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace

TEST(RealForm, RandomDoublesOfTheWholeRange) {
  std::mt19937_64 rng(20261226);
  std::vector<double> v;
  for (int i = 0; i < 400000; ++i) v.push_back(fromBits(rng()));
  expectTableEqual(v);
}

TEST(RealForm, RandomValuesOfTheRangeALogHolds) {
  // Uniform in the exponent from 1e-25 to 1e45, and values with few digits
  // as a flight gives them (k / 100, k / 1024).
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(-25, 45), unit(-1, 1);
  std::vector<double> v;
  for (int i = 0; i < 600000; ++i) v.push_back(std::copysign(std::pow(10.0, exponent(rng)), unit(rng)));
  for (int k = -100000; k <= 100000; ++k) {
    v.push_back(k / 100.0);
    v.push_back(k / 1024.0);
    v.push_back(k * 0.01);
    v.push_back(static_cast<double>(k) * k * k);
  }
  expectTableEqual(v);
}

TEST(RealForm, PowersOfTenAndTheirNeighbours) {
  std::vector<double> v;
  for (int e = -330; e <= 308; ++e) {
    const double p = decimal("1e", e);
    double lo = p, hi = p;
    for (int i = 0; i < 4; ++i) {
      v.push_back(lo);
      v.push_back(hi);
      v.push_back(-hi);
      lo = std::nextafter(lo, 0.0);
      hi = std::nextafter(hi, HUGE_VAL);
    }
    // Just below a carry into the next power: 9.99999999999999[5]...
    v.push_back(decimal("9.999999999999995e", e));
    v.push_back(decimal("9.999999999999994999e", e));
    v.push_back(decimal("9.9999999999999950001e", e));
  }
  expectTableEqual(v);
}

TEST(RealForm, HalfwayCasesRoundToEven) {
  // A 16th digit of exactly 5: odd 16-digit integers halved, 15-digit
  // integers plus one half, and both scaled by powers of two, which keep
  // the decimal expansion finite.
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<std::int64_t> d16(1000000000000000LL, 9007199254740991LL),
      d15(100000000000000LL, 999999999999999LL);
  std::vector<double> v = {0.5,
                           1.5,
                           2.5,
                           1.25,
                           0.125,
                           9.5,
                           999999999999999.5,
                           100000000000000.5,
                           1234567890123455.0,
                           1234567890123445.0,
                           9007199254740985.0};
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t a = d16(rng) | 1;
    const double h = static_cast<double>(d15(rng)) + 0.5;
    for (int j = -8; j <= 8; ++j) {
      v.push_back(std::ldexp(static_cast<double>(a), j));
      v.push_back(std::ldexp(h, j));
      v.push_back(-std::ldexp(h, j));
    }
  }
  expectTableEqual(v);
}

TEST(RealForm, SubnormalsZerosAndTheEnds) {
  std::mt19937_64 rng(3);
  std::vector<double> v = {std::numeric_limits<double>::denorm_min(),
                           DBL_MIN,
                           std::nextafter(DBL_MIN, 0.0),
                           DBL_MAX,
                           -DBL_MAX,
                           -DBL_MIN,
                           1.0,
                           -1.0,
                           DBL_EPSILON,
                           1 + DBL_EPSILON,
                           9007199254740992.0,
                           9007199254740993.0};
  for (int i = 0; i < 20000; ++i) {
    const double s = fromBits(rng() & ((1ULL << 52) - 1));
    v.push_back(s);
    v.push_back(-s);
  }
  expectTableEqual(v);
  EXPECT_EQ(orvane::formatReal(0.0), " 0.00000000000000E+0000");
  EXPECT_EQ(orvane::formatReal(-0.0), " 0.00000000000000E+0000");
  EXPECT_EQ(orvane::formatReal(4.9406564584124654e-324), " 4.94065645841247E-0324");
}
