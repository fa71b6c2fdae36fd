#pragma once
// The project file (.OVD): one whole flight configuration with the drag,
// thrust and wind tables it needs, so a project opens without the data files
// it was built from. Version "03A" is written; "01A", "02A" and "03A" are read.
//
// Reading is all-or-nothing: the file is read into a separate configuration,
// checked, and only then put in place of the configuration in memory. Saving
// goes through a temporary file and a rename, so the old file survives a
// failed save.
//
// Globals::ProjectFileName is written by the main window's Open and Save and
// by orvane-run (tools/), read by the read and write here and by OpenProject
// (model/tablerebuild).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/textreader.h"
#include "model/windprofile.h"

namespace Globals {
// The project file last chosen for Open, Save or on the command line.
inline std::string ProjectFileName;
}  // namespace Globals

// The warning the caller shows when LoadProject returns -1.
inline constexpr const char* kInvalidProjectFormat = "Error: Invalid File Format";

// Everything a project file describes, plus the parts of the shared state a
// reader leaves alone (flight events above EventCount, wind profile points
// above the embedded ones), so that it can stand in for the configuration in
// memory.
struct ProjectConfig {
  std::string ProjectName;
  double TowerLength = 0;
  double TowerElevation = 0;
  double FlightHeading = 0;
  double TowerAltitude = 0;
  double Latitude = 0;
  double TimeStep = 0;
  bool WindFromFile = false;
  double WindSpeed = 0;
  double WindDirection = 0;
  double WindReserve = 0;
  std::string WindProfileFileName;
  std::string WindProfileComment;
  double InitialAltitude = 0;
  double InitialVelocity = 0;
  double InitialElevation = 0;
  int StopMode = -1;
  double StopTime = 60;
  std::array<TFlightEvent, kMaxEvents + 1> FlightEvents{};
  int EventCount = 0;
  std::vector<TStageRec> Stages;  // Stages[0] is stage 1
  std::vector<TMotorRec> Motors;
  std::vector<TParaRec> Parachutes;
  // The shared profile as it stands (the writer embeds it) and a profile to
  // put in its place (from the file, or read again by the table rebuild).
  Tprofile WindProfile{};
  int WindProfileLast = 0;
  std::optional<orvane::WindProfileData> NewWindProfile;
  // The current records by slot (0: none). After a read, the stage and the
  // motor whose embedded table was read last.
  int CurrentStageIndex = 0;
  int CurrentMotorIndex = 0;
  int CurrentParachuteIndex = 0;
  bool operator==(const ProjectConfig&) const = default;
};

// A deep copy of the configuration in memory.
ProjectConfig CaptureProject();
// Puts cfg in place of the configuration in memory: the old records are freed
// and cfg's records take their slots.
void CommitProject(ProjectConfig&& cfg);

// The "03A" text of a configuration, byte for byte as SaveProject writes it.
std::string ProjectText(const ProjectConfig& cfg);

// Reads the project file at path over cfg (which should hold the
// configuration in memory). Returns false, with cfg unchanged, when the
// version tag is none of "01A", "02A", "03A". Throws FileError or FormatError
// (naming the line) for any other damage.
bool ReadProjectFile(const std::string& path, ProjectConfig& cfg);
// The same on a project file's text; messages name in.fileName().
bool ReadProjectText(orvane::TextReader& in, ProjectConfig& cfg);

// Writes the configuration in memory to ProjectFileName, version "03A".
// Afterwards CurrentStage, CurrentMotor and CurrentParachute designate the
// last record of each list.
void SaveProject();

// Reads ProjectFileName. Returns 0 when it was read and is now the
// configuration in memory, -1 when its version tag is unknown (the caller
// shows kInvalidProjectFormat as a warning). Damage throws; in both failure
// cases the configuration in memory is left exactly as it was.
int LoadProject();

// Parts of the reader: 101 lines of (drag coefficient, base drag coefficient)
// into the stage's tables; a line holding N, then N + 1 thrust lines into
// Thrust[0..N] (the rest of the table is set to 0).
void ReadProjectDragTable(orvane::TextReader& in, TStageRec& stage);
void ReadProjectThrustTable(orvane::TextReader& in, TMotorRec& motor);
