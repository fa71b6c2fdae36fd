#pragma once
// The invariants every fuzz target holds the program to: a read or a step
// either succeeds or throws the program's own error type (whose message names
// the file it refused), a refused read leaves what it was given as it was, and
// what a read accepts can be stored again. A broken invariant aborts, so
// libFuzzer keeps the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "model/errors.h"

namespace fuzz {

[[noreturn]] inline void violated(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant violated: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void require(bool holds, const std::string& what) {
  if (!holds) violated(what);
}

// The input as a file's content.
inline std::string fileText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Runs step: nothing when it succeeded, the message when it refused with the
// program's error. With fileName given, the refusal must name that file.
template <class Step>
std::optional<std::string> refusal(Step&& step, const std::string& fileName = std::string()) {
  try {
    step();
    return std::nullopt;
  } catch (const orvane::OrvaneError& e) {
    const std::string what = e.what();
    if (!fileName.empty() && what.find(fileName) == std::string::npos)
      violated("the error does not name the file " + fileName + ": " + what);
    return what;
  } catch (const std::exception& e) {
    violated(std::string("not the program's error type: ") + e.what());
  } catch (...) {
    violated("an exception that is no std::exception");
  }
}

template <class Step>
bool succeeds(Step&& step, const std::string& fileName = std::string()) {
  return !refusal(std::forward<Step>(step), fileName);
}

// A value the program's text files can hold (the readers refuse infinities
// and NaN, so a table holding one would not open again once saved).
inline bool storable(double x) { return std::isfinite(x); }

template <class Range>
bool allStorable(const Range& values) {
  for (double x : values)
    if (!storable(x)) return false;
  return true;
}

}  // namespace fuzz
