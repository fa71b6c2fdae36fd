// A wind profile file chosen in the initial settings of the example flight in
// a wind profile, put in place of the shared profile, then the flight, bounded
// in time steps (the wind acts on the path under the parachute).
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzstate.h"
#include "model/globals.h"
#include "model/windprofile.h"

namespace {
const char* const kFile = "FUZZ.WPR";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::installProject(fuzz::exampleProject("Wind.OVD"));
  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  if (!fuzz::succeeds([&] { orvane::CommitWindProfile(orvane::ReadWindProfileText(reader)); }, kFile))
    return 0;
  Globals::WindFromFile = true;
  Globals::WindProfileFileName = kFile;
  fuzz::flyBounded();
  return 0;
}
