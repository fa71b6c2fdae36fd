#pragma once
// Which of the Balloon Tracker's commands are on. A button and its menu
// command are always switched together, so each pair is one flag; the
// "&Copy" and "Windprofile" menus are switched on their own. The tracker
// session sets these; the window only shows them.
namespace orvane {

struct TrackerEnabling {
  bool Settings = true;           // "Balloon Settings"
  bool Acquire = false;           // "Acquire Observations", "&Track Balloon"
  bool Simulate = false;          // "Simulate Balloon Flight", "&Simulate"
  bool Erase = false;             // "Erase Measurement Point", "&Delete This Row"
  bool Calculate = false;         // "Calculate Windprofile", "&Get Windprofile"
  bool LoadWindprofile = false;   // "Load Windprofile", "&Load Windprofile"
  bool SaveWindprofile = false;   // "Save Windprofile", "&Save Windprofile"
  bool LoadObservations = true;   // "Load &Observations"
  bool SaveObservations = false;  // "S&ave Observations"
  bool Print = false;             // "Print", "&Print"
  bool Copy = false;              // "Copy to Clipboard", "Copy to Clip&Board"
  bool Exit = true;               // "Exit", "&Close"
  bool Stopwatch = false;         // the stopwatch button
  bool Freeze = false;
  bool CopyMenu = false;         // "&Copy"
  bool WindprofileMenu = false;  // "Windprofile"
  bool Grid = false;

  // The "&Observations" menu follows its three commands.
  bool ObservationsMenu() const { return Simulate || Acquire || Erase; }

  bool operator==(const TrackerEnabling&) const = default;
};

}  // namespace orvane
