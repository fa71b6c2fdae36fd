// The time loop of a flight off the rail: powered flight, coast and parachute
// descent, step by step until touchdown or the stop, with the log lines, the
// burnout, the apogee and the flight events as they fall due.
#include <cmath>

#include "calc/calcengine.h"
#include "calc/enginestep.h"
#include "model/globals.h"

using namespace Globals;

inline StepState TCalcEngine::stepState() const {
  return StepState{FlightTime, PositionX,  PositionZ,    PositionY,  VelocityX,    VelocityZ,
                   VelocityY,  AccelX,     AccelZ,       AccelY,     PathVelocity, PathAcceleration,
                   DragForce,  AirDensity, LocalGravity, CurrentMass};
}

inline void TCalcEngine::setStepState(const StepState& s) {
  FlightTime = s.FlightTime;
  PositionX = s.PositionX;
  PositionZ = s.PositionZ;
  PositionY = s.PositionY;
  VelocityX = s.VelocityX;
  VelocityZ = s.VelocityZ;
  VelocityY = s.VelocityY;
  AccelX = s.AccelX;
  AccelZ = s.AccelZ;
  AccelY = s.AccelY;
  PathVelocity = s.PathVelocity;
  PathAcceleration = s.PathAcceleration;
  DragForce = s.DragForce;
  AirDensity = s.AirDensity;
  LocalGravity = s.LocalGravity;
  CurrentMass = s.CurrentMass;
}

template <class F>
void TCalcEngine::rarely(F what) {
  what();
}

void TCalcEngine::flightLoop() {
  // The steps work on s. Whatever reads or writes the engine (a log or
  // summary line, an event, an error) gets the state handed back first, and
  // the loop takes it again after.
  StepState s = stepState();
  bool held = true;  // the engine's copy is behind s
  const auto withEngine = [&](auto what) {
    held = false;
    setStepState(s);
    rarely(what);
    s = stepState();
    held = true;
  };

  // What falls due at the end of a step: the apogee, the step's time, the log
  // line, the burnout, the stop and the flight events. vz0 is the vertical
  // velocity the step started from.
  const auto endStep = [&](double vz0) {
    if (vz0 >= 0 && s.VelocityZ <= 0) {
      withEngine([&] {
        line("Apogee           ", PathVelocity, PathAcceleration);
        writelog();
        if (StopMode == 1) {
          line("User Stop        ", PathVelocity, PathAcceleration);
          StopRequested = true;
        }
      });
    }
    s.FlightTime += TimeStep;
    nextThrustStep();
    LogElapsed += TimeStep;
    if (LogElapsed >= LogInterval) {
      // A Monte Carlo run's line is a point of its plot: the position is
      // all it takes of the state.
      if (MonteCarloActive)
        plotLine(s.FlightTime, s.PositionX, s.PositionZ);
      else
        withEngine([&] { writelog(); });
      LogElapsed = 0;
    }
    if (BurnoutTime <= s.FlightTime && (previousStepTime_ < BurnoutTime || burnoutOverdue_)) {
      withEngine([&] { burnout("Burnout          ", PathVelocity, PathAcceleration); });
    }
    if (StopMode == 0 && s.FlightTime > StopTime) {
      withEngine([&] {
        line("User Stop        ", PathVelocity, PathAcceleration);
        StopRequested = true;
        writelog();
      });
    }
    // Every event that has fallen due by now, in list order: one whose time
    // lay within the rail phase or on a step time is executed all the same.
    if (eventPending() && NextEventTime <= s.FlightTime) {
      withEngine([&] {
        while (eventPending() && NextEventTime <= FlightTime) ChangeEvent();
      });
    }
    previousStepTime_ = s.FlightTime;
  };

  // A descent under a parachute can go quiet once the end of the last step
  // is handled, the burnout is past, the mass and the gravity have passed
  // their checks and no wind is left to catch up.
  const auto quietDescent = [&] {
    return !windDue_ && s.CurrentMass > 0 && s.LocalGravity > 0 && s.FlightTime > BurnoutTime &&
           previousStepTime_ == s.FlightTime && !burnoutOverdue_;
  };

  // One step in any phase, up to its end.
  const auto step = [&] {
    if (ChuteOpen)
      Parachute(s);
    else if (s.FlightTime < BurnoutTime)
      boost(s);
    else
      coast(s);
    s.PathVelocity = flightstep::pathSpeedOf(s);
    gravityUpdate(s);
    airUpdate(s);
    // After the air update, which does not read it: one value fewer to keep
    // across the atmosphere's call.
    s.PathAcceleration = flightstep::pathAccelerationOf(s);
    if (ChuteOpen)
      flightstep::raiseMaximaInSpace(s, MaxSpeedSquared, MaxAccelSquared);
    else
      maximaInPlane(s);
    if (s.FlightTime > BurnoutTime) {
      LogInterval = flightstep::coastLogInterval(s.PathAcceleration);
    } else {
      LogInterval = 0.02;
    }
  };

  try {
    do {
      double vz0 = s.VelocityZ;
      // Quiet steps leave the end of their last one, when it has something
      // due, to be handled here.
      QuietEnd quiet = QuietEnd::NoStep;
      if (ChuteOpen && quietDescent()) quiet = descendQuietly(s, vz0);
      if (quiet == QuietEnd::Stepped) continue;
      if (quiet == QuietEnd::NoStep) step();
      endStep(vz0);
      // The air update has checked the state of this step: nothing since has
      // moved the rocket.
    } while (!(s.PositionZ < 0 || StopRequested));
  } catch (...) {
    if (held) setStepState(s);
    throw;
  }
  setStepState(s);
}
