#include "app/resultsstate.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "app/configfingerprint.h"
#include "model/globals.h"
#include "model/windprofile.h"

namespace orvane {

namespace {

std::optional<std::uint64_t> calculatedFingerprint;
bool outOfDate = false;

// The project fingerprint, and the wind profile the flight flies through,
// which a project names by its file only.
std::uint64_t resultsFingerprint() {
  std::uint64_t h = ConfigurationFingerprint();
  const auto mix = [&h](double v) {
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    for (unsigned char c : b) {
      h ^= c;
      h *= 1099511628211ULL;
    }
  };
  if (Globals::WindFromFile) {
    const int last = Globals::WindProfileLast + 1;  // with the sentinel
    for (int i = 0; i <= last && i < kProfileSlots; ++i) {
      const TProfilePoint& p = Globals::WindProfile.Points[static_cast<std::size_t>(i)];
      mix(p.Altitude);
      mix(p.Velocity);
      mix(p.Direction);
    }
  }
  return h;
}

}  // namespace

void MarkResultsCurrent() {
  calculatedFingerprint = resultsFingerprint();
  outOfDate = false;
}

bool ResultsCurrent() {
  if (!Globals::ResultsValid) {
    // Results of a calculation that were declared invalid since.
    if (calculatedFingerprint) outOfDate = true;
    calculatedFingerprint.reset();
    return false;
  }
  // Results set valid by a run that did not mark them belong to what is in
  // memory at the first question.
  if (!calculatedFingerprint) {
    calculatedFingerprint = resultsFingerprint();
    outOfDate = false;
    return true;
  }
  if (*calculatedFingerprint == resultsFingerprint()) return true;
  Globals::ResultsValid = false;
  calculatedFingerprint.reset();
  outOfDate = true;
  return false;
}

void ForgetResults() {
  Globals::ResultsValid = false;
  calculatedFingerprint.reset();
  outOfDate = false;
}

std::optional<std::uint64_t> CurrentResultsStamp() {
  if (!ResultsCurrent()) return std::nullopt;
  return calculatedFingerprint;
}

bool ResultsOutOfDate() {
  ResultsCurrent();
  return outOfDate;
}

}  // namespace orvane
