// A tracker observation file (.OBS) read as "Load Observations" reads it.
#include "balloon/core/observationfile.h"
#include "fuzz/fuzzcheck.h"

namespace {
const char* const kFile = "FUZZ.OBS";
}

// The reader returns its result by value, so a refusal leaves no earlier state to compare and
// simply ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  orvane::ObservationFileData obs;
  if (!fuzz::succeeds([&] { obs = orvane::ReadObservationText(reader); }, kFile)) return 0;
  // Azimuth has two unit codes, 0 and 1, while elevation has three, 0 to 2.
  fuzz::require(
      obs.azimuthUnit >= 0 && obs.azimuthUnit <= 1 && obs.elevationUnit >= 0 && obs.elevationUnit <= 2,
      "a unit code outside the unit groups was read");
  fuzz::require(obs.rows.size() <= static_cast<size_t>(orvane::kMaxObservationRows),
                "more rows than a file holds");
  // NaN and infinities both fail here.
  for (const auto& row : obs.rows) fuzz::require(fuzz::allStorable(row), "an observation that is no number");
  return 0;
}
