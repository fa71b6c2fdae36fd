/*
 * XORs the wall-clock and steady-clock tick counts into one 64-bit generator seed.
 */
#include "calc/montecarlorandom.h"

#include <chrono>

std::uint64_t McRandom::clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
