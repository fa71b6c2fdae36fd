// The default real form, the one number form of the trajectory log and of
// every data file the program writes. Most values take an exact integer path:
// the 15 significant digits are the correctly rounded quotient of the
// double's integer mantissa and a power of ten, ties to even, which is what
// std::to_chars gives at precision 14. Values very large, very small or
// subnormal go to to_chars itself.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/textformat.h"

namespace orvane {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int kMaxFastPow5 = 32;  // 2^53 * 5^32 < 2^128
constexpr int kMaxFastDivPow = 24;

constexpr u128 pow5(int n) {
  u128 r = 1;
  for (int i = 0; i < n; ++i) r *= 5;
  return r;
}

struct Pow5Table {
  u128 v[kMaxFastPow5 + 1];
  constexpr Pow5Table() : v() {
    for (int i = 0; i <= kMaxFastPow5; ++i) v[i] = pow5(i);
  }
};
constexpr Pow5Table kPow5;

constexpr std::uint64_t kTen14 = 100000000000000ULL;
constexpr std::uint64_t kTen15 = 1000000000000000ULL;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void twoDigits(char* out, unsigned v) { std::memcpy(out, kDigitPairs + 2 * v, 2); }

// floor(m * 2^k * 10^p) into q, and how the rest compares with one half
// (-1, 0, +1). False when the numbers would not fit in 128 bits.
inline bool scaled(std::uint64_t m, int k, int p, std::uint64_t& q, int& half) {
  if (p >= 0) {
    if (p > kMaxFastPow5) return false;
    const u128 num = static_cast<u128>(m) * kPow5.v[p];
    const int s = -(k + p);  // num / 2^s
    if (s <= 0) {
      if (s < -10) return false;
      const u128 whole = num << -s;
      if (whole >> 64) return false;
      q = static_cast<std::uint64_t>(whole);
      half = -1;
      return true;
    }
    if (s >= 128) return false;
    const u128 rest = num & ((static_cast<u128>(1) << s) - 1);
    const u128 h = static_cast<u128>(1) << (s - 1);
    q = static_cast<std::uint64_t>(num >> s);
    half = rest < h ? -1 : (rest == h ? 0 : 1);
    return true;
  }
  const int n = -p;  // m * 2^k / (2^n * 5^n)
  if (n > kMaxFastDivPow) return false;
  const int e2 = k - n;
  if (e2 > 74) return false;
  const u128 num = static_cast<u128>(m) << (e2 > 0 ? e2 : 0);
  const u128 den = kPow5.v[n] << (e2 < 0 ? -e2 : 0);
  const u128 quot = num / den;
  if (quot >> 64) return false;
  const u128 rest = num - quot * den;
  q = static_cast<std::uint64_t>(quot);
  const u128 twice = rest << 1;
  half = twice < den ? -1 : (twice == den ? 0 : 1);
  return true;
}

// The 15 digits of q (10^14 <= q < 10^15) as "d.dddddddddddddd" at out.
inline void mantissa(char* out, std::uint64_t q) {
  const auto hi = static_cast<unsigned>(q / 100000000);  // 7 digits
  const auto lo = static_cast<unsigned>(q % 100000000);  // 8 digits
  out[0] = static_cast<char>('0' + hi / 1000000);
  out[1] = '.';
  const unsigned h = hi % 1000000;
  twoDigits(out + 2, h / 10000);
  twoDigits(out + 4, h / 100 % 100);
  twoDigits(out + 6, h % 100);
  twoDigits(out + 8, lo / 1000000);
  twoDigits(out + 10, lo / 10000 % 100);
  twoDigits(out + 12, lo / 100 % 100);
  twoDigits(out + 14, lo % 100);
}

inline void exponent(char* out, int e) {
  out[0] = 'E';
  out[1] = e < 0 ? '-' : '+';
  const auto a = static_cast<unsigned>(e < 0 ? -e : e);
  twoDigits(out + 2, a / 100);
  twoDigits(out + 4, a % 100);
}

// The fast path: false when the value needs the library's conversion.
bool formatExact(char* out, double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  if (biased == 0) return false;  // subnormal
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int k = biased - 1075;  // |x| = m * 2^k
  // floor(log10 2^b), b = floor(log2 |x|): the decimal exponent or one less.
  int e = ((biased - 1023) * 78913) >> 18;
  std::uint64_t q = 0;
  int half = 0;
  for (int tries = 0;; ++tries) {
    if (tries == 3 || !scaled(m, k, 14 - e, q, half)) return false;
    if (q >= kTen15)
      ++e;
    else if (q < kTen14)
      --e;
    else
      break;
  }
  if (half > 0 || (half == 0 && (q & 1))) ++q;
  if (q == kTen15) {
    q = kTen14;
    ++e;
  }
  out[0] = bits >> 63 ? '-' : ' ';
  mantissa(out + 1, q);
  exponent(out + 17, e);
  return true;
}

// "-d.ddddddddddddddE+XXX" from to_chars, the exponent widened to four digits.
void formatByLibrary(char* out, double x) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  const char* end = res.ptr;
  out[0] = std::signbit(x) ? '-' : ' ';
  std::memcpy(out + 1, buf, 16);  // "d.dddddddddddddd"
  out[17] = 'E';
  const char* e = buf + 17;  // past "e"
  out[18] = *e++;            // exponent sign
  const int expDigits = static_cast<int>(end - e);
  char* d = out + 19;
  for (int i = expDigits; i < 4; ++i) *d++ = '0';
  std::memcpy(d, e, static_cast<size_t>(expDigits > 4 ? 4 : expDigits));
}

}  // namespace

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
  if (x == 0.0) {  // no "-0": a blank sign reads back the same
    std::memcpy(out, " 0.00000000000000E+0000", kRealWidth);
    return out + kRealWidth;
  }
  if (!formatExact(out, x)) formatByLibrary(out, x);
  return out + kRealWidth;
}

std::string formatReal(double x) {
  char buf[kRealWidth];
  formatRealTo(buf, x);
  return std::string(buf, kRealWidth);
}

}  // namespace orvane
