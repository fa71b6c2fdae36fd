/*
 * Works out how far each Monte Carlo range may reach around the nominal flight, and finds the
 * first active range that goes beyond. MonteCarloSource() builds the rows of one event entry
 * afresh from the global records, so the bounds it returns hold only until those values change.
 * The rows' ranges point into the global deviation tables rather than holding copies.
 * FindRangeOutOfBounds() takes its entries from MonteCarloSourceEvents() and checks their rows in
 * order.
 */
#include "calc/montecarlobounds.h"

#include <cmath>

#include "model/globals.h"

using namespace Globals;

namespace {

// Bounds come from sums of times and degrees: 89.99 - 80 is 9.989999999999995
// in doubles, and a time bound one step after the event before it comes out
// a rounding error below 0. Kept to nine decimals, 9.99 passes and 0 is 0.
double snap(double b) {
  // At 1e8 neighbouring doubles are about 1.5e-8 apart, so nine decimals mean nothing there.
  // Infinities and NaN pass unchanged too.
  if (!std::isfinite(b) || std::fabs(b) >= 1e8) return b;
  // Adding 0.0 turns a negative zero into 0: -1e-12 first rounds to -0.
  return std::nearbyint(b * 1e9) / 1e9 + 0.0;
}

// The latest time that still lies before the next event, as the dialog puts
// it: the next entry's time less one step, or 1000 s after the last event.
double nextEventTime(int k) {
  if (k < EventCount) return FlightEvents[static_cast<size_t>(k) + 1].EventTime - TimeStep;
  return 1000.0;
}

McRow row(const char* caption, const char* key, TDeviation& range, bool shown, double lower, double upper) {
  return McRow{caption, key, &range, shown, snap(lower), snap(upper)};
}

}  // namespace

std::optional<McSource> MonteCarloSource(int k) {
  if (k < 0 || k > EventCount || k > kMaxEvents) return std::nullopt;
  const TFlightEvent& ev = FlightEvents[static_cast<size_t>(k)];
  McSource src;
  src.event = k;
  if (k == 0 || ev.EventKind == kEventInitial) {
    TGlobalDeviation& g = GlobalDeviations;
    src.type = kSourceGlobal;
    // Keeps the drawn elevation within 0 to 89.99 degrees: a nominal 85 gives bounds of -85 and
    // 4.99.
    src.rows = {row("Tower Elevation Deviation (deg)", "elevation", g.TowerElevation, true, -TowerElevation,
                    89.99 - TowerElevation),
                row("Direction of Flight Deviation (deg)", "heading", g.FlightHeading, true, -180, 180),
                row("Wind Velocity Deviation (m/s)", "wind-speed", g.WindSpeed, true, -10, 10),
                row("Wind Direction Deviation (deg)", "wind-direction", g.WindDirection, true, -180, 180)};
    return src;
  }
  const int i = ev.EventIndex;
  if (i < 1 || i > kMaxRecords) return std::nullopt;
  const size_t s = static_cast<size_t>(i);
  src.slot = i;
  const double tNext = nextEventTime(k);
  switch (ev.EventKind) {
    case kEventStage: {
      if (!Stages[s]) return std::nullopt;
      const TStageRec& r = *Stages[s];
      TStageDeviation& d = StageDeviations[s];
      src.type = kSourceStage;
      // The order matters, as drawRun() logs its draws by these row indexes. A 10 kg stage may
      // lose or gain 9 kg, so its weight stays above 0. The time can only be delayed: with a
      // separation at 8 s, a next event at 12 s and TimeStep 0.01, upper is 3.99.
      src.rows = {
          row("Stage Weight Deviation (kg)", "weight", d.StageWeight, true, -0.9 * r.StageWeight,
              0.9 * r.StageWeight),
          row("Drag Coefficient Deviation (%)", "cd", d.DragCoefficient, true, -90, 500),
          row("Separation Time Deviation (s)", "time", d.SeparationTime, i > 1, 0, tNext - r.SeparationTime)};
      return src;
    }
    case kEventMotor: {
      if (!Motors[s]) return std::nullopt;
      const TMotorRec& r = *Motors[s];
      TMotorDeviation& d = MotorDeviations[s];
      src.type = kSourceMotor;
      // Remanence plus its deviation stays within 0 to 50 percent, so a nominal 2 gives -2 to 48.
      // The time bound leaves the burn time out; drawRun() checks that for each drawn ignition.
      src.rows = {
          row("Propellant Weight Deviation (kg)", "propellant", d.PropellantWeight, true,
              -0.9 * r.PropellantWeight, 0.9 * r.PropellantWeight),
          row("Thrust Deviation (%)", "thrust", d.Thrust, true, -90, 500),
          row("Remanence Deviation (% of Propellant Weight)", "remanence", d.Remanence, true, -r.Remanence,
              50 - r.Remanence),
          row("Ignition Time Deviation (s)", "time", d.IgnitionTime, i > 1, 0, tNext - r.IgnitionTime)};
      return src;
    }
    case kEventParachute: {
      if (!Parachutes[s]) return std::nullopt;
      const TParaRec& r = *Parachutes[s];
      TParachuteDeviation& d = ParachuteDeviations[s];
      src.type = kSourceParachute;
      // The failure row has no range, so its flag travels in releaseFailure and the bounds check
      // passes over the row.
      src.rows = {row("Drag Coefficient Deviation (%)", "area", d.DragArea, true, -90, 90),
                  McRow{"Release Failure", "failure", nullptr, true, 0, 0},
                  row("Release Time Deviation (s)", "time", d.ReleaseTime, true, 0, tNext - r.ReleaseTime)};
      src.releaseFailure = &d.ReleaseFailure;
      return src;
    }
    default:
      return std::nullopt;
  }
}

std::vector<int> MonteCarloSourceEvents() {
  std::vector<int> out;
  for (int k = 0; k <= EventCount && k <= kMaxEvents; ++k) {
    const int kind = FlightEvents[static_cast<size_t>(k)].EventKind;
    if (k == 0 || kind == kEventStage || kind == kEventMotor || kind == kEventParachute) out.push_back(k);
  }
  return out;
}

// k indexes FlightEvents directly, so it must be an existing entry, such as those
// MonteCarloSourceEvents() returns.
std::string MonteCarloSourceLabel(int k) {
  const TFlightEvent& ev = FlightEvents[static_cast<size_t>(k)];
  std::string text = std::to_string(k);
  if (k == 0 || ev.EventKind == kEventInitial) return text + ": Initial settings";
  switch (ev.EventKind) {
    case kEventStage:
      return text + (k == 1 ? ": Stage 1" : ": Stage Separation");
    case kEventMotor:
      return text + ": Motor";
    case kEventParachute:
      return text + ": Parachute";
    default:
      return text;
  }
}

std::optional<McRangeFault> FindRangeOutOfBounds() {
  for (int k : MonteCarloSourceEvents()) {
    const std::optional<McSource> src = MonteCarloSource(k);
    if (!src) continue;
    for (size_t r = 0; r < src->rows.size(); ++r) {
      const McRow& row = src->rows[r];
      if (!row.range || !row.range->Active || !row.shown) continue;
      const TDeviation& d = *row.range;
      // Written as a negated test, so that a NaN is refused as well.
      if (!(d.Max >= row.lower && d.Max <= row.upper))
        return McRangeFault{k, static_cast<int>(r), true, d.Max, row.lower, row.upper};
      // Max has passed by now, so Min <= Max also keeps Min under the row's upper bound. With
      // bounds -10 to 10, Min 4 and Max 2, the fault names the Min with limits -10 and 2.
      if (!(d.Min >= row.lower && d.Min <= d.Max))
        return McRangeFault{k, static_cast<int>(r), false, d.Min, row.lower, d.Max};
    }
  }
  return std::nullopt;
}
