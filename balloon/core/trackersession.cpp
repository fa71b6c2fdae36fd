// The tracker window's commands on the grid, the stopwatch and the enabling.
#include "balloon/core/trackersession.h"

#include "balloon/core/balloonsettings.h"
#include "balloon/core/observationfile.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windsource.h"

namespace orvane {

namespace {
const std::string kNoItem;

std::vector<std::string> azimuthItems() { return {kAzimuthDegrees, kAzimuthTS}; }
std::vector<std::string> elevationItems() { return {kElevationDegrees, kSpeedMetres, kSpeedKnots}; }
}  // namespace

const std::string& UnitGroup::selectedText() const {
  return selected >= 0 && selected < static_cast<int>(items.size()) ? items[static_cast<size_t>(selected)]
                                                                    : kNoItem;
}

TrackerSession::TrackerSession(MonotonicClock clock) : stopwatch(std::move(clock)) {
  tracker.grid.setHeaders({"Time", "Azimuth", "Elevation"});
  azimuthUnits.items = azimuthItems();
  elevationUnits.items = elevationItems();
  syncUnitTexts();
}

void TrackerSession::syncUnitTexts() {
  tracker.AzimuthUnit = azimuthUnits.selectedText();
  tracker.ElevationUnit = elevationUnits.selectedText();
}

void TrackerSession::fillUnits(int azimuth, int elevation) {
  azimuthUnits.items = azimuthItems();
  elevationUnits.items = elevationItems();
  azimuthUnits.selected = azimuth;
  elevationUnits.selected = elevation;
  syncUnitTexts();
}

void TrackerSession::HideUnitGroups() {
  for (UnitGroup* g : {&azimuthUnits, &elevationUnits}) g->visible = g->enabled = false;
}

void TrackerSession::SelectAzimuthUnit(int index) {
  azimuthUnits.selected = index;
  syncUnitTexts();
}

void TrackerSession::SelectElevationUnit(int index) {
  elevationUnits.selected = index;
  syncUnitTexts();
}

void TrackerSession::FormShow(int col, int row) {
  azimuthUnits.selected = elevationUnits.selected = 1;
  syncUnitTexts();
  tracker.grid = TrackerGrid(3, 16);
  tracker.grid.setHeaders({"Time", "Azimuth", "Elevation"});
  stopwatch.reset();
  StopwatchRow = 2;
  enabled = TrackerEnabling{};
  Globals::BalloonMaxDiameter = -1;
  Globals::WindProfile.TopAltitude = -1;
  EditCol = col;
  EditRow = row;
  EditBuffer.clear();
}

void TrackerSession::FormActivate(int col, int row) {
  if (Globals::BalloonMaxDiameter > 0) enabled.LoadWindprofile = enabled.Acquire = true;
  EditCol = col;
  EditRow = row;
  EditBuffer.clear();
}

void TrackerSession::BalloonSettings() {
  for (UnitGroup* g : {&azimuthUnits, &elevationUnits}) {
    g->visible = false;
    g->enabled = true;
  }
  enabled.Grid = true;
}

void TrackerSession::AcquireObservations() {
  fillUnits(1, 1);
  for (UnitGroup* g : {&azimuthUnits, &elevationUnits}) g->visible = g->enabled = true;
  tracker.AcquireObservations();
  // A stopwatch row carried over from an earlier acquisition may lie past
  // the fresh 16 rows; its ticks must land inside the grid.
  tracker.grid.ensureRow(StopwatchRow);
  enabled.Calculate = enabled.WindprofileMenu = true;
  enabled.Erase = enabled.Stopwatch = enabled.Freeze = enabled.SaveObservations = true;
  enabled.LoadWindprofile = false;
  // The grid shows observations now, which are no wind profile.
  enabled.SaveWindprofile = false;
}

void TrackerSession::writeStopwatchTime() {
  tracker.grid.ensureRow(StopwatchRow);
  tracker.grid.setCell(0, StopwatchRow, formatFixed(stopwatch.shownTime(), 5, 1));
}

void TrackerSession::StopButClick() {
  if (!stopwatch.running()) {
    tracker.grid.setCell(0, 1, formatFixed(0, 5, 1));
    stopwatch.start();
    enabled.Erase = true;
    EditRow = 1;
  } else {
    writeStopwatchTime();  // the time kept is the time shown
    stopwatch.stop();
    enabled.Erase = false;
  }
}

void TrackerSession::haltStopwatch() {
  if (!stopwatch.running()) return;
  stopwatch.stop();
  enabled.Erase = false;
}

void TrackerSession::OnTime() {
  if (stopwatch.running()) writeStopwatchTime();
}

void TrackerSession::Freeze() {
  // The observation keeps the time of this moment, not of the latest tick.
  if (stopwatch.running()) writeStopwatchTime();
  if (StopwatchRow >= tracker.grid.rowCount() - 1) tracker.grid.setRowCount(tracker.grid.rowCount() + 1);
  ++StopwatchRow;
}

bool TrackerSession::KeyPress() {
  if (!stopwatch.running()) return false;
  Freeze();
  return true;
}

bool TrackerSession::editCellInGrid() const {
  return EditCol >= 0 && EditCol < tracker.grid.colCount() && EditRow >= 0 &&
         EditRow < tracker.grid.rowCount();
}

void TrackerSession::GridKeyPress(char ch) {
  const bool accepted = (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == ',';
  if (!accepted) {
    if (ch != '\t' && stopwatch.running()) Freeze();
    return;
  }
  EditBuffer += ch == ',' ? '.' : ch;
  if (EditRow < 1) EditRow = 1;
  if (editCellInGrid()) tracker.grid.setCell(EditCol, EditRow, EditBuffer);
}

void TrackerSession::GridKeyDown(TrackerKey key) {
  EditBuffer.clear();
  const int lastCol = tracker.grid.colCount() - 1;
  const int lastRow = tracker.grid.rowCount() - 1;
  switch (key) {
    case TrackerKey::Tab:
      if (++EditCol > lastCol) {
        EditCol = 0;
        if (++EditRow > lastRow) EditRow = 1;
      }
      break;
    case TrackerKey::ShiftTab:
      if (--EditCol < 0) {
        EditCol = lastCol;
        if (--EditRow < 1) {
          EditRow = lastRow;
          EditCol = lastCol;
        }
      }
      break;
    case TrackerKey::Right:
      if (EditCol < lastCol) ++EditCol;
      break;
    case TrackerKey::Left:
      if (EditCol > 0) --EditCol;
      break;
    case TrackerKey::Up:
      if (EditRow > 1) --EditRow;
      break;
    case TrackerKey::Down:
      ++EditRow;
      if (EditRow >= lastRow) tracker.grid.setRowCount(tracker.grid.rowCount() + 1);
      break;
  }
}

void TrackerSession::GridMouseUp(int col, int row) {
  EditCol = col;
  EditRow = row;
  if (EditRow >= tracker.grid.rowCount() - 1) tracker.grid.setRowCount(tracker.grid.rowCount() + 1);
  EditBuffer.clear();
}

void TrackerSession::EraseMeasurementPoint() {
  // Row count itself is past the last row: nothing to delete there.
  if (EditRow < 1 || EditRow > tracker.grid.rowCount() - 1) return;
  // Only an erased row above the running stopwatch row moves it up: the
  // time runs on in the row that took its place, and its old row is
  // emptied. Erasing it or a row below leaves it where it is, so the next
  // tick cannot overwrite the observation above.
  const bool moveUp = stopwatch.running() && EditRow < StopwatchRow;
  const int old = StopwatchRow;
  if (moveUp) --StopwatchRow;
  tracker.grid.deleteRow(EditRow);
  if (moveUp) tracker.grid.clearCells(tracker.grid.colCount(), old, old);
}

void TrackerSession::SimulateBalloonFlight() {
  CheckBalloonCanFly();  // a refused balloon leaves the window as it was
  haltStopwatch();       // its ticks would overwrite the simulated times
  HideUnitGroups();
  // The simulated observations are degrees: the selected items say so.
  if (!azimuthUnits.selectedText().empty())
    azimuthUnits.items[static_cast<size_t>(azimuthUnits.selected)] = kAzimuthDegrees;
  if (!elevationUnits.selectedText().empty())
    elevationUnits.items[static_cast<size_t>(elevationUnits.selected)] = kElevationDegrees;
  tracker.SimulateBalloonFlight();
  syncUnitTexts();
  enabled.Calculate = enabled.WindprofileMenu = true;
  enabled.Print = enabled.Copy = enabled.CopyMenu = enabled.SaveObservations = true;
  enabled.SaveWindprofile = false;
}

namespace {
// The note of a profile that replaced the flight's (before: its source then).
std::string flightWindNote(const std::string& before) {
  if (!Globals::WindFromFile) return {};
  return "The flight now flies the wind profile " + orvane::WindProfileSource() + " (before: " + before + ")";
}
}  // namespace

void TrackerSession::CalculateWindprofile() {
  haltStopwatch();
  HideUnitGroups();
  const std::string before = orvane::WindProfileSource();
  FlightWindNote.clear();
  tracker.CalculateWindprofile();
  Globals::WindProfileFromTracker = true;
  // The profile now is the flight's: with the wind from a file, a rebuild
  // must take it from the project, not from the settings' file.
  if (Globals::WindFromFile) Globals::WindProfileFileName = "**";
  FlightWindNote = flightWindNote(before);
  enabled.Acquire = true;
  enabled.Print = enabled.Copy = enabled.CopyMenu = enabled.Simulate = true;
  enabled.SaveObservations = enabled.Erase = enabled.Calculate = false;
  enabled.SaveWindprofile = true;
}

void TrackerSession::LoadWindprofile(const std::string& fileName) {
  const std::string before = orvane::WindProfileSource();
  FlightWindNote.clear();
  tracker.LoadWindprofile(fileName);
  haltStopwatch();
  if (Globals::WindFromFile) Globals::WindProfileFileName = fileName;
  FlightWindNote = flightWindNote(before);
  if (Globals::WindProfile.TopAltitude > 0) {
    enabled.Acquire = false;
    enabled.Simulate = true;
  }
  // A profile is no observations.
  enabled.Calculate = enabled.Erase = enabled.SaveObservations = false;
}

void TrackerSession::SaveWindprofile(const std::string& fileName) const { tracker.SaveWindprofile(fileName); }

void TrackerSession::LoadObservations(const std::string& fileName) {
  tracker.LoadObservations(fileName);
  haltStopwatch();
  fillUnits(AzimuthUnitCode(tracker.AzimuthUnit), ElevationUnitCode(tracker.ElevationUnit));
  enabled.Erase = enabled.Calculate = enabled.Copy = enabled.Print = enabled.CopyMenu = true;
  enabled.SaveWindprofile = false;
}

void TrackerSession::AfterLoadObservations() {
  for (UnitGroup* g : {&azimuthUnits, &elevationUnits}) {
    g->visible = true;
    g->enabled = false;
  }
}

void TrackerSession::SaveObservations(const std::string& fileName) const {
  tracker.SaveObservations(fileName);
}

}  // namespace orvane
