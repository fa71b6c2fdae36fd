#include "model/windprofile.h"

#include <algorithm>

#include "model/datalines.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/textreader.h"
#include "model/windsource.h"

namespace orvane {

WindProfileData ReadWindProfileFile(const std::string& fileName) {
  TextReader reader = TextReader::fromFile(fileName);
  return ReadWindProfileText(reader);
}

WindProfileData ReadWindProfileText(TextReader& reader) {
  WindProfileData data;
  data.comment = reader.readLine();
  // A file without a point (empty, or not a wind profile at all) would fly
  // as calm air.
  const char* const noPoint = "the file holds no wind point (altitude, velocity and direction)";
  if (reader.atEnd()) reader.fail(noPoint);
  data.topAltitude = readValueLine(reader);
  if (reader.atEnd()) reader.fail(noPoint);
  // Only white space left is the end: a trailing blank line adds no point.
  do {
    int line = 0;
    const auto v = readDataLine<3>(reader, nullptr, &line);
    if (!data.points.empty() && !(v[0] > data.points.back().Altitude))
      throw FormatError(reader.fileName(), line,
                        "the altitude " + formatFixed(v[0], 0, 2) + " m does not rise above the " +
                            formatFixed(data.points.back().Altitude, 0, 2) + " m of the point before");
    data.points.push_back({v[0], v[1], v[2]});
  } while (!reader.atEnd() && data.points.size() < static_cast<size_t>(kMaxProfilePoints));
  return data;
}

void CommitWindProfile(const WindProfileData& profile) {
  const int n = static_cast<int>(profile.points.size());
  if (n < 1 || n > kMaxProfilePoints)
    throw RangeError("A wind profile holds 1 to 2000 points, not " + std::to_string(n));
  Globals::WindProfileComment = profile.comment;
  Tprofile& shared = Globals::WindProfile;
  shared.TopAltitude = profile.topAltitude;
  std::copy(profile.points.begin(), profile.points.end(), shared.Points.begin());
  const TProfilePoint& last = profile.points.back();
  shared.Points[n] = {kSentinelAltitude, last.Velocity, last.Direction};
  // Points of an earlier, longer profile above the sentinel would be found
  // by a lookup that starts without a cached index.
  std::fill(shared.Points.begin() + n + 1, shared.Points.end(), TProfilePoint{});
  Globals::WindProfileLast = n - 1;
  Globals::WindProfileFromTracker = false;
}

void LoadWindProfile(const std::string& fileName) { CommitWindProfile(ReadWindProfileFile(fileName)); }

void WindAtAltitude(int& index, double& speed, double& direction, double altitude, double previousAltitude) {
  constexpr int kTop = kProfileSlots - 1;  // 2000
  const auto& p = Globals::WindProfile.Points;
  // Bin of point i: lo(i) < h <= hi(i), borders halfway between neighbours.
  auto lo = [&](int i) { return (p[i - 1].Altitude + p[i].Altitude) / 2; };
  auto hi = [&](int i) { return (p[i].Altitude + p[i + 1].Altitude) / 2; };
  auto holds = [&](int i) { return lo(i) < altitude && altitude <= hi(i); };
  auto answer = [&](int k) {
    speed = p[k].Velocity;
    direction = p[k].Direction;
  };

  // The point whose bin holds the height; 0 below every bin, 2000 above.
  auto search = [&] {
    int found = -1;
    for (int i = 1; i < kTop; ++i)
      if (holds(i)) found = i;
    if (found < 0) found = altitude <= hi(0) ? 0 : kTop;
    return found;
  };

  if (index > kTop) throw RangeError("Wind profile index " + std::to_string(index) + " out of range");
  if (index < 0) index = search();
  if (previousAltitude < 0) {
    answer(index);
    return;
  }
  if (altitude > previousAltitude) {
    if (index >= kTop) index = kTop - 1;
    if (altitude <= hi(index)) {
      answer(index);
      return;
    }
    for (int i = 1; i < kTop; ++i) {
      if (holds(i)) {
        answer(i);
        index = i;
        return;
      }
    }
    answer(kTop);
    return;
  }
  if (altitude < previousAltitude) {
    // Slot 2000 has no bin to fall out of: search as from an empty cache.
    if (index >= kTop) {
      index = search();
      answer(index);
      return;
    }
    const int j = std::max(index, 1);
    if (lo(j) < altitude) {
      answer(index);
      return;
    }
    for (int i = j; i >= 1; --i) {
      if (holds(i)) {
        answer(i);
        index = i;
        return;
      }
    }
    answer(0);
    return;
  }
  answer(index);
}

}  // namespace orvane
