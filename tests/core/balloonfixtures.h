#pragma once
// Balloon settings for the tracker tests: the settings dialog's default
// balloon, sized as its "Calculate" does, and a clean shared state.
#include <gtest/gtest.h>

#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloonsizing.h"
#include "model/globals.h"
#include "model/windprofile.h"

namespace balloonfixtures {

// The shared settings as the dialog's OK stores them after a sizing.
inline void configure(const orvane::BalloonSizingInput& in, double theodoliteDistance = 100,
                      double azimuth = 0) {
  const orvane::BalloonSizingResult r = orvane::SizeBalloon(in);
  ASSERT_TRUE(r.ok) << r.message;
  orvane::CommitBalloonSettings({"Default Balloon", in.EmptyWeight, in.Payload, r.GasName,
                                 in.MaxDiameter / 1000, r.InitDiameter / 1000, theodoliteDistance, azimuth,
                                 in.SiteAltitude, in.AscentVelocity});
}

// No wind at all: one point of 0 m/s.
inline void calmProfile() { orvane::CommitWindProfile({"calm", 0, {{0, 0, 0}}}); }

inline void constantWind(double speed, double direction) {
  orvane::CommitWindProfile({"constant", 10000, {{0, speed, direction}}});
}

}  // namespace balloonfixtures
