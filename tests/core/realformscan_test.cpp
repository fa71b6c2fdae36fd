// Reading the default real form back, against the library's conversion the
// readers used for it, over a large table: the words of random doubles of
// the whole range, random words of every exponent around the exact range,
// halfway cases, powers of ten, zeros and the longest mantissas.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/textformat.h"
#include "model/textreader.h"

namespace {

double fromBits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// The word of a 15-digit mantissa m (below 10^15) and an exponent e.
std::string word(bool negative, std::uint64_t m, int e) {
  char buf[40];
  const std::string digits = std::to_string(1000000000000000ULL + m).substr(1);
  std::snprintf(buf, sizeof buf, "%c%c.%sE%c%04d", negative ? '-' : ' ', digits[0], digits.substr(1).c_str(),
                e < 0 ? '-' : '+', std::abs(e));
  return buf;
}

// Every word read back in one text, a few to a line as the log holds them,
// each the same double as from_chars makes of it, its sign included.
void expectReadAsTheLibrary(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    text += ' ';
    text += words[i];
    text += i % 18 == 17 ? "\r\n" : " ";
  }
  orvane::TextReader in(text, "table.txt");
  int failures = 0;
  for (const std::string& w : words) {
    const size_t start = w.find_first_not_of(' ');
    double want = 0;
    const char* const end = w.data() + w.size();
    const auto res = std::from_chars(w.data() + start, end, want);
    ASSERT_TRUE(res.ec == std::errc() && res.ptr == end) << w;
    const double got = in.readReal();
    if ((std::memcmp(&got, &want, sizeof got) != 0) && ++failures <= 10)
      ADD_FAILURE() << w << " read as " << std::hexfloat << got << " instead of " << want;
  }
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(in.atEnd());
}

}  // namespace

TEST(RealFormScan, WordsOfRandomDoublesOfTheWholeRange) {
  std::mt19937_64 rng(20261226);
  std::vector<std::string> words;
  for (int i = 0; i < 300000; ++i) {
    const double x = fromBits(rng());
    char w[orvane::kRealWidth];
    if (std::isfinite(x)) words.emplace_back(w, orvane::formatRealTo(w, x));
  }
  expectReadAsTheLibrary(words);
}

TEST(RealFormScan, RandomWordsOfEveryExponentAroundTheExactRange) {
  // The 15 digits times a power of ten of at most 22 are read exactly; the
  // exponents beyond, on both sides, go the library's way.
  std::mt19937_64 rng(5);
  std::uniform_int_distribution<std::uint64_t> mantissa(0, 999999999999999ULL);
  std::vector<std::string> words;
  for (int e = -40; e <= 60; ++e)
    for (int i = 0; i < 3000; ++i) words.push_back(word(i % 2 == 1, mantissa(rng), e));
  for (int e : {-9, -8, 36, 37, 0})
    for (std::uint64_t m : {0ULL, 1ULL, 100000000000000ULL, 999999999999999ULL, 900719925474099ULL}) {
      words.push_back(word(false, m, e));
      words.push_back(word(true, m, e));
    }
  expectReadAsTheLibrary(words);
}

TEST(RealFormScan, HalfwayCasesRoundToEven) {
  // m * 10^s exactly halfway between two doubles: m = r odd with r * 5^s of
  // 54 bits, so that m * 10^s is an odd 54-bit number times 2^s.
  std::mt19937_64 rng(11);
  std::vector<std::string> words;
  for (int s = 1; s <= 22; ++s) {
    std::uint64_t p5 = 1;
    for (int i = 0; i < s; ++i) p5 *= 5;
    const std::uint64_t lo = ((1ULL << 53) + p5 - 1) / p5, hi = ((1ULL << 54) - 1) / p5;
    if (lo > hi || lo >= 1000000000000000ULL) continue;
    std::uniform_int_distribution<std::uint64_t> r(lo, std::min<std::uint64_t>(hi, 999999999999999ULL));
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t m = r(rng) | 1;
      if (m * p5 >= (1ULL << 54) || m >= 1000000000000000ULL) continue;
      // Written as the log would: m's digits from the first, the exponent
      // placing its last digit at 10^s.
      const int pad = 15 - static_cast<int>(std::to_string(m).size());
      std::uint64_t digits = m;
      for (int i2 = 0; i2 < pad; ++i2) digits *= 10;
      words.push_back(word(i % 2 == 1, digits, s + 14 - pad));
    }
  }
  ASSERT_GT(words.size(), 10000u);
  expectReadAsTheLibrary(words);
}

TEST(RealFormScan, PowersOfTenZerosAndTheLongestMantissas) {
  std::vector<std::string> words = {" 0.00000000000000E+0000", "-0.00000000000000E+0000",
                                    " 0.00000000000000E-0300", " 4.94065645841247E-0324",
                                    " 1.79769313486231E+0308", " 9.99999999999999E-0009",
                                    " 9.99999999999999E+0036"};
  for (int e = -30; e <= 45; ++e) {
    words.push_back(word(false, 100000000000000ULL, e));
    words.push_back(word(true, 999999999999999ULL, e));
  }
  expectReadAsTheLibrary(words);
  orvane::TextReader in(" 0.00000000000000E+0000 -0.00000000000000E+0000", "zeros.txt");
  EXPECT_FALSE(std::signbit(in.readReal()));
  EXPECT_TRUE(std::signbit(in.readReal()));
}
