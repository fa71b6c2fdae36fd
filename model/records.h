#pragma once
// The flight records: plain data, no behaviour. Dialogs fill them, the table
// routines fill their tables, the project file stores them, the engine flies them.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMaxRecords = 5;        // slots 1..5 of each list
inline constexpr int kThrustSamples = 8001;  // thrust table indices 0..8000
inline constexpr int kCdSamples = 101;       // Mach 0..10 in steps of 0.1
inline constexpr int kMaxEvents = 50;        // flight event entries 1..50

struct TMotorRec {
  int32_t MotorType = 0;  // 0 Rectangular, 1 Triangular, 2 File
  double BurnTime = 0;
  double PropellantWeight = 0;  // -2: not configured yet
  double SpecificImpulse = 0;
  double ThrustDeviation = 0;  // % drawn for the current Monte Carlo run
  double NozzleExitArea = 0;   // mm^2
  double Remanence = 0;        // %
  double TotalImpulse = 0;
  double IgnitionTime = 0;
  std::string ThrustFileName;
  std::array<double, kThrustSamples> Thrust{};  // sample i at i*TimeStep after ignition
  bool operator==(const TMotorRec&) const = default;
};

struct TStageRec {
  double RocketDiameter = 0;  // mm
  double StageWeight = 0;
  int32_t DragType = 0;  // 0 Standard, 1 Constant, 2 File
  double LowSpeedCd = 0;
  double CdDeviation = 0;  // % drawn for the current Monte Carlo run
  double SeparationTime = 0;
  std::string DragFileName;
  std::array<double, kCdSamples> CdTable{};
  std::array<double, kCdSamples> BaseCdTable{};
  bool operator==(const TStageRec&) const = default;
};

struct TParaRec {
  double ParachuteArea = 0;
  double ParachuteCd = 0;
  double DragAreaDeviation = 0;  // % drawn for the current Monte Carlo run
  double ReleaseTime = 0;
  bool ReleaseFails = false;
  bool DiscardPrevious = false;
  bool operator==(const TParaRec&) const = default;
};

// Event kinds of TFlightEvent::EventKind.
enum : int32_t {
  kEventInitial = -1,
  kEventNone = 0,
  kEventStop = 1,
  kEventParachute = 2,
  kEventStage = 3,
  kEventMotor = 4,
};

struct TFlightEvent {
  int32_t EventNumber = 0;  // own position; entry 0 holds the last index in use
  int32_t EventKind = 0;
  int32_t EventIndex = 0;
  double EventTime = 0;
  bool operator==(const TFlightEvent&) const = default;
};

// The name a flight event kind is shown with ("Initial settings", "Stop", ...).
const char* EventKindName(int32_t kind);
