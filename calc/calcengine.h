#pragma once
// The trajectory engine. The calculation dialog owns one; tests and the
// headless driver make their own. The atmosphere functions and the drag
// lookup use nothing of the instance, so they are static.
//
// The flight state is public under the names the rest of the program knows it
// by; only the engine writes it. One run is Run_Calculation: it reads the
// flight records and settings of Globals, writes the flight summary and (in a
// normal run) the trajectory log, and reaches the windows only through a
// FlightView.
//
// Globals::FlightEndTime and SiteSoundSpeed below are written by each run (the
// end time also by a Monte Carlo series, which keeps the nominal flight's);
// the plot limits dialog and the log reader (calc/plotvectors) read them.
#include <string>

#include "calc/flightview.h"
#include "calc/stepstate.h"
#include "calc/trajectorylog.h"
#include "model/globals.h"
#include "model/records.h"

namespace Globals {
// Flight time at the end of the latest run (0 while a run is under way).
inline double FlightEndTime = 0;
// Speed of sound at the tower altitude, kept from the latest run for the
// log reader's "Mach Velocity".
inline double SiteSoundSpeed = 0;
}  // namespace Globals

class TCalcEngine {
 public:
  explicit TCalcEngine(FlightView* view = nullptr);
  TCalcEngine(const TCalcEngine&) = delete;
  TCalcEngine& operator=(const TCalcEngine&) = delete;

  // The windows the engine reports to; nullptr means none.
  void setView(FlightView* view);

  // Atmosphere, gravity and air properties (calc/atmosphere.cpp). Altitudes in
  // metres above sea level; below 0 counts as 0.
  static double temperature(double altitude);  // K
  static double pressure(double altitude);     // hPa
  static double density(double altitude);      // kg/m3
  static double Mach(double altitude, double speed);
  static double Gravity(double latitude);  // sea level, m/s2 (model/gravity)

  // Drag coefficient of the current stage (calc/dragcoefficient.cpp).
  static double cd(bool burning, double mach);

  // One whole flight. Errors (file, bound, overflow, division) end the run
  // with an exception; the summary keeps the lines written so far.
  void Run_Calculation();
  void Init_Calculation();
  void iterate();
  void ChangeEvent();

  // A time step on the rail (calc/flightphases.cpp); the steps off the rail,
  // boost, coast and Parachute, are below.
  void ramp();

  // One logged step (calc/trajectorylog.cpp).
  void writelog();
  // The line of a Monte Carlo run: no file, a point of its plot at (x, z).
  void plotLine(double time, double x, double z);

  // The calculation dialog shown: a new "Stop" may be pressed.
  void FormShow();
  // "Stop": ends the run at the end of the current pass. Views call it from
  // serviceOneMessage.
  void Button1Click();

  // Angle between the flight path and the relative airflow, folded into
  // 0..90 degrees (log column 18).
  static double AngleOfAttack(double vx, double vz, double vy, double windX, double windY);
  // Compass bearing (degrees, 0 < b <= 360 for the usual cases) of a point
  // (x downrange, y to the left) seen from the tower.
  static double TouchdownBearing(double x, double y, double heading);

  // --- flight state ---
  double FlightTime = 0;
  double PositionX = 0, PositionZ = 0, PositionY = 0;
  double VelocityX = 0, VelocityZ = 0, VelocityY = 0;
  double AccelX = 0, AccelZ = 0, AccelY = 0;
  double RailDistance = 0;
  double PathVelocity = 0, PathAcceleration = 0;
  double MaxSpeedSquared = 0, MaxAccelSquared = 0;
  double InitialMass = 0, CurrentMass = 0, MassDecrement = 0;
  double CurrentThrust = 0;
  double DragForce = 0, DragCoefficient = 0, MachNumber = 0;
  double ReferenceArea = 0;
  double AirDensity = 0, AirPressure = 0, AirTemperature = 0;
  double SeaLevelPressure = 0;
  double SeaLevelGravity = 0, LocalGravity = 0;
  double TowerElevationRad = 0;
  double BurnoutTime = 0;
  int ThrustIndex = 0;
  bool MotorBurning = false;
  bool ChuteOpen = false;
  double ChuteDragArea = 0;
  bool StartOnTower = true;
  TFlightEvent CurrentEvent{};
  int EventCounter = 0;
  double NextEventTime = -1;
  double LogInterval = 0, LogElapsed = 0;
  bool StopRequested = false;
  bool UserStopped = false;
  int TraceStarted = 0;
  double HeadingCos = 1, HeadingSin = 0;

  // Wind at the rocket.
  double WindSpeedNow = 0, WindDirectionNow = 0;
  double WindX = 0, WindY = 0;
  double WindCos = 1, WindSin = 0;
  int WindIndex = -1;
  double WindLastAltitude = -100;

  // Monte Carlo series: set by the series, read by the phases and the stop.
  bool McAbort = false;
  double McWindSpeedOffset = 0;
  double McWindDirectionOffset = 0;

 private:
  void railPhase();
  // One step along the rail, or a sub-step of one, with the drag k v^2.
  void railStep(double thrust, double k, double dt);
  void airStart();
  void flightLoop();
  void endOfFlight();

  // The air values of the latest air update (and the constant wind of the
  // latest step) that only the log reads, and the pressure that only a
  // burning motor reads: computed when asked for.
  void catchUpAir();
  void catchUpPressure();
  // A line is written: the view services one message.
  void lineWritten();
  void logCheck();
  void projectOnRail();
  void burnout(const char* name, double speed, double accel);
  void nextThrustStep();
  void advanceEventCursor();
  bool eventPending() const { return EventCounter < Globals::LastEventIndex(); }
  // Entry k of the flight event list, range-checked.
  static const TFlightEvent& flightEvent(int k);
  void line(const char* name, double speed, double accel);
  void requireSpeedInRange(double speed) const;
  double speedInPlane() const;
  double accelInPlane() const;
  // A run that would never end: a rocket resting at the foot of the rail
  // with its thrust used up.
  void refuseRestingOnTheRail();

  // Steps under a parachute while nothing falls due (calc/quietdescent.cpp):
  // none, some with nothing due (the last may have touched down), or some
  // and a last one whose end the flight loop is to handle.
  enum class QuietEnd { NoStep, Stepped, Due };
  [[gnu::noinline]] QuietEnd descendQuietly(StepState& state, double& startVelocityZ);

  // The flight loop's copy of the integrated quantities.
  StepState stepState() const;
  void setStepState(const StepState& s);
  // The rare work of the flight loop (a log line, an event), kept out of
  // its steps.
  template <class F>
  [[gnu::noinline, gnu::cold]] void rarely(F what);

  // One time step on a state S: the engine itself or a StepState
  // (calc/enginestep.h). They are inlined into the loops that call them, so
  // that a StepState stays in registers.
  template <class S>
  [[gnu::always_inline]] void gravityUpdate(S& s);
  // Its two halves: the gravity at the height, and its check.
  template <class S>
  [[gnu::always_inline]] void setGravity(S& s);
  template <class S>
  [[gnu::always_inline]] void requirePositiveGravity(const S& s) const;
  template <class S>
  [[gnu::always_inline]] void airUpdate(S& s);
  // What an air update at height h leaves for the log to compute.
  template <class S>
  [[gnu::always_inline]] void noteAir(S& s, double h);
  template <class S>
  [[gnu::always_inline]] void maximaInPlane(const S& s);
  template <class S>
  [[gnu::always_inline]] void requireFiniteState(const S& s) const;
  template <class S>
  [[gnu::always_inline]] void requireFiniteState(const S& s, double pathSpeed) const;
  // Every phase needs a mass above 0 to divide by.
  template <class S>
  [[gnu::always_inline]] void requirePositiveMass(const S& s) const;
  template <class S>
  [[gnu::always_inline]] double thrustAndMass(S& s);
  template <class S>
  [[gnu::always_inline]] void boost(S& s);
  template <class S>
  [[gnu::always_inline]] void coast(S& s);
  template <class S>
  [[gnu::always_inline]] void flyInPlane(S& s, double thrust);
  // A step that overshoots, in sub-steps: rare, and kept out of the loop.
  template <class S>
  [[gnu::noinline, gnu::cold]] void flyInPlaneSubSteps(S& s, double thrust, double dt);
  // The parachute phase over dt; an overshooting step is flown in sub-steps.
  template <class S>
  [[gnu::always_inline]] void Parachute(S& s);
  template <class S>
  void parachuteSubSteps(S& s, double dt);
  template <class S>
  [[gnu::always_inline]] void parachuteStep(S& s, double dt);
  // The constant wind a powered or coasting step left for the log.
  template <class S>
  [[gnu::always_inline]] void catchUpWind(const S& s);
  // The wind at the rocket, at the given height above the tower.
  void windUpdate(double height) {
    windDue_ = false;
    // A constant wind stays what it was at the previous update.
    if (!constantWindCurrent_) updateWind(height);
  }
  void updateWind(double height);

  // The errors that end a step. The gravity model's limit ends a run that
  // would never end.
  [[noreturn]] void massNotPositive(double time, double mass) const;
  [[noreturn]] static void thrustIndexNegative(int n);
  [[noreturn]] void totalImpulseZero() const;
  [[noreturn]] static void pathSpeedZero(double time);
  [[noreturn]] static void parachuteDiverged(double time);
  [[noreturn]] static void dragOutpacesStep(double time, double mass);
  [[noreturn]] static void stateDiverged(double time);
  [[noreturn]] static void gravityLimitReached(double time, double height);

  FlightView* view_;
  NullFlightView nullView_;
  TrajectoryLogFile TrajFile;
  double previousStepTime_ = 0;  // t0: FlightTime at the end of the previous pass
  bool burnoutOverdue_ = false;  // a late ignition found its burning time over
  double railSin_ = 0, railCos_ = 1;
  double windCosDirection_ = 0;  // the direction WindCos and WindSin belong to
  bool windTrigValid_ = false;
  int motorNumber_ = 1;  // slot of CurrentMotor, for messages
  int stageNumber_ = 1;  // slot of CurrentStage, for messages
  static constexpr int kThrustSampleUnknown = -2;
  int lastThrustSample_ = kThrustSampleUnknown;  // of the first motor, for the rail phase
  // Height and speed of the latest air update, and what it left to compute.
  double airHeight_ = 0, airSpeed_ = 0;
  bool airBurning_ = false;
  bool pressureDue_ = false, temperatureDue_ = false, bodyDragDue_ = false;
  bool windDue_ = false;
  // The constant wind's values are those of the latest update: nothing has
  // changed them since (the rail sets them to 0).
  bool constantWindCurrent_ = false;
};
