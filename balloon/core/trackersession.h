#pragma once
// The Balloon Tracker window's behaviour without its widgets: the tracker
// with its grid, the stopwatch, the edit cell that typed characters go to,
// the unit groups and which commands are on. Each handler of the window
// calls the method of the same name and then shows the result.
//
// The working states: 1 shown (settings and loading observations only),
// 2 a balloon configured (at the next activation), 3 acquiring, 4
// observations present, 5 a profile shown.
#include <string>
#include <vector>

#include "balloon/core/balloontracker.h"
#include "balloon/core/stopwatch.h"
#include "balloon/core/trackerenabling.h"

namespace orvane {

// The grid's keys that choose the edit cell.
enum class TrackerKey { Tab, ShiftTab, Right, Left, Up, Down };

inline constexpr const char* kStartStopwatch = "Start Stopwatch";
inline constexpr const char* kStopStopwatch = "Stop Stopwatch";

// A unit group: its items and the one selected.
struct UnitGroup {
  std::vector<std::string> items;
  int selected = 1;
  bool visible = false;
  bool enabled = false;
  const std::string& selectedText() const;
};

class TrackerSession {
 public:
  explicit TrackerSession(MonotonicClock clock = SteadyClock());

  BalloonTracker tracker;
  TrackerEnabling enabled;
  Stopwatch stopwatch;
  UnitGroup azimuthUnits, elevationUnits;
  int StopwatchRow = 2;
  int EditCol = 0, EditRow = 1;
  std::string EditBuffer;

  const TrackerGrid& grid() const { return tracker.grid; }
  const char* stopwatchCaption() const { return stopwatch.running() ? kStopStopwatch : kStartStopwatch; }

  // Every showing: back to state 1, the balloon forgotten and the shared
  // profile's top altitude -1 (its points stay). col, row: the grid's cell.
  void FormShow(int col, int row);
  // Every activation: a configured balloon makes loading a profile and
  // acquiring possible.
  void FormActivate(int col, int row);

  void BalloonSettings();  // before the settings dialog is shown
  void AcquireObservations();
  void StopButClick();
  void Freeze();
  // The timer: refreshes the stopwatch row's time cell.
  void OnTime();
  // A character key on the window or a stopwatch button; true when it froze.
  bool KeyPress();
  void GridKeyPress(char ch);
  void GridKeyDown(TrackerKey key);
  void GridMouseUp(int col, int row);  // row -1: beside the cells
  void EraseMeasurementPoint();
  void SimulateBalloonFlight();
  void CalculateWindprofile();
  // Set by the two commands that put a profile into the shared one while the
  // flight's wind is "File": the flight now flies that profile, and the user
  // is told so ("" otherwise).
  std::string FlightWindNote;

  // The file commands after their dialogs. A file that cannot be read
  // changes nothing (but the unit groups of "Load Observations", as after a
  // cancelled dialog).
  void LoadWindprofile(const std::string& fileName);
  void SaveWindprofile(const std::string& fileName) const;
  void LoadObservations(const std::string& fileName);
  void AfterLoadObservations();  // in every case, also after a cancel
  void SaveObservations(const std::string& fileName) const;

  // Before the dialog of either wind profile command.
  void HideUnitGroups();

  // The unit group items chosen by the user.
  void SelectAzimuthUnit(int index);
  void SelectElevationUnit(int index);

 private:
  void haltStopwatch();
  void fillUnits(int azimuth, int elevation);
  void syncUnitTexts();
  void writeStopwatchTime();
  bool editCellInGrid() const;
};

}  // namespace orvane
