#pragma once
// The Monte Carlo ranges: from each active range a series draws one value per
// run. They live beside the flight records for the whole program run, are
// cleared at start-up, by New, Open and "Clear All", and are not stored in
// the project file.
//
// Written by the Monte Carlo Settings dialog (dialogs/montecarlodlg, through
// the rows of calc/montecarlobounds), orvane-run's --range
// (tools/run/montecarlo) and ClearDeviations (New, Open, start-up in
// app/mainwindow); read by the series (calc/montecarlo) and the dialog.
#include <array>

#include "model/records.h"

struct TDeviation {
  double Min = 0;
  double Max = 0;
  bool Active = false;
};

struct TGlobalDeviation {
  TDeviation TowerElevation;  // degrees added to the tower elevation
  TDeviation FlightHeading;   // degrees added to the flight heading
  TDeviation WindSpeed;       // m/s added to the wind in every step
  TDeviation WindDirection;   // degrees added to the wind direction
};

struct TStageDeviation {
  TDeviation StageWeight;      // kg added to the stage weight
  TDeviation DragCoefficient;  // percent on the drag coefficient
  TDeviation SeparationTime;   // seconds added to the separation time
};

struct TMotorDeviation {
  TDeviation PropellantWeight;  // kg added to the propellant weight
  TDeviation Thrust;            // percent on the thrust
  TDeviation Remanence;         // percent of the propellant weight added to the remanence
  TDeviation IgnitionTime;      // seconds added to the ignition time
};

struct TParachuteDeviation {
  TDeviation DragArea;          // percent on the drag area
  bool ReleaseFailure = false;  // the parachute may fail to open
  TDeviation ReleaseTime;       // seconds added to the release time
};

namespace Globals {
inline TGlobalDeviation GlobalDeviations;
// Slots 1..5 like the record lists; slot 0 unused.
inline std::array<TStageDeviation, kMaxRecords + 1> StageDeviations{};
inline std::array<TMotorDeviation, kMaxRecords + 1> MotorDeviations{};
inline std::array<TParachuteDeviation, kMaxRecords + 1> ParachuteDeviations{};

// Every range to Min 0, Max 0, inactive, and no release failure.
void ClearDeviations();
}  // namespace Globals
