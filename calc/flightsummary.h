#pragma once
// The flight summary: a fixed-pitch text of what was flown and what happened.
// The engine clears it and appends to it; the main window shows, copies,
// prints and saves these lines. A blank line is a line holding one blank.
// SummaryLines are written here at the engine's call (calc/calcengine) and
// set again by the main window's pane (after a run, and a Monte Carlo
// series' lines); the main window, the Monte Carlo windows and orvane-run
// read them.
#include <string>
#include <vector>

namespace Globals {

inline std::vector<std::string> SummaryLines;
// The file WriteSummaryFile writes; the main window sets it after asking.
inline std::string SummaryFileName;

// Clears the summary and writes the header: project, initial settings, every
// stage, motor and parachute, and the column head of the trajectory data.
// Leaves CurrentStage, CurrentMotor and CurrentParachute on the last record
// of each list.
void WriteSummaryHeader();
// name (17 characters), then time, altitude, velocity and acceleration.
void AddEventLine(const std::string& name, double time, double altitude, double velocity,
                  double acceleration);
// text, then the distance in metres and the bearing in degrees.
void AddPositionLine(const std::string& text, double distance, double bearing);
// Writes every line, each followed by CR LF, to SummaryFileName (replacing it).
void WriteSummaryFile();

}  // namespace Globals
