/*
 * Proposes times for new events from the last configured event, where a motor ignited by that
 * event takes precedence over the other rules as long as its slot holds a record.
 */
#include "dialogs/eventdefaults.h"

#include "model/globals.h"

using namespace Globals;

double BurnoutPlusStep(int k, double fallback) {
  if (k < 1 || k > MotorCount || !Motors[static_cast<size_t>(k)]) return fallback;
  const TMotorRec& m = *Motors[static_cast<size_t>(k)];
  return m.BurnTime + m.IgnitionTime + TimeStep;
}

namespace {
// The motor ignited by the last event, or 0.
int LastEventMotor(int n) {
  const TFlightEvent& e = FlightEvents[static_cast<size_t>(n)];
  return e.EventKind == kEventMotor && e.EventIndex >= 1 && e.EventIndex <= kMaxRecords ? e.EventIndex : 0;
}
int LastIndex() {
  const int n = LastEventIndex();
  return n < 0 ? 0 : (n > kMaxEvents ? kMaxEvents : n);
}
}  // namespace

double DefaultReleaseTime() {
  const int n = LastIndex();
  double t = 60.0;
  if (n == 0)
    t = BurnoutPlusStep(1, t);
  else
    t = FlightEvents[static_cast<size_t>(n)].EventTime + TimeStep;
  // A last event that ignited motor 2 at 10 s for a 3 s burn, with a step of 0.01 s, proposes
  // 13.01 s.
  if (const int k = LastEventMotor(n)) t = BurnoutPlusStep(k, t);
  return t;
}

double DefaultSeparationTime() {
  const int n = LastIndex();
  double t = 1.0;
  // Index 0 gives 0, index 1 keeps 1.0, and higher ones take the burnout of motor 1.
  if (n == 0)
    t = 0;
  else if (n > 1)
    t = BurnoutPlusStep(1, t);
  if (const int k = LastEventMotor(n)) t = BurnoutPlusStep(k, t);
  return t;
}

double DefaultIgnitionTime() { return FlightEvents[static_cast<size_t>(LastIndex())].EventTime + TimeStep; }
