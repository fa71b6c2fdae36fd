#pragma once
// The Balloon Tracker without its window: the grid, the unit choices and the
// state of the ascent model, with the commands that work on them. The window
// shows the grid and calls these; every result is a grid text.
//
// The ascent model (vertical) integrates the balloon's climb through the
// standard atmosphere with the gas expanding adiabatically, until it bursts.
// Mode 0 gives each observation time of the grid its altitude (column 3);
// mode 1 flies the balloon through the shared wind profile and writes
// simulated theodolite observations every 50 m of altitude.
#include <string>
#include <vector>

#include "balloon/core/trackergrid.h"
#include "model/windprofile.h"

namespace orvane {

inline constexpr const char* kAzimuthDegrees = "Degrees (0-360)";
inline constexpr const char* kAzimuthTS = "TS (0-6400)";
inline constexpr const char* kElevationDegrees = "Degrees";
inline constexpr const char* kSpeedMetres = "m/s";
inline constexpr const char* kSpeedKnots = "Knots";

// A profile point in row `row` of the profile layout, in the forms that
// "Load Windprofile" and "Calculate Windprofile" show.
void SetProfileRow(TrackerGrid& grid, int row, const TProfilePoint& p);

// The settings checks that open every run of the ascent model, for the
// commands that lay out the grid before the run: throws CalcError.
void CheckBalloonCanFly();

class BalloonTracker {
 public:
  TrackerGrid grid{3, 16};

  // The texts of the selected items of the unit groups: they decide the
  // method and the unit factors. The window keeps them in step with its groups.
  std::string AzimuthUnit = kAzimuthTS;
  std::string ElevationUnit = kSpeedMetres;
  double AzimuthFactor = 1.0;
  double SpeedFactor = 1.0;

  // State of the ascent model, kept from the latest run.
  double SimAltitude = 0;      // m above the release point
  double SimVelocity = 0;      // m/s, positive up
  double SimAcceleration = 0;  // m/s2
  double GasConstant = 0;      // J/(kg K)
  double WindSpeedAt = 0;      // m/s
  double WindDirectionAt = 0;  // degrees the wind comes from
  // Mode 0: the step of the latest run that gave each grid row its altitude
  // (0: none), so two sightings within one step can be told apart from a
  // balloon that stops rising.
  std::vector<long> AltitudeStep;

  // What the latest "Load Observations" or "Calculate Windprofile" left out
  // and why, one sentence each: the window shows them, orvane-run prints them.
  std::vector<std::string> Notices;

  // One run of the ascent model on the grid; returns the number of steps.
  // Refuses (CalcError) settings that cannot fly, a balloon that bursts at
  // release among them, before touching the grid, and stops with a CalcError
  // naming time and altitude when a step is no number; in mode 1 the rows
  // written until then stay. Mode 0 cuts the rows it does not reach (after
  // the burst, after 10000 s, from a row without a time) and says so in
  // Notices.
  long vertical(int mode);

  // The two methods of the wind calculation, on the grid as it stands (mode
  // 0 already run for degrees): rewrite the grid in place and return the
  // points, one per used row below row 1; rows that give no point are
  // emptied. A CalcError names the rows refused, also when the altitudes of
  // the points, as the grid shows them, would not rise.
  std::vector<TProfilePoint> windcalc();
  std::vector<TProfilePoint> speedcalc();

  // "Calculate Windprofile": the unit factors from the unit texts, then mode 0
  // and windcalc for degrees, else speedcalc, all on a copy; only when every
  // row passed do the grid (three columns "Altitude", "Velocity",
  // "Direction"), the shared wind profile and Notices change.
  void CalculateWindprofile();

  // "Simulate Balloon Flight": the units relabelled to degrees, four empty
  // columns of 16 rows, then mode 1 through the shared wind profile.
  long SimulateBalloonFlight();  // returns the number of steps

  // "Acquire Observations": the observation layout with the release row.
  void AcquireObservations();

  // The profile layout filled from the shared wind profile's points, as
  // "Load Windprofile" shows them.
  void ShowWindProfile();

  // The file commands (a damaged file changes nothing; files are written
  // through a temporary name). "Load Observations" replaces the shared balloon
  // settings, the unit texts and the grid; "Save Observations" writes them.
  void LoadObservations(const std::string& fileName);
  void SaveObservations(const std::string& fileName) const;
  // "Load Windprofile": the shared profile, then the grid shows it.
  void LoadWindprofile(const std::string& fileName);
  // "Save Windprofile": the grid's points under the shared comment and top
  // altitude; refused (CalcError, nothing written) when their altitudes do
  // not rise, since no reader would take the file.
  void SaveWindprofile(const std::string& fileName) const;

  // The points of the grid's rows (row 0 included) whose first three cells
  // are clean numbers, in grid order: what "Save Windprofile" writes.
  std::vector<TProfilePoint> GridPoints() const;
};

}  // namespace orvane
