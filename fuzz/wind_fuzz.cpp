// A wind profile file (.WPR) read and put in place of the shared profile, as
// the initial settings dialog and the table rebuild load it, then looked up
// at heights through the profile and above it, rising and falling.
#include "fuzz/fuzzcheck.h"
#include "model/globals.h"
#include "model/windprofile.h"

namespace {
const char* const kFile = "FUZZ.WPR";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A longer profile before: the slots above a shorter one must not answer.
  Globals::WindProfile = Tprofile{};
  for (int i = 0; i < 300; ++i) Globals::WindProfile.Points[static_cast<size_t>(i)] = {i * 10.0, 3, 90};
  Globals::WindProfile.Points[300] = {kSentinelAltitude, 3, 90};
  Globals::WindProfile.TopAltitude = 2990;
  Globals::WindProfileLast = 299;
  Globals::WindProfileComment = "before";
  const Tprofile before = Globals::WindProfile;

  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  orvane::WindProfileData profile;
  if (!fuzz::succeeds([&] { profile = orvane::ReadWindProfileText(reader); }, kFile)) {
    fuzz::require(Globals::WindProfile == before && Globals::WindProfileLast == 299 &&
                      Globals::WindProfileComment == "before",
                  "a refused wind profile changed the shared profile");
    return 0;
  }
  const size_t n = profile.points.size();
  fuzz::require(n >= 1 && n <= kMaxProfilePoints, "a wind profile was read with no points or too many");
  fuzz::require(fuzz::storable(profile.topAltitude), "the top altitude cannot be stored");
  for (const TProfilePoint& p : profile.points)
    fuzz::require(fuzz::storable(p.Altitude) && fuzz::storable(p.Velocity) && fuzz::storable(p.Direction),
                  "a wind point holds a value a project cannot store");

  fuzz::require(fuzz::succeeds([&] { orvane::CommitWindProfile(profile); }),
                "a profile read could not be put in place");
  fuzz::require(Globals::WindProfileLast == static_cast<int>(n) - 1, "WindProfileLast is not the last point");
  fuzz::require(Globals::WindProfile.Points[n].Altitude == kSentinelAltitude,
                "no sentinel after the last point");

  int index = -1;
  double previous = -100;
  auto lookAt = [&](double h) {
    double speed = -1, direction = -1;
    fuzz::require(fuzz::succeeds([&] { orvane::WindAtAltitude(index, speed, direction, h, previous); }),
                  "the wind lookup failed");
    fuzz::require(index >= 0 && index < kProfileSlots, "the wind lookup left its index outside the profile");
    fuzz::require(fuzz::storable(speed) && fuzz::storable(direction), "the wind lookup answered no number");
    previous = h;
  };
  for (double h = 0; h < 130000; h = h * 1.7 + 13) lookAt(h);
  for (double h = 130000; h > 1; h /= 1.9) lookAt(h);
  lookAt(0);
  for (const TProfilePoint& p : profile.points) lookAt(p.Altitude);
  return 0;
}
