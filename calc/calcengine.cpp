// One trajectory calculation: initialisation, the time loop through the rail,
// powered flight, coast and parachute descent, and the end of the flight.
#include "calc/calcengine.h"

#include <climits>
#include <cmath>
#include <numbers>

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

TCalcEngine::TCalcEngine(FlightView* view) : view_(view ? view : &nullView_) {}

void TCalcEngine::setView(FlightView* view) { view_ = view ? view : &nullView_; }

void TCalcEngine::FormShow() { UserStopped = false; }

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
  ResultsValid = true;
  if (!MonteCarloActive) TrajFile.close();
}

void TCalcEngine::Init_Calculation() {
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
  CurrentMotor = Motors[1].get();
  motorNumber_ = 1;
  CurrentStage = Stages[1].get();
  stageNumber_ = 1;
  MotorBurning = true;
  const double e = InitialElevation * kDegToRad;
  VelocityX = InitialVelocity * std::cos(e);
  VelocityZ = InitialVelocity * std::sin(e);
  VelocityY = PositionY = PositionX = 0;
  PositionZ = InitialAltitude - TowerAltitude;
  AccelX = AccelZ = AccelY = PathAcceleration = 0;
  MaxSpeedSquared = MaxAccelSquared = 0;
  PathVelocity = InitialVelocity;
  RailDistance = PositionZ;
  FlightTime = FlightEndTime = CurrentThrust = MassDecrement = 0;
  BurnoutTime = CurrentMotor->IgnitionTime + CurrentMotor->BurnTime;
  StartOnTower = !(PositionZ > 0);
  ThrustIndex = 0;
  TowerElevationRad = TowerElevation * 0.017453292519943295;
  railSin_ = std::sin(TowerElevationRad);
  railCos_ = std::cos(TowerElevationRad);

  InitialMass = 0;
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
  ReferenceArea = std::numbers::pi * d * d * 2.5e-7;

  if (!MonteCarloActive) {
    WriteSummaryHeader();
    TrajFile.open(ProgramDirectory + "TRAJ.OUT");
  }
}

double TCalcEngine::speedInPlane() const { return std::sqrt(VelocityX * VelocityX + VelocityZ * VelocityZ); }
double TCalcEngine::accelInPlane() const { return std::sqrt(AccelX * AccelX + AccelZ * AccelZ); }

void TCalcEngine::line(const char* name, double speed, double accel) {
  AddEventLine(name, FlightTime, PositionZ, speed, accel);
}

void TCalcEngine::gravityUpdate() {
  LocalGravity = SeaLevelGravity - 3.086e-6 * (PositionZ + TowerAltitude);
  if (!(LocalGravity > 0)) gravityLimitReached();
}

// The gravity falls linearly with the altitude and reaches 0 near 3,180 km;
// above that it would push the rocket away for ever. No real flight gets
// there, so a run that does is ended rather than logged without end.
void TCalcEngine::gravityLimitReached() const {
  throw CalcError("At " + orvane::formatFixed(FlightTime, 0, 3) + " s the rocket is " +
                  orvane::formatFixed(PositionZ + TowerAltitude, 0, 0) +
                  " m above sea level, where the local gravity would fall to 0 or below: the flight has left "
                  "the range of the gravity model.");
}

// On the rail no flight event runs, so a rocket that rests at the foot of the
// rail once its motor's thrust table is used up would wait there, logging,
// until the burnout time, which a late ignition time can put far away.
void TCalcEngine::refuseRestingOnTheRail() {
  if (RailDistance > 0) return;
  // The table's last thrust is looked for only when the rocket rests: the
  // search runs through the 8001 samples, most of them zeros.
  if (lastThrustSample_ == kThrustSampleUnknown) {
    lastThrustSample_ = -1;
    for (int i = kThrustSamples - 1; i >= 0; --i)
      if (CurrentMotor->Thrust[static_cast<size_t>(i)] != 0) {
        lastThrustSample_ = i;
        break;
      }
  }
  if (ThrustIndex <= lastThrustSample_) return;
  throw CalcError("At " + orvane::formatFixed(FlightTime, 0, 3) + " s (altitude " +
                  orvane::formatFixed(PositionZ + TowerAltitude, 0, 2) +
                  " m above sea level) the motor has burnt out with the rocket still resting at the foot of the "
                  "rail, and nothing is left to move it before the burnout time of " +
                  orvane::formatFixed(BurnoutTime, 0, 3) +
                  " s. Check the thrust against the weight, and the first motor's ignition time.");
}

void TCalcEngine::airUpdate() {
  // A diverging state is named as such before the drag table is asked for
  // an impossible Mach number.
  requireFiniteState();
  const double h = PositionZ + TowerAltitude;
  AirDensity = density(h);
  airHeight_ = h;
  airSpeed_ = PathVelocity;
  airBurning_ = MotorBurning;
  pressureDue_ = temperatureDue_ = true;
  // Under a parachute the next step needs the density alone: the body's drag
  // is only logged. Below this speed its Mach number is surely within the
  // drag table's range, so leaving the lookup for later cannot hide an error.
  constexpr double kSpeedOfAnInRangeMach = 1e10;
  bodyDragDue_ = ChuteOpen && PathVelocity >= 0 && PathVelocity < kSpeedOfAnInRangeMach;
  if (!bodyDragDue_) {
    MachNumber = Mach(h, PathVelocity);
    // Sliding back down the rail gives a negative Mach number; the drag tables
    // start at Mach 0, and the drag does not care for the direction.
    DragCoefficient = cd(MotorBurning, std::fabs(MachNumber));
    DragForce = 0.5 * AirDensity * PathVelocity * PathVelocity * ReferenceArea * DragCoefficient;
  }
}

void TCalcEngine::catchUpPressure() {
  if (!pressureDue_) return;
  AirPressure = pressure(airHeight_);
  pressureDue_ = false;
}

void TCalcEngine::catchUpAir() {
  catchUpPressure();
  catchUpWind();
  if (temperatureDue_) {
    AirTemperature = temperature(airHeight_);
    temperatureDue_ = false;
  }
  if (bodyDragDue_) {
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
    LogElapsed = 0;
  }
}

void TCalcEngine::nextThrustStep() {
  if (ThrustIndex == INT_MAX) throw RangeError("The thrust sample index overflows.");
  ++ThrustIndex;
}

void TCalcEngine::projectOnRail() {
  AccelX = railCos_ * PathAcceleration;
  VelocityX = railCos_ * PathVelocity;
  PositionX = railCos_ * RailDistance;
  VelocityZ = railSin_ * PathVelocity;
  PositionZ = railSin_ * RailDistance;
  AccelZ = railSin_ * PathAcceleration;
}

void TCalcEngine::maximaInPlane() {
  const double v2 = VelocityX * VelocityX + VelocityZ * VelocityZ;
  if (v2 > MaxSpeedSquared) MaxSpeedSquared = v2;
  const double a2 = AccelX * AccelX + AccelZ * AccelZ;
  if (a2 > MaxAccelSquared) MaxAccelSquared = a2;
}

void TCalcEngine::burnout(const char* name, double speed, double accel) {
  burnoutOverdue_ = false;
  line(name, speed, accel);
  CurrentThrust = 0;
  MassDecrement = 0;
  MotorBurning = false;
  writelog();
  LogElapsed = 1000;
}

void TCalcEngine::requireFiniteState() const {
  // A NaN would never pass the end test of the loop. Every value of the state
  // reaches the position within a step or two, so the position tells; what is
  // logged or summarised is checked again where it is written.
  if (!std::isfinite(PositionX + PositionZ + PositionY + PathVelocity))
    throw CalcError("The calculation diverged at " + orvane::formatFixed(FlightTime, 0, 3) +
                    " s: the flight state is no longer a finite number.");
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
    NextEventTime = -1;
  }
  EventCounter = 2;
  ChuteOpen = false;
  CurrentMotor = Motors[1].get();
  motorNumber_ = 1;
  CurrentStage = Stages[1].get();
  stageNumber_ = 1;
  SiteSoundSpeed = 666 / Mach(TowerAltitude, 666);
  SeaLevelGravity = Gravity(Latitude);
  gravityUpdate();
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
  pressureDue_ = temperatureDue_ = bodyDragDue_ = windDue_ = false;
  writelog();
  LogElapsed = LogInterval;
  previousStepTime_ = 0;
  burnoutOverdue_ = false;

  if (StartOnTower)
    railPhase();
  else
    airStart();
  if (!StopRequested) flightLoop();
  endOfFlight();
}

void TCalcEngine::railPhase() {
  lastThrustSample_ = kThrustSampleUnknown;
  for (;;) {
    ramp();
    projectOnRail();
    maximaInPlane();
    gravityUpdate();
    FlightTime += TimeStep;
    nextThrustStep();
    airUpdate();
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
    previousStepTime_ = FlightTime;
    requireFiniteState();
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
  gravityUpdate();
  RailDistance = PositionZ;
  ramp();
  const double e = InitialElevation * kDegToRad;
  AccelX = std::cos(e) * PathAcceleration;
  VelocityX = std::cos(e) * PathVelocity;
  PositionX = 0;
  AccelZ = std::sin(e) * PathAcceleration;
  VelocityZ = std::sin(e) * PathVelocity;
  PositionZ = RailDistance;
  gravityUpdate();
  maximaInPlane();
  LogInterval = 0.02;
  FlightTime += TimeStep;
  nextThrustStep();
  airUpdate();
  logCheck();
  requireFiniteState();
}

void TCalcEngine::flightLoop() {
  do {
    const double vz0 = VelocityZ;
    if (ChuteOpen)
      Parachute();
    else if (FlightTime < BurnoutTime)
      boost();
    else
      coast();
    PathAcceleration = std::sqrt(AccelX * AccelX + AccelZ * AccelZ + 0.0001);
    PathVelocity = std::sqrt(VelocityX * VelocityX + VelocityZ * VelocityZ + 0.0001);
    gravityUpdate();
    airUpdate();
    if (ChuteOpen) {
      const double v2 = VelocityX * VelocityX + VelocityZ * VelocityZ + VelocityY * VelocityY;
      if (v2 > MaxSpeedSquared) MaxSpeedSquared = v2;
      const double a2 = AccelX * AccelX + AccelZ * AccelZ + AccelY * AccelY;
      if (a2 > MaxAccelSquared) MaxAccelSquared = a2;
    } else {
      maximaInPlane();
    }
    if (FlightTime > BurnoutTime) {
      LogInterval = 10 / (PathAcceleration + 0.001);
      if (LogInterval > 5) LogInterval = 5;
    } else {
      LogInterval = 0.02;
    }
    if (vz0 >= 0 && VelocityZ <= 0) {
      line("Apogee           ", PathVelocity, PathAcceleration);
      writelog();
      if (StopMode == 1) {
        line("User Stop        ", PathVelocity, PathAcceleration);
        StopRequested = true;
      }
    }
    FlightTime += TimeStep;
    nextThrustStep();
    logCheck();
    if (BurnoutTime <= FlightTime && (previousStepTime_ < BurnoutTime || burnoutOverdue_))
      burnout("Burnout          ", PathVelocity, PathAcceleration);
    if (StopMode == 0 && FlightTime > StopTime) {
      line("User Stop        ", PathVelocity, PathAcceleration);
      StopRequested = true;
      writelog();
    }
    // Every event that has fallen due by now, in list order: one whose time
    // lay within the rail phase or on a step time is executed all the same.
    while (eventPending() && NextEventTime <= FlightTime) ChangeEvent();
    previousStepTime_ = FlightTime;
    // The air update has checked the state of this step: nothing since has
    // moved the rocket.
  } while (!(PositionZ < 0 || StopRequested));
}

double TCalcEngine::TouchdownBearing(double x, double y, double heading) {
  double alpha = 0;
  if (x > 0) alpha = std::atan(y / x);
  if (y > 0) alpha = std::numbers::pi / 2 - std::atan(x / y);
  if (y < 0) alpha = -std::numbers::pi / 2 - std::atan(x / y);
  if (y == 0 && x < 0) alpha = -std::numbers::pi;
  double bearing = 360 - alpha * 180 / std::numbers::pi + heading;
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
    MaxSpeedSquared = std::sqrt(MaxSpeedSquared);
    MaxAccelSquared = std::sqrt(MaxAccelSquared);
    if (!std::isfinite(MaxSpeedSquared) || !std::isfinite(MaxAccelSquared))
      throw CalcError("The extreme values of the flight are not finite numbers.");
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
  if (UserStopped) line("User Stop        ", PathVelocity, PathAcceleration);
  writelog();
  catchUpAir();  // the state after a run is that of its last step in every mode
  FlightEndTime = FlightTime;
}
