// The quiet descent: steps under a parachute while nothing falls due, run
// apart from the flight loop so that they keep their state in registers.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "calc/calcengine.h"
#include "calc/enginestep.h"
#include "calc/stepssurelybelow.h"
#include "model/globals.h"

using namespace Globals;

// Most of a flight is a descent under a parachute in which nothing happens
// for hundreds of steps: no log line, no event, no sub-steps. Those steps run
// here, on a copy of the state, with what they test and count in locals, and
// the engine gets back what they changed. The descent ends before a step that
// needs sub-steps, at touchdown, or after a step with something due, whose
// end the flight loop then handles as any other (startVelocityZ is the
// vertical velocity that step started from). An error ends the run with the
// state as far as the step got.
TCalcEngine::QuietEnd TCalcEngine::descendQuietly(StepState& state, double& startVelocityZ) {
  StepState s = state;
  const double dt = TimeStep;
  // From this time on the stop or the next event may fall due (a time that
  // is not a number never does).
  double dueFrom = std::numeric_limits<double>::infinity();
  if (StopMode == 0 && StopTime < dueFrom) dueFrom = StopTime;
  if (eventPending() && NextEventTime < dueFrom) dueFrom = NextEventTime;
  double maxSpeed2 = MaxSpeedSquared, maxAccel2 = MaxAccelSquared;
  double logElapsed = LogElapsed;
  // For so many steps the clocks surely stay short of the stop, the next
  // event and a log line after 5 s, and the thrust index short of its end;
  // a quiet step counts down, and the index follows from the count.
  const long long surelyShort =
      std::min({stepsSurelyBelow(s.FlightTime, dt, dueFrom), stepsSurelyBelow(logElapsed, dt, 5),
                static_cast<long long>(INT_MAX) - ThrustIndex});
  long long shortLeft = surelyShort;
  const auto thrustIndex = [&] { return ThrustIndex + static_cast<int>(surelyShort - shortLeft); };
  // The path speed and acceleration are computed again here rather than
  // kept across the atmosphere's call: the same arithmetic, the same values.
  const auto handBack = [&](QuietEnd end) {
    s.PathVelocity = flightstep::pathSpeedOf(s);
    s.PathAcceleration = flightstep::pathAccelerationOf(s);
    MaxSpeedSquared = maxSpeed2;
    MaxAccelSquared = maxAccel2;
    LogElapsed = logElapsed;
    LogInterval = flightstep::coastLogInterval(s.PathAcceleration);
    previousStepTime_ = s.FlightTime;
    ThrustIndex = thrustIndex();
    noteAir(s, s.PositionZ + TowerAltitude);
    state = s;
    return end;
  };
  try {
    for (;;) {
      // Every step checks the gravity it leaves, and the first found it above
      // 0. Each step done counts in the thrust index.
      if (flightstep::parachuteStepOvershoots(s, dt, WindX, WindY, ChuteDragArea, true))
        return shortLeft != surelyShort ? handBack(QuietEnd::Stepped) : QuietEnd::NoStep;
      const double vz0 = s.VelocityZ;
      parachuteStep(s, dt);
      const double pathSpeed = flightstep::pathSpeedOf(s);
      setGravity(s);
      flightstep::raiseMaximaInSpace(s, maxSpeed2, maxAccel2);
      const double t = s.FlightTime + dt;
      const double elapsed = logElapsed + dt;
      // The square of the path acceleration, whose root the log test seldom needs.
      const double accel2 = s.AccelX * s.AccelX + s.AccelZ * s.AccelZ + 0.0001;
      // A step on its way down, with time left on the clocks and a state that
      // surely passes, has nothing due; any other is checked and tested in
      // full. Its checks may come after the maxima: an error drops those.
      if (!(shortLeft > 0 && vz0 < 0 &&
            flightstep::surelyQuiet(accel2, pathSpeed, s.PositionX + s.PositionZ + s.PositionY,
                                    s.LocalGravity))) [[unlikely]] {
        requirePositiveGravity(s);
        requireFiniteState(s, pathSpeed);
        const bool due = (vz0 >= 0 && s.VelocityZ <= 0) ||
                         !flightstep::surelyBeforeLogLine(elapsed, accel2) || t >= dueFrom ||
                         thrustIndex() == INT_MAX || !(pathSpeed < flightstep::kSpeedOfAnInRangeMach);
        // A due step goes back with the time and the counters of the step
        // before, as the flight loop moves them on itself.
        if (due) {
          s.AirDensity = density(s.PositionZ + TowerAltitude);
          startVelocityZ = vz0;
          return handBack(QuietEnd::Due);
        }
      }
      s.FlightTime = t;
      logElapsed = elapsed;
      --shortLeft;
      s.AirDensity = density(s.PositionZ + TowerAltitude);
      // Nothing here can ask for a stop: the view is only serviced when a
      // line is written.
      if (s.PositionZ < 0) return handBack(QuietEnd::Stepped);
    }
  } catch (...) {
    state = s;
    throw;
  }
}
