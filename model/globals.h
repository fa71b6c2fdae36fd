#pragma once
// The shared state of one flight configuration: the three record lists, the
// current-record references, the flight event list and the flight settings.
// Every window and routine reaches it here.
//
// Who writes and who reads each group:
// - Records, counts, current references: the record dialogs (dialogs/motordlg,
//   stagedlg, parachutedlg), the configuration sequence (model/configsequence),
//   New (app/mainwindow) and Open (model/projectfile, tablerebuild) write them;
//   a Monte Carlo series varies the drawn fields per run and puts them back
//   (calc/montecarlo); the engine and the summary move the current references.
//   Read by the engine (calc/), the summary, the Monte Carlo ranges, Save and
//   app/configfingerprint.
// - Flight events: written by the initial settings dialog (entry 0), the
//   sequence, New, Open and the Monte Carlo draws (event times); read by the
//   engine (calc/flightevents), the event editor and the Monte Carlo ranges.
// - Flight settings: written by the settings dialogs (dialogs/initdlg,
//   advanceddlg, stopdlg, montecarlodlg), the sequence (stop), New, Open and
//   orvane-run, the wind file name also by the Balloon Tracker; a Monte Carlo
//   draw varies TowerElevation and FlightHeading. Read by the engine, the
//   summary, model/projectbounds, the Balloon Tracker (the wind source), the
//   compass plot (the heading) and Save.
// - Directories: set at start-up by SetProgramDirectory (app/mainwindow,
//   orvane-run); read by the windows' file dialogs, and by the engine and the
//   plot columns for TRAJ.OUT.
// - MonteCarloActive: set and cleared by the series (calc/montecarlo, reset by
//   app/mainwindow); read by the engine, the trajectory log, the compass plot
//   and the Monte Carlo windows. ResultsValid: set by a finished run
//   (calc/calcengine), cleared by app/resultsstate, the sequence and the
//   advanced settings dialog; read through app/resultsstate, by the sequence
//   and by the compass plot.
#include <array>
#include <memory>
#include <string>

#include "model/records.h"

namespace Globals {

// Slots 1..5 own their records; slot 0 is unused. Slots above the count hold none.
inline std::array<std::unique_ptr<TMotorRec>, kMaxRecords + 1> Motors;
inline std::array<std::unique_ptr<TStageRec>, kMaxRecords + 1> Stages;
inline std::array<std::unique_ptr<TParaRec>, kMaxRecords + 1> Parachutes;
inline int MotorCount = 0;
inline int StageCount = 0;
inline int ParachuteCount = 0;

// Designate a record, never own it. Set with the select operations (or to a
// slot directly) before calling a routine that works on "the current" record.
inline TMotorRec* CurrentMotor = nullptr;
inline TStageRec* CurrentStage = nullptr;
inline TParaRec* CurrentParachute = nullptr;

// Entries 0..50; entry 0 stands for the initial settings and its EventNumber
// holds the index of the last event in use.
inline std::array<TFlightEvent, kMaxEvents + 1> FlightEvents{};
inline int EventCount = 0;

// Flight settings.
inline std::string ProjectName;
inline double TowerLength = 0;
inline double TowerElevation = 0;
inline double FlightHeading = 0;
inline double TowerAltitude = 0;
inline double Latitude = 0;
inline double TimeStep = 0;
inline bool WindFromFile = false;
inline double WindSpeed = 0;
inline double WindDirection = 0;
inline double WindReserve = 0;
inline std::string WindProfileFileName;
inline std::string WindProfileComment;
inline double InitialAltitude = 0;
inline double InitialVelocity = 0;
inline double InitialElevation = 0;
inline int StopMode = -1;  // -1 to touchdown, 0 at StopTime, 1 at apogee
inline double StopTime = 60;
inline int MonteCarloRuns = 10;

// The program directory (working directory at start-up, with a trailing "/")
// and its sub-directories, the start folders of the file dialogs.
inline std::string ProgramDirectory;
inline std::string MotorDirectory;
inline std::string AerodynDirectory;
inline std::string WindDirectory;
inline std::string ProjectDirectory;
inline std::string MapDirectory;

// Sets ProgramDirectory from dir (a trailing "/" is added) and derives the
// sub-directories from it.
void SetProgramDirectory(const std::string& dir);

inline int LastEventIndex() { return FlightEvents[0].EventNumber; }

// Create a record with every field zero in the next free slot (a motor with
// PropellantWeight -2). A sixth record is refused: the list stays unchanged
// and false is returned.
bool NewMotor();
bool NewStage();
bool NewParachute();

// Designate the last record of a list; with an empty list nothing changes.
void SelectCurrentMotor();
void SelectCurrentStage();
void SelectCurrentParachute();

// Frees every record (motors, then parachutes, then stages, each from the
// highest slot down) and sets the counts to 0. The current references are
// cleared too, so none can reach a freed record.
void ClearProject();

// Frees the last record of a list and lowers its count (Cancel of a new
// record, "Remove Last FlightEvent"). With an empty list nothing happens.
void FreeLastMotor();
void FreeLastStage();
void FreeLastParachute();

}  // namespace Globals

namespace Globals {
// Set while a Monte Carlo series runs; the engine then draws on the plots
// instead of writing the log and the summary.
inline bool MonteCarloActive = false;
// Set by a finished calculation: the log and the summary hold a flight.
inline bool ResultsValid = false;
}  // namespace Globals
