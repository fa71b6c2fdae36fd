#pragma once
// The rows of a Monte Carlo source (the initial settings, a stage, a motor or
// a parachute) with the bounds each range must keep, derived from the nominal
// flight as it is now. The settings dialog, the series' check before it runs
// and orvane-run all take their bounds from here.
#include <optional>
#include <string>
#include <vector>

#include "model/deviations.h"

enum McSourceType : int { kSourceGlobal = 0, kSourceStage = 1, kSourceMotor = 2, kSourceParachute = 3 };

struct McRow {
  const char* caption;  // the tick box's caption
  const char* key;      // orvane-run's name of the row: "weight", "time", ...
  TDeviation* range;    // null for the parachute's "Release Failure" flag
  bool shown;           // the row exists for this slot (no time row for the first stage or motor)
  double lower, upper;
};

struct McSource {
  int type = kSourceGlobal;
  int slot = 0;                    // record slot 1..5; 0 for the initial settings
  int event = 0;                   // the flight event entry the source belongs to
  std::vector<McRow> rows;         // rows 1.. in order; at most four
  bool* releaseFailure = nullptr;  // a parachute's failure flag (its row 2)
};

// The source of flight event entry k (0: the initial settings), or nothing
// for an entry whose kind has no ranges (none, stop).
std::optional<McSource> MonteCarloSource(int k);

// The entries that are sources, in list order: 0 and every stage, motor and
// parachute entry.
std::vector<int> MonteCarloSourceEvents();

// An active range outside its bounds or with Min above Max.
struct McRangeFault {
  int event;            // the source's flight event entry
  int row;              // 0-based row of the source
  bool maxField;        // the Max (true) or the Min is at fault
  double value;         // the stored value at fault
  double lower, upper;  // what it must keep (for the Min the upper bound is the Max)
};

// The first active range of the flight that today's bounds refuse; the bounds
// move with the nominal values, so ranges stored earlier are checked again.
std::optional<McRangeFault> FindRangeOutOfBounds();

// The label the source list shows for entry k: "3: Stage Separation".
std::string MonteCarloSourceLabel(int k);
