#pragma once
// The bounds of every numeric field of the configuration dialogs, one entry a
// field with its caption: the dialogs check their fields against them, and an
// opened project is held to the same bounds (model/projectbounds.h). Where a
// dialog's bound moves with its state (a new event's proposed time), the entry
// holds the widest bound the dialog ever accepts.
#include <algorithm>

struct FieldBound {
  const char* caption;  // the field's label
  double min, max;
};

namespace FieldBounds {

// Initial settings.
inline constexpr FieldBound TowerLength{"Tower Length [m]", 0.01, 100};
inline constexpr FieldBound TowerElevation{"Tower Elevation [Deg]", 0.01, 90};
inline constexpr FieldBound FlightHeading{"Flight Heading [Deg]", 0, 360};
inline constexpr FieldBound TimeStep{"Time Step [s]", 0.001, 0.1};
inline constexpr FieldBound TowerAltitude{"Tower Position above Sea Level [m]", 0, 12000};
// South of the equator too; gravity takes the latitude's square sine.
inline constexpr FieldBound Latitude{"Geographical Latitude of Tower Position [Deg]", -90, 360};
inline constexpr FieldBound WindSpeed{"Wind Speed (m/s)", 0, 30};
inline constexpr FieldBound WindDirection{"Wind Direction (Deg)", 0, 360};

// Advanced initial settings: the start lies at or above the tower.
inline constexpr FieldBound InitialAltitude(double towerAltitude) {
  return {"Initial Altitude above Sea Level [m]", towerAltitude, 100000};
}
inline constexpr FieldBound InitialVelocity{"Initial Velocity [m/s]", 0, 2000};
inline constexpr FieldBound InitialElevation{"Initial Elevation [Deg]", 0, 90};

// Stage. A new later stage separates no earlier than its proposal; a
// reworked one from 0 on.
inline constexpr FieldBound StageWeight{"Stage Weight Ex. Propellants [kg]", 0, 1000};
inline constexpr FieldBound RocketDiameter{"Rocket Diameter  [mm]", 0.01, 1000};
inline constexpr FieldBound LowSpeedCd{"Low Speed Drag Coefficient [ ]", 0, 10};
inline constexpr FieldBound SeparationTime{"Separation Time [s]", 0, 10000};

// Motor. The burning time lasts at least one time step (a table of no steps
// cannot be built) and at most the 8000 steps the thrust table holds; the
// upper bound is computed wide, so that 80 s passes with a step of 0.01 s.
inline constexpr FieldBound BurnTime(double timeStep) {
  return {"Burning Time [s]", std::max(0.01, timeStep),
          static_cast<double>(8000.0L * static_cast<long double>(timeStep))};
}
inline constexpr FieldBound PropellantWeight{"Propellant Weight [kg]", 0.01, 1000};
inline constexpr FieldBound SpecificImpulse{"Sea Level Specific Impulse [s]", 0.01, 100000};
// A new later motor from its proposal on (to 10000 s), a reworked one 0 to
// 1000 s, the first motor's hidden field 0.
inline constexpr FieldBound IgnitionTime{"Ignition Time [s]", 0, 10000};
inline constexpr FieldBound Remanence{"Remanence [%]", 0, 100};
inline constexpr FieldBound NozzleExitArea{"Nozzle Exit Area [mm2]", 0, 200000};

// Parachute. A new parachute opens no earlier than its proposal; a reworked
// one from 0 on.
inline constexpr FieldBound ParachuteArea{"Parachute Area [m2]", 0.01, 100};
inline constexpr FieldBound ParachuteCd{"Parachute Drag Coefficient [ ]", 0.01, 10};
inline constexpr FieldBound ReleaseTime{"Parachute Release Time [s]", 0, 10000};

// Stop condition: a stop time, at least one time step into the flight.
inline constexpr FieldBound StopTime(double timeStep) { return {"Stop at Time [s]", timeStep, 3600}; }

}  // namespace FieldBounds
