// "Load Observations" of a tracker observation file, the file saved again and
// read back, then "Calculate Windprofile": the tracker's grid and the shared
// wind profile change only when every row gives a wind.
#include <fstream>

#include "balloon/core/balloontracker.h"
#include "balloon/core/observationfile.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzstate.h"
#include "model/globals.h"
#include "model/windprofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The path is built once per process, and every input overwrites the same file.
  static const std::string file = fuzz::workFolder() + "/wind/FUZZ.OBS";
  {
    // Truncation keeps the tail of a longer earlier input out of this one, and binary mode passes
    // the bytes on unchanged. The enclosing block closes the stream before the tracker opens the
    // file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz::require(static_cast<bool>(out), "cannot write " + file);
  }
  // The balloon settings are shared state that outlives an input, so they are set to known values
  // each time; otherwise the result of one input would depend on the one before.
  orvane::CommitBalloonSettings({"before", 0.1, 0.05, orvane::kHelium, 1.5, 0.9, 300, 45, 200, 3});
  orvane::BalloonTracker tracker;
  const orvane::BalloonTracker fresh = tracker;
  const orvane::BalloonSettings settings = orvane::CurrentBalloonSettings();
  // The full path is expected in the error here, since the tracker opens the file itself.
  if (!fuzz::succeeds([&] { tracker.LoadObservations(file); }, file)) {
    fuzz::require(tracker.grid == fresh.grid && tracker.AzimuthUnit == fresh.AzimuthUnit &&
                      tracker.ElevationUnit == fresh.ElevationUnit,
                  "a refused observation file changed the tracker");
    const orvane::BalloonSettings now = orvane::CurrentBalloonSettings();
    fuzz::require(now.Comment == settings.Comment && now.EmptyWeight == settings.EmptyWeight &&
                      now.MaxDiameter == settings.MaxDiameter && now.GasName == settings.GasName,
                  "a refused observation file changed the balloon settings");
    return 0;
  }

  // The text is built from the settings and grid now in memory, not from the input bytes, so this
  // tests what loading kept.
  const std::string saved = orvane::ObservationFileText(orvane::CurrentBalloonSettings(), tracker.AzimuthUnit,
                                                        tracker.ElevationUnit, tracker.grid);
  orvane::TextReader savedReader(saved, "SAVED.OBS");
  // No file name is passed, so a refusal need not name SAVED.OBS; any refusal at all fails the
  // next check.
  const auto refusedAgain = fuzz::refusal([&] { orvane::ReadObservationText(savedReader); });
  fuzz::require(!refusedAgain,
                "a loaded observation file does not read back once saved: " + refusedAgain.value_or(""));

  // The starting profile has one real point at index 0 and the sentinel in the slot after it,
  // which is why WindProfileLast is 0.
  Globals::WindProfile = Tprofile{};
  Globals::WindProfile.Points[0] = {0, 4, 270};
  Globals::WindProfile.Points[1] = {kSentinelAltitude, 4, 270};
  Globals::WindProfile.TopAltitude = 500;
  Globals::WindProfileLast = 0;
  const Tprofile profileBefore = Globals::WindProfile;
  const orvane::TrackerGrid gridBefore = tracker.grid;
  // A refusal is a valid outcome for rows that give no wind, provided that neither the grid nor
  // the profile has been partly updated.
  if (!fuzz::succeeds([&] { tracker.CalculateWindprofile(); })) {
    fuzz::require(
        tracker.grid == gridBefore && Globals::WindProfile == profileBefore && Globals::WindProfileLast == 0,
        "a refused wind calculation changed the grid or the shared profile");
    return 0;
  }
  const int last = Globals::WindProfileLast;
  // This must come before the loop below, which uses last as an array bound.
  fuzz::require(last >= 0 && last < kMaxProfilePoints,
                "the calculated profile's last point is outside the profile");
  // The loop runs one past the last point to cover the sentinel as well: with last at 0 it checks
  // slots 0 and 1.
  for (int i = 0; i <= last + 1; ++i) {
    const TProfilePoint& p = Globals::WindProfile.Points[static_cast<size_t>(i)];
    fuzz::require(fuzz::storable(p.Altitude) && fuzz::storable(p.Velocity) && fuzz::storable(p.Direction),
                  "the calculated profile holds a value a wind profile file cannot store");
  }
  return 0;
}
