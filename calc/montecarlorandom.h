#pragma once
// The uniform numbers of a Monte Carlo series: one 64-bit generator for the
// whole series, seeded once, so that runs never share their draws however
// fast they follow each other.
#include <cstdint>
#include <random>

class McRandom {
 public:
  explicit McRandom(std::uint64_t seed) : generator_(seed) {}
  // A seed from the clock, for a series the user did not seed.
  static std::uint64_t clockSeed();
  // Uniform in [0, 1): the top 53 bits, so it is never 1.
  double uniform() { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 generator_;
};
