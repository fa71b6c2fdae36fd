// One trajectory calculation: initialisation, the time loop through the rail,
// powered flight, coast and parachute descent, and the end of the flight.
#include "calc/calcengine.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "calc/enginestep.h"
#include "calc/flightsummary.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

using namespace Globals;
using orvane::CalcError;
using orvane::RangeError;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;

}  // namespace

// A null view is replaced by the engine's own nullView_, so view_ can be called without a check.
// Only the pointer is kept, so a view passed in must outlive its use here.
TCalcEngine::TCalcEngine(FlightView* view) : view_(view ? view : &nullView_) {}

void TCalcEngine::setView(FlightView* view) { view_ = view ? view : &nullView_; }

void TCalcEngine::FormShow() { UserStopped = false; }

// StopRequested ends the current run and is reset by iterate at the next one. UserStopped is
// separate: it makes endOfFlight write the stop line, and FormShow clears it. In a Monte Carlo
// series McAbort is raised as well.
void TCalcEngine::Button1Click() {
  StopRequested = true;
  UserStopped = true;
  if (MonteCarloActive) McAbort = true;
}

void TCalcEngine::Run_Calculation() {
  try {
    Init_Calculation();
    iterate();
  } catch (...) {
    // The log keeps the lines of the steps flown so far, like the summary.
    TrajFile.abandon();
    throw;
  }
  // Reached only when both calls returned normally; an exception leaves the flag as it was. The
  // log is closed only outside Monte Carlo runs because Init_Calculation opens it only then.
  ResultsValid = true;
  if (!MonteCarloActive) TrajFile.close();
}

void TCalcEngine::Init_Calculation() {
  // The negated comparison also refuses NaN, and isfinite refuses infinity. With a step of 0 the
  // clock would never advance.
  if (!(TimeStep > 0) || !std::isfinite(TimeStep))
    throw CalcError("The time step must be greater than 0 (it is " + orvane::formatReal(TimeStep) + " s).");
  if (EventCount < 0 || EventCount > kMaxEvents)
    throw RangeError("The flight event count " + std::to_string(EventCount) + " is outside 0 to " +
                     std::to_string(kMaxEvents) + ".");
  if (StageCount < 1 || !Stages[1]) throw CalcError("The flight has no first stage.");
  if (MotorCount < 1 || !Motors[1]) throw CalcError("The flight has no first motor.");

  WindIndex = -1;
  WindLastAltitude = -100;
  windTrigValid_ = false;
  // The pointer is borrowed from the Motors entry, as CurrentStage is from Stages, so these
  // records must not be replaced while a run is using them.
  CurrentMotor = Motors[1].get();
  motorNumber_ = 1;
  CurrentStage = Stages[1].get();
  stageNumber_ = 1;
  MotorBurning = true;
  const double e = InitialElevation * kDegToRad;
  VelocityX = InitialVelocity * std::cos(e);
  VelocityZ = InitialVelocity * std::sin(e);
  VelocityY = PositionY = PositionX = 0;
  // Heights in the engine count from the tower's foot: a start at 3000 with the tower at 200 gives
  // 2800. Add TowerAltitude again before asking for air values.
  PositionZ = InitialAltitude - TowerAltitude;
  AccelX = AccelZ = AccelY = PathAcceleration = 0;
  // These two collect squares during the flight, which spares a root per step; endOfFlight takes
  // the roots in place.
  MaxSpeedSquared = MaxAccelSquared = 0;
  PathVelocity = InitialVelocity;
  RailDistance = PositionZ;
  FlightTime = FlightEndTime = CurrentThrust = MassDecrement = 0;
  BurnoutTime = CurrentMotor->IgnitionTime + CurrentMotor->BurnTime;
  // A start at or below the tower's height goes through railPhase, a higher one through airStart.
  StartOnTower = !(PositionZ > 0);
  ThrustIndex = 0;
  TowerElevationRad = TowerElevation * 0.017453292519943295;
  railSin_ = std::sin(TowerElevationRad);
  railCos_ = std::cos(TowerElevationRad);

  InitialMass = 0;
  // The launch mass is the sum over the events, not over the stage and motor lists: a stage event
  // adds its StageWeight, a motor event its PropellantWeight. Event EventCount itself is included.
  // An index outside 1 to kMaxRecords is skipped, but one inside that range without a record is an
  // error.
  for (int k = 0; k <= EventCount; ++k) {
    const TFlightEvent& ev = flightEvent(k);
    if (ev.EventIndex < 1 || ev.EventIndex > kMaxRecords) continue;
    const size_t i = static_cast<size_t>(ev.EventIndex);
    if (ev.EventKind == kEventStage) {
      if (!Stages[i])
        throw CalcError("Flight event " + std::to_string(k) + " names stage " + std::to_string(i) +
                        ", which does not exist.");
      InitialMass += Stages[i]->StageWeight;
    } else if (ev.EventKind == kEventMotor) {
      if (!Motors[i])
        throw CalcError("Flight event " + std::to_string(k) + " names motor " + std::to_string(i) +
                        ", which does not exist.");
      InitialMass += Motors[i]->PropellantWeight;
    }
  }
  const double d = Stages[1]->RocketDiameter;
  // The diameter is in millimetres: pi/4 times 1e-6 is pi times 2.5e-7, so 150 mm gives about
  // 0.01767 square metres.
  ReferenceArea = std::numbers::pi * d * d * 2.5e-7;

  if (!MonteCarloActive) {
    WriteSummaryHeader();
    TrajFile.open(ProgramDirectory + "TRAJ.OUT");
  }
}

double TCalcEngine::speedInPlane() const { return std::sqrt(VelocityX * VelocityX + VelocityZ * VelocityZ); }
double TCalcEngine::accelInPlane() const { return std::sqrt(AccelX * AccelX + AccelZ * AccelZ); }

// No line of the summary shows a speed beyond any flight's: a state that
// has run away that far ends the run.
void TCalcEngine::line(const char* name, double speed, double accel) {
  requireSpeedInRange(speed);
  AddEventLine(name, FlightTime, PositionZ, speed, accel);
}

void TCalcEngine::requireSpeedInRange(double speed) const {
  // The test is written so that NaN fails it and reaches the throw too.
  if (std::fabs(speed) < flightstep::kSpeedOfAnInRangeMach) return;
  throw CalcError("The calculation diverged at " + orvane::formatFixed(FlightTime, 0, 3) +
                  " s: the rocket's speed of " + orvane::formatReal(speed) +
                  " m/s is beyond that of any flight.");
}

// On the rail no flight event runs, so a rocket that rests at the foot of the
// rail once its motor's thrust table is used up would wait there, logging,
// until the burnout time, which a late ignition time can put far away.
void TCalcEngine::refuseRestingOnTheRail() {
  if (RailDistance > 0) return;
  // The table's last thrust is looked for only when the rocket rests: the
  // search runs through the 8001 samples, most of them zeros.
  if (lastThrustSample_ == kThrustSampleUnknown) {
    // The value -1 stands for a table without any thrust. The result is kept, so the search runs
    // at most once per rail phase.
    lastThrustSample_ = -1;
    for (int i = kThrustSamples - 1; i >= 0; --i)
      if (CurrentMotor->Thrust[static_cast<size_t>(i)] != 0) {
        lastThrustSample_ = i;
        break;
      }
  }
  if (ThrustIndex <= lastThrustSample_) return;
  throw CalcError(
      "At " + orvane::formatFixed(FlightTime, 0, 3) + " s (altitude " +
      orvane::formatFixed(PositionZ + TowerAltitude, 0, 2) +
      " m above sea level) the motor has burnt out with the rocket still resting at the foot of the "
      "rail, and nothing is left to move it before the burnout time of " +
      orvane::formatFixed(BurnoutTime, 0, 3) +
      " s. Check the thrust against the weight, and the first motor's ignition time.");
}

void TCalcEngine::catchUpPressure() {
  if (!pressureDue_) return;
  // The pressure is computed only when asked for, from the stored airHeight_; the flag turns a
  // second call into a no-op.
  AirPressure = pressure(airHeight_);
  pressureDue_ = false;
}

void TCalcEngine::catchUpAir() {
  catchUpPressure();
  catchUpWind(*this);
  if (temperatureDue_) {
    AirTemperature = temperature(airHeight_);
    temperatureDue_ = false;
  }
  if (bodyDragDue_) {
    // The drag uses the stored height, speed and burning state, but AirDensity has no due flag
    // here. It must therefore still be the density at airHeight_ when this runs.
    MachNumber = Mach(airHeight_, airSpeed_);
    DragCoefficient = cd(airBurning_, std::fabs(MachNumber));
    DragForce = 0.5 * AirDensity * airSpeed_ * airSpeed_ * ReferenceArea * DragCoefficient;
    bodyDragDue_ = false;
  }
}

void TCalcEngine::logCheck() {
  LogElapsed += TimeStep;
  if (LogElapsed >= LogInterval) {
    writelog();
    // The excess over the interval is dropped, so lines fall on whole steps: with a step of 0.007
    // and an interval of 0.02 a line comes every third step, 0.021 s apart.
    LogElapsed = 0;
  }
}

void TCalcEngine::nextThrustStep() {
  // Incrementing a signed int beyond INT_MAX is undefined behaviour, hence the check first.
  if (ThrustIndex == INT_MAX) throw RangeError("The thrust sample index overflows.");
  ++ThrustIndex;
}

void TCalcEngine::projectOnRail() {
  // On the rail the path values are the real state, and the components are derived from them here.
  // Changing only a component would be lost at the next call.
  AccelX = railCos_ * PathAcceleration;
  VelocityX = railCos_ * PathVelocity;
  PositionX = railCos_ * RailDistance;
  VelocityZ = railSin_ * PathVelocity;
  PositionZ = railSin_ * RailDistance;
  AccelZ = railSin_ * PathAcceleration;
}

void TCalcEngine::burnout(const char* name, double speed, double accel) {
  burnoutOverdue_ = false;
  // The summary line comes before the thrust is cleared and the log line after it, so the log
  // shows the motor already off.
  line(name, speed, accel);
  CurrentThrust = 0;
  MassDecrement = 0;
  MotorBurning = false;
  writelog();
  // Far above the intervals set in this class's phases, this makes the next logCheck write a line
  // at once.
  LogElapsed = 1000;
}

void TCalcEngine::iterate() {
  LogInterval = 0.1;
  TraceStarted = 0;
  StopRequested = false;
  EventCounter = 0;
  ChuteDragArea = 0;
  WindSpeedNow = 0;
  constantWindCurrent_ = false;
  HeadingCos = std::cos(FlightHeading * kDegToRad);
  HeadingSin = std::sin(FlightHeading * kDegToRad);
  if (LastEventIndex() > 2) {
    CurrentEvent = flightEvent(3);
    NextEventTime = CurrentEvent.EventTime;
  } else {
    CurrentEvent = flightEvent(2);
    // With no third event there is nothing to wait for, and the time is set before the clock's
    // start at 0.
    NextEventTime = -1;
  }
  EventCounter = 2;
  ChuteOpen = false;
  CurrentMotor = Motors[1].get();
  motorNumber_ = 1;
  CurrentStage = Stages[1].get();
  stageNumber_ = 1;
  // Mach divides the speed by the sound speed, so 666 cancels out: at altitude 0 this returns
  // 340.234. Any other nonzero speed would do.
  SiteSoundSpeed = 666 / Mach(TowerAltitude, 666);
  SeaLevelGravity = Gravity(Latitude);
  gravityUpdate(*this);
  CurrentMass = InitialMass;
  line("Ignition         ", speedInPlane(), accelInPlane());

  // The first line takes the Mach number at the tower, also for a start in the air.
  MachNumber = Mach(TowerAltitude, PathVelocity);
  DragCoefficient = cd(MotorBurning, std::fabs(MachNumber));
  const double h = PositionZ + TowerAltitude;
  AirDensity = density(h);
  AirPressure = pressure(h);
  SeaLevelPressure = pressure(0);
  AirTemperature = temperature(h);
  DragForce = 0.5 * AirDensity * PathVelocity * PathVelocity * ReferenceArea * DragCoefficient;
  // All air values were just computed directly. A flag left over from an earlier run would make
  // catchUpAir overwrite them from an old height.
  pressureDue_ = temperatureDue_ = bodyDragDue_ = windDue_ = false;
  writelog();
  // A full interval is already counted as elapsed, so the first logCheck writes a line whatever
  // the time step.
  LogElapsed = LogInterval;
  previousStepTime_ = 0;
  burnoutOverdue_ = false;

  if (StartOnTower)
    railPhase();
  else
    airStart();
  // A stop on the rail skips the flight loop but not endOfFlight, which still writes the last log
  // line and sets FlightEndTime.
  if (!StopRequested) flightLoop();
  endOfFlight();
}

void TCalcEngine::railPhase() {
  // The cached sample belongs to the motor of an earlier run and has to be searched for again.
  lastThrustSample_ = kThrustSampleUnknown;
  for (;;) {
    ramp();
    projectOnRail();
    maximaInPlane(*this);
    gravityUpdate(*this);
    FlightTime += TimeStep;
    nextThrustStep();
    airUpdate(*this);
    LogInterval = 0.02;
    logCheck();
    if (StopMode == 0 && FlightTime > StopTime) {
      line("User Stop        ", PathVelocity, PathAcceleration);
      StopRequested = true;
      writelog();
    }
    // A burnout due at this step counts even when it falls on the step time.
    if (previousStepTime_ < BurnoutTime && BurnoutTime <= FlightTime)
      burnout("  Burnout        ", speedInPlane(), accelInPlane());
    // This moves the burnout window on: from 0.99 to 1.00 a burnout at 0.995 or at 1.00 counts,
    // and the next window excludes 1.00, so it cannot count twice.
    previousStepTime_ = FlightTime;
    // This comes before the exit tests because a NaN RailDistance would never compare as past the
    // rail's end.
    requireFiniteState(*this);
    if (RailDistance >= TowerLength || FlightTime >= BurnoutTime || StopRequested) break;
    refuseRestingOnTheRail();
  }
  projectOnRail();
  if (!StopRequested) {
    line("Tower            ", PathVelocity, PathAcceleration);
    writelog();
  }
}

void TCalcEngine::airStart() {
  gravityUpdate(*this);
  // One step is flown with the rail's own routine: RailDistance carries the height into ramp and
  // back out into PositionZ. The direction comes from InitialElevation, not from the tower.
  RailDistance = PositionZ;
  ramp();
  const double e = InitialElevation * kDegToRad;
  AccelX = std::cos(e) * PathAcceleration;
  VelocityX = std::cos(e) * PathVelocity;
  PositionX = 0;
  AccelZ = std::sin(e) * PathAcceleration;
  VelocityZ = std::sin(e) * PathVelocity;
  PositionZ = RailDistance;
  gravityUpdate(*this);
  maximaInPlane(*this);
  LogInterval = 0.02;
  FlightTime += TimeStep;
  nextThrustStep();
  airUpdate(*this);
  logCheck();
  requireFiniteState(*this);
}

double TCalcEngine::TouchdownBearing(double x, double y, double heading) {
  double alpha = 0;
  if (x > 0) alpha = std::atan(y / x);
  // The later tests overwrite the earlier ones. For x = -1, y = 1 this gives 90 + 45 = 135
  // degrees; at the origin alpha stays 0 and the bearing is the heading.
  if (y > 0) alpha = std::numbers::pi / 2 - std::atan(x / y);
  if (y < 0) alpha = -std::numbers::pi / 2 - std::atan(x / y);
  if (y == 0 && x < 0) alpha = -std::numbers::pi;
  double bearing = 360 - alpha * 180 / std::numbers::pi + heading;
  // Three turns each way bring values from -1080 to 1440 into range. Exactly 360 stays 360: x = y
  // = 1 with heading 90 gives 405, then 45.
  for (int i = 0; i < 3; ++i)
    if (bearing < 0) bearing += 360;
  for (int i = 0; i < 3; ++i)
    if (bearing > 360) bearing -= 360;
  return bearing;
}

void TCalcEngine::endOfFlight() {
  if (StopMode < 0 && PositionZ < 0) {
    line("Touchdown        ", PathVelocity, PathAcceleration);
    writelog();
    SummaryLines.push_back(" ");
    const double bearing = TouchdownBearing(PositionX, PositionY, FlightHeading);
    const double distance = std::sqrt(PositionX * PositionX + PositionY * PositionY);
    // From here on the fields hold plain speed and acceleration despite their names, so no maximum
    // may be updated afterwards.
    MaxSpeedSquared = std::sqrt(MaxSpeedSquared);
    MaxAccelSquared = std::sqrt(MaxAccelSquared);
    if (!std::isfinite(MaxSpeedSquared) || !std::isfinite(MaxAccelSquared))
      throw CalcError("The extreme values of the flight are not finite numbers.");
    requireSpeedInRange(MaxSpeedSquared);
    SummaryLines.push_back("Extreme Values: Velocity " + orvane::formatFixed(MaxSpeedSquared, 10, 4) +
                           "m/s  Acceleration " + orvane::formatFixed(MaxAccelSquared, 10, 4) + "m/s2");
    if (MonteCarloActive) {
      view_->finishPlot();
      AddPositionLine("Possible Impact Position: ", distance, bearing);
      SummaryLines.push_back(" --- ");
      SummaryLines.push_back(" ");
    } else {
      AddPositionLine("Nominal Touchdown Position: ", distance, bearing);
    }
    writelog();
    if (MonteCarloActive) view_->drop(PositionX, PositionY);
  }
  // UserStopped is tested rather than StopRequested, because a stop at StopTime on the rail has
  // already written its own line.
  if (UserStopped) line("User Stop        ", PathVelocity, PathAcceleration);
  writelog();
  catchUpAir();  // the state after a run is that of its last step in every mode
  FlightEndTime = FlightTime;
}
