// The Balloon Tracker's behaviour without its window: the working states and
// the commands each state offers, the stopwatch on a driven clock, the keys
// and the erasing of measurement points.
#include "balloon/core/trackersession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "balloon/core/observationfile.h"
#include "balloonfixtures.h"
#include "model/errors.h"
#include "model/globals.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using orvane::TrackerEnabling;
using orvane::TrackerKey;
using orvane::TrackerSession;

namespace {

// Ends in a slash, so a test appends the bare file name to it.
const std::string kFixtures = std::string(ORVANE_FIXTURE_DIR) + "/balloon/";

using Flag = bool TrackerEnabling::*;

// State 1 with the named commands on as well, the named ones off.
TrackerEnabling shownWith(std::initializer_list<Flag> on, std::initializer_list<Flag> off = {}) {
  // A default TrackerEnabling is state 1 itself, so the expected sets below name just what differs
  // from it.
  TrackerEnabling e;
  for (Flag f : on) e.*f = true;
  // Runs after the loop for on, so a flag named in both lists ends up off.
  for (Flag f : off) e.*f = false;
  return e;
}

// Drives one session on a clock that stands still until a test assigns now. Setting now shows
// nothing by itself: a tick (OnTime) or a command has to follow before a time reaches the grid.
// The session works on the project-wide Globals, so they are cleared both before and after a test,
// or a balloon or wind profile would leak into the next one.
class TrackerSessionTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Comes before FormShow, so that the session is shown with no balloon or profile left from an
    // earlier test.
    Globals::ClearProject();
    s.FormShow(0, 1);
  }
  void TearDown() override { Globals::ClearProject(); }

  // The settings dialog's OK for its default balloon, then the activation.
  void configure() {
    s.BalloonSettings();
    // Stands in for the dialog storing its balloon. It has to lie between the two calls: an
    // activation with nothing stored turns on Grid alone, as the second case of the state table
    // shows.
    balloonfixtures::configure({});
    s.FormActivate(0, 1);
  }
  void acquire() {
    configure();
    s.AcquireObservations();
  }
  // Column first, then row. Row 0 holds the headers, row 1 the start of the stopwatch, and times
  // run on from row 2.
  const std::string& cell(int col, int row) const { return s.grid().cell(col, row); }

  // Declared before s, so it already has its value when the session is constructed with a clock
  // that reads it.
  double now = 0;
  // The clock captures the fixture and not the value, so a later assignment to now is what the
  // session reads next.
  TrackerSession s{[this] { return now; }};
};

// ---------------------------------------------------------------- states 1 to 5

TEST_F(TrackerSessionTest, EveryWorkingStateOffersItsCommands) {
  using E = TrackerEnabling;
  const std::string wpr = kFixtures + "SMALL.WPR", obs = kFixtures + "SMALL.OBS";
  const TrackerEnabling configured = shownWith({&E::Grid, &E::Acquire, &E::LoadWindprofile});
  const TrackerEnabling acquiring = shownWith({&E::Grid, &E::Acquire, &E::Calculate, &E::WindprofileMenu,
                                               &E::Erase, &E::Stopwatch, &E::Freeze, &E::SaveObservations});
  const TrackerEnabling profileLoaded = shownWith({&E::Grid, &E::Simulate, &E::LoadWindprofile});
  const TrackerEnabling simulated =
      shownWith({&E::Grid, &E::Simulate, &E::LoadWindprofile, &E::Calculate, &E::WindprofileMenu, &E::Print,
                 &E::Copy, &E::CopyMenu, &E::SaveObservations});
  const TrackerEnabling calculated =
      shownWith({&E::Grid, &E::Simulate, &E::LoadWindprofile, &E::WindprofileMenu, &E::Print, &E::Copy,
                 &E::CopyMenu, &E::Acquire, &E::SaveWindprofile});
  const TrackerEnabling observationsLoaded =
      shownWith({&E::Erase, &E::Calculate, &E::Copy, &E::Print, &E::CopyMenu});
  // The number that opens a name is the working state reached. The steps get the fixture as an
  // argument and run on a freshly shown session; expected is the whole set of flags, so a command
  // left on by mistake fails as well as one missing.
  struct Case {
    const char* name;
    std::function<void(TrackerSessionTest&)> steps;
    TrackerEnabling expected;
  } cases[] = {
      {"1 shown", [](TrackerSessionTest&) {}, TrackerEnabling{}},
      {"1 settings opened, nothing stored",
       [](TrackerSessionTest& t) {
         t.s.BalloonSettings();
         t.s.FormActivate(0, 1);
       },
       shownWith({&E::Grid})},
      {"2 configured", [](TrackerSessionTest& t) { t.configure(); }, configured},
      {"3 acquiring", [](TrackerSessionTest& t) { t.acquire(); }, acquiring},
      {"3 stopwatch stopped again",
       [](TrackerSessionTest& t) {
         // A start and a stop leave the commands of the acquiring state less Erase.
         t.acquire();
         t.s.StopButClick();
         t.s.StopButClick();
       },
       shownWith({&E::Grid, &E::Acquire, &E::Calculate, &E::WindprofileMenu, &E::Stopwatch, &E::Freeze,
                  &E::SaveObservations})},
      {"4 observations loaded", [&](TrackerSessionTest& t) { t.s.LoadObservations(obs); },
       observationsLoaded},
      {"2 observations loaded, then activated",
       [&](TrackerSessionTest& t) {
         t.s.LoadObservations(obs);
         // The activation adds Acquire and LoadWindprofile to what the loaded file offers. Grid
         // stays off, because BalloonSettings was not called on this path.
         t.s.FormActivate(0, 1);
       },
       shownWith(
           {&E::Erase, &E::Calculate, &E::Copy, &E::Print, &E::CopyMenu, &E::Acquire, &E::LoadWindprofile})},
      {"5 profile loaded",
       [&](TrackerSessionTest& t) {
         // Loading a profile takes Acquire away from the configured state and offers Simulate in
         // its place; Acquire comes back with the calculation further down.
         t.configure();
         t.s.LoadWindprofile(wpr);
       },
       profileLoaded},
      {"4 simulated",
       [&](TrackerSessionTest& t) {
         t.configure();
         t.s.LoadWindprofile(wpr);
         t.s.SimulateBalloonFlight();
       },
       simulated},
      {"5 calculated",
       [&](TrackerSessionTest& t) {
         t.configure();
         t.s.LoadWindprofile(wpr);
         t.s.SimulateBalloonFlight();
         t.s.CalculateWindprofile();
       },
       calculated},
      // A profile after acquiring (Load Windprofile is back on after an
      // activation) offers nothing that works on observations.
      {"5 profile loaded while acquiring",
       [&](TrackerSessionTest& t) {
         t.acquire();
         t.s.FormActivate(0, 1);
         t.s.LoadWindprofile(wpr);
       },
       shownWith(
           {&E::Grid, &E::Simulate, &E::LoadWindprofile, &E::WindprofileMenu, &E::Stopwatch, &E::Freeze})},
      // Save Windprofile is off whenever the grid shows observations.
      {"3 acquiring after a calculation",
       [&](TrackerSessionTest& t) {
         // A command changes the flags it finds and does not start from state 1. Here Simulate,
         // Print, Copy and CopyMenu stay on from the calculation, LoadWindprofile and
         // SaveWindprofile go off, and Calculate, Erase, Stopwatch, Freeze and SaveObservations
         // come on.
         t.configure();
         t.s.LoadWindprofile(wpr);
         t.s.SimulateBalloonFlight();
         t.s.CalculateWindprofile();
         t.s.AcquireObservations();
       },
       shownWith({&E::Grid, &E::Simulate, &E::WindprofileMenu, &E::Print, &E::Copy, &E::CopyMenu, &E::Acquire,
                  &E::Calculate, &E::Erase, &E::Stopwatch, &E::Freeze, &E::SaveObservations})},
      {"4 simulated after a calculation",
       [&](TrackerSessionTest& t) {
         t.configure();
         t.s.LoadWindprofile(wpr);
         t.s.SimulateBalloonFlight();
         t.s.CalculateWindprofile();
         // Differs from a first simulation by Acquire, which the calculation turned on and a
         // second simulation leaves alone.
         t.s.SimulateBalloonFlight();
       },
       shownWith({&E::Grid, &E::Simulate, &E::LoadWindprofile, &E::WindprofileMenu, &E::Print, &E::Copy,
                  &E::CopyMenu, &E::Acquire, &E::Calculate, &E::SaveObservations})},
      {"4 observations loaded after a calculation",
       [&](TrackerSessionTest& t) {
         t.configure();
         t.s.LoadWindprofile(wpr);
         t.s.SimulateBalloonFlight();
         t.s.CalculateWindprofile();
         // Loaded observations bring Calculate and Erase but not SaveObservations, which simulated
         // and acquired ones do bring.
         t.s.LoadObservations(obs);
       },
       shownWith({&E::Grid, &E::Simulate, &E::LoadWindprofile, &E::WindprofileMenu, &E::Print, &E::Copy,
                  &E::CopyMenu, &E::Acquire, &E::Calculate, &E::Erase})},
      {"1 shown again",
       [&](TrackerSessionTest& t) {
         // Showing the window drops the whole set, even with the stopwatch running.
         t.acquire();
         t.s.StopButClick();
         t.s.FormShow(0, 1);
       },
       TrackerEnabling{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::ClearProject();
    // A new session and not just another FormShow, so that no grid, stopwatch or flag of the case
    // before can help this one to pass.
    s = TrackerSession([this] { return now; });
    s.FormShow(0, 1);
    c.steps(*this);
    EXPECT_EQ(s.enabled, c.expected);
    // The menu has no flag of its own here: it is on when at least one of three commands is. In
    // state 2 that is Acquire, in state 4 after a load it is Erase alone.
    EXPECT_EQ(s.enabled.ObservationsMenu(), c.expected.Simulate || c.expected.Acquire || c.expected.Erase);
  }
}

TEST_F(TrackerSessionTest, ShowingForgetsTheBalloonAndTheTopAltitudeButKeepsThePoints) {
  // Two points, so WindProfileLast, the index of the last one, is 1. The top altitude of 3500
  // gives the reset to -1 something to erase.
  orvane::CommitWindProfile({"project", 3500, {{0, 2.5, 200}, {25, 4.93, 201.9}}});
  acquire();
  s.StopButClick();
  now = 7;
  // Moves the stopwatch to row 3 and leaves a time in row 2, so the empty grid and the return to
  // row 2 below are real changes.
  s.Freeze();
  s.FormShow(0, 1);
  EXPECT_EQ(Globals::BalloonMaxDiameter, -1);
  EXPECT_EQ(Globals::WindProfile.TopAltitude, -1);
  EXPECT_EQ(Globals::WindProfileLast, 1);
  EXPECT_EQ(Globals::WindProfile.Points[1].Velocity, 4.93);
  EXPECT_EQ(s.grid(), ([] {
              orvane::TrackerGrid g(3, 16);
              g.setHeaders({"Time", "Azimuth", "Elevation"});
              return g;
            })());
  EXPECT_FALSE(s.stopwatch.running());
  // Showing sets the time back to zero, whereas a plain stop keeps it.
  EXPECT_EQ(s.stopwatch.elapsed(), 0);
  EXPECT_EQ(s.StopwatchRow, 2);
  EXPECT_STREQ(s.stopwatchCaption(), orvane::kStartStopwatch);
}

// ---------------------------------------------------------------- stopwatch

TEST_F(TrackerSessionTest, StopwatchShowsTheClocksTimeInWholeHalfSeconds) {
  acquire();
  // Starting at 100 and not at 0 proves that the time shown is counted from the click.
  now = 100;
  s.StopButClick();
  EXPECT_STREQ(s.stopwatchCaption(), orvane::kStopStopwatch);
  // The start writes its zero into row 1; the running time then goes to row 2.
  EXPECT_EQ(cell(0, 1), "  0.0");
  EXPECT_EQ(s.EditRow, 1);
  // Ticks 494 ms apart: counting them as half seconds would run 1.2 % fast.
  for (int i = 1; i <= 122; ++i) {
    now = 100 + i * 0.494;
    s.OnTime();
  }
  // The time is cut down to a half second and not rounded: 122 ticks of 0.494 s make 60.268 s,
  // shown as 60.0. Counting the ticks as half seconds would show 61.0.
  EXPECT_EQ(cell(0, 2), " 60.0");  // 60.268 s
  // Ticks held back by a long command lose nothing.
  now = 100 + 95.3;
  s.OnTime();
  EXPECT_EQ(cell(0, 2), " 95.0");
  now = 100 + 95.6;
  s.OnTime();
  EXPECT_EQ(cell(0, 2), " 95.5");
}

TEST_F(TrackerSessionTest, StopwatchKeepsItsTimeAcrossStopAndStartAndASecondAcquisition) {
  acquire();
  s.StopButClick();
  now = 12.2;
  s.StopButClick();  // stopped: the cell shows the time kept
  EXPECT_EQ(cell(0, 2), " 12.0");
  // The clock runs on to 50 while the stopwatch is stopped; a tick then must leave the cell alone.
  now = 50;
  s.OnTime();
  EXPECT_EQ(cell(0, 2), " 12.0");
  s.Freeze();  // also while stopped
  EXPECT_EQ(s.StopwatchRow, 3);
  s.AcquireObservations();
  s.StopButClick();
  now = 51.4;
  s.OnTime();
  EXPECT_EQ(s.StopwatchRow, 3);
  // The exact 12.2 s were kept, not the 12.0 shown: 12.2 plus the 1.4 s since the restart at 50 is
  // 13.6, cut to 13.5. Going on from 12.0 would give 13.0.
  EXPECT_EQ(cell(0, 3), " 13.5");
  // The second Acquire empties the frozen times but leaves the stopwatch in its row.
  EXPECT_EQ(cell(0, 2), "");
}

TEST_F(TrackerSessionTest, AFreezeKeepsTheTimeOfItsMomentAndGrowsTheGridAtItsEnd) {
  acquire();
  s.StopButClick();
  // Row 2 has not been written yet, so Freeze has to read the clock itself: 4.7 becomes 4.5.
  now = 4.7;  // no tick since the start
  s.Freeze();
  EXPECT_EQ(cell(0, 2), "  4.5");
  EXPECT_EQ(s.StopwatchRow, 3);
  // Twelve more freezes go from row 3 to row 15, the last of the 16 rows, without growing the
  // grid.
  for (int i = 0; i < 12; ++i) s.Freeze();
  EXPECT_EQ(s.StopwatchRow, 15);
  EXPECT_EQ(s.grid().rowCount(), 16);
  s.Freeze();  // from the last row
  EXPECT_EQ(s.StopwatchRow, 16);
  EXPECT_EQ(s.grid().rowCount(), 17);
}

// A second Acquire keeps a stopwatch row that lay past its 16 rows.
TEST_F(TrackerSessionTest, ASecondAcquisitionHoldsTheStopwatchRow) {
  acquire();
  s.StopButClick();
  // 18 freezes from row 2 lead to row 20, which a grid of 16 rows does not have.
  for (int i = 0; i < 18; ++i) s.Freeze();
  EXPECT_EQ(s.StopwatchRow, 20);
  s.AcquireObservations();
  // An ASSERT, because the lines below read and write row 20.
  ASSERT_GT(s.grid().rowCount(), 20);
  now = 30;
  EXPECT_NO_THROW(s.OnTime());
  EXPECT_EQ(cell(0, 20), " 30.0");
}

// Every command that replaces the grid stops the stopwatch first, so no
// tick writes a time into a simulated row or a profile.
TEST_F(TrackerSessionTest, CommandsThatReplaceTheGridStopTheStopwatch) {
  const std::string wpr = kFixtures + "SMALL.WPR", obs = kFixtures + "SMALL.OBS";
  const std::function<void(TrackerSession&)> commands[] = {
      [&](TrackerSession& t) { t.LoadWindprofile(wpr); },
      [&](TrackerSession& t) { t.LoadObservations(obs); },
      [&](TrackerSession& t) { t.SimulateBalloonFlight(); },
      [&](TrackerSession& t) {
        // The tick has already put 60.0 into row 2; with these two cells it becomes a complete
        // observation. Without one the calculation throws a CalcError and the command would never
        // finish.
        t.tracker.grid.setCell(1, 2, "10");
        t.tracker.grid.setCell(2, 2, "3");
        t.CalculateWindprofile();
      },
  };
  int n = 0;
  for (const auto& command : commands) {
    SCOPED_TRACE(n++);
    Globals::ClearProject();
    s = TrackerSession([this] { return now; });
    s.FormShow(0, 1);
    // The round before left the clock at 90; back at 0, the start and the tick at 60 are the same
    // for each command.
    now = 0;
    // The simulation needs a wind to fly through, and ClearProject has just removed the last one.
    orvane::CommitWindProfile({"p", 300, {{0, 3, 270}, {300, 5, 280}}});
    acquire();
    s.StopButClick();
    now = 60;
    s.OnTime();
    command(s);
    EXPECT_FALSE(s.stopwatch.running());
    EXPECT_STREQ(s.stopwatchCaption(), orvane::kStartStopwatch);
    // A copy taken after the command, so what the command itself wrote is not held against the
    // late tick.
    const orvane::TrackerGrid before = s.grid();
    now = 90;
    s.OnTime();
    EXPECT_EQ(s.grid(), before);
  }
}

// ---------------------------------------------------------------- keys

TEST_F(TrackerSessionTest, TypedCharactersGoIntoTheEditCell) {
  acquire();
  s.GridMouseUp(1, 2);
  // A typed comma is stored as a decimal point.
  for (char c : std::string("1,5")) s.GridKeyPress(c);
  EXPECT_EQ(cell(1, 2), "1.5");
  s.GridKeyPress('x');  // stopped: a letter changes nothing
  EXPECT_EQ(cell(1, 2), "1.5");
  EXPECT_EQ(s.StopwatchRow, 2);
  s.GridKeyDown(TrackerKey::Right);  // a new cell starts afresh
  s.GridKeyPress('-');
  s.GridKeyPress('2');
  EXPECT_EQ(cell(2, 2), "-2");
  // Beside the cells nothing changes.
  const orvane::TrackerGrid before = s.grid();
  s.GridMouseUp(-1, -1);
  s.GridKeyPress('7');
  EXPECT_EQ(s.grid(), before);
  // The header row: typing goes to row 1.
  s.GridMouseUp(0, 0);
  s.GridKeyPress('3');
  EXPECT_EQ(cell(0, 1), "3");
  EXPECT_EQ(cell(0, 0), "Time");
}

TEST_F(TrackerSessionTest, WhileTheStopwatchRunsAnyOtherKeyButTabFreezes) {
  acquire();
  s.StopButClick();
  s.GridMouseUp(1, 2);
  s.GridKeyPress('4');
  // Tab and characters that belong to a number leave the row alone while the stopwatch runs.
  s.GridKeyPress('\t');
  EXPECT_EQ(s.StopwatchRow, 2);
  s.GridKeyPress('a');
  EXPECT_EQ(s.StopwatchRow, 3);
  s.GridKeyPress('\r');
  EXPECT_EQ(s.StopwatchRow, 4);
  // Returns whether the key froze a time: true here, false after the stop below.
  EXPECT_TRUE(s.KeyPress());  // on the window or a stopwatch button
  EXPECT_EQ(s.StopwatchRow, 5);
  s.StopButClick();
  EXPECT_FALSE(s.KeyPress());
  EXPECT_EQ(s.StopwatchRow, 5);
}

TEST_F(TrackerSessionTest, KeysChooseTheEditCell) {
  acquire();  // 3 columns, 16 rows
  // Tab and Shift+Tab wrap through the rows and pass over the header: (2,15) goes to (0,1) and
  // (0,1) back to (2,15). The arrows stop at the edges. Moving down onto the last row, from 14 to
  // 15, adds a row and makes 17.
  struct Case {
    int col, row;
    TrackerKey key;
    int wantCol, wantRow, wantRows;
  } cases[] = {
      {0, 1, TrackerKey::Tab, 1, 1, 16},      {2, 3, TrackerKey::Tab, 0, 4, 16},
      {2, 15, TrackerKey::Tab, 0, 1, 16},     {1, 3, TrackerKey::ShiftTab, 0, 3, 16},
      {0, 3, TrackerKey::ShiftTab, 2, 2, 16}, {0, 1, TrackerKey::ShiftTab, 2, 15, 16},
      {2, 4, TrackerKey::Right, 2, 4, 16},    {0, 4, TrackerKey::Left, 0, 4, 16},
      {1, 1, TrackerKey::Up, 1, 1, 16},       {1, 5, TrackerKey::Up, 1, 4, 16},
      {1, 13, TrackerKey::Down, 1, 14, 16},   {1, 14, TrackerKey::Down, 1, 15, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) + " key " + std::to_string(int(c.key)));
    // Takes back the row that a case with Down may have added.
    s.tracker.grid.setRowCount(16);
    // Set directly, because a click on row 15 would itself add a row.
    s.EditCol = c.col;
    s.EditRow = c.row;
    // Fills EditBuffer first, so the check for an empty one also means something where the key
    // leaves the cell in place, as Right does in column 2.
    s.GridKeyPress('9');
    s.GridKeyDown(c.key);
    EXPECT_EQ(s.EditCol, c.wantCol);
    EXPECT_EQ(s.EditRow, c.wantRow);
    EXPECT_EQ(s.grid().rowCount(), c.wantRows);
    EXPECT_EQ(s.EditBuffer, "");
  }
  s.tracker.grid.setRowCount(16);
  s.GridMouseUp(0, 15);  // a click on the last row adds one
  EXPECT_EQ(s.grid().rowCount(), 17);
}

// ---------------------------------------------------------------- erasing

class EraseTest : public TrackerSessionTest {
 protected:
  // Observation row 2 frozen at 5.0 s with its angles, the stopwatch running in row 3.
  void SetUp() override {
    // Needed first: it shows the session that the steps below work on.
    TrackerSessionTest::SetUp();
    acquire();
    s.StopButClick();
    now = 5.2;
    s.Freeze();
    s.GridMouseUp(1, 2);
    s.GridKeyPress('7');
    s.GridKeyDown(TrackerKey::Tab);
    s.GridKeyPress('8');
    // Row 3 gets 8.0 from this tick, so the erasing tests have a running time to follow.
    now = 8.1;
    s.OnTime();
  }
};

TEST_F(EraseTest, ErasingTheFrozenObservationMovesTheRunningTimeUp) {
  s.GridMouseUp(0, 2);
  s.EraseMeasurementPoint();
  EXPECT_EQ(s.StopwatchRow, 2);
  EXPECT_EQ(cell(0, 2), "  8.0");
  EXPECT_EQ(cell(1, 2), "");
  EXPECT_EQ(cell(0, 3), "");
  now = 9;
  s.OnTime();
  EXPECT_EQ(cell(0, 2), "  9.0");
  EXPECT_EQ(cell(0, 1), "  0.0");
}

// Erasing the running row, or one below, leaves the stopwatch where it was:
// the next tick must not overwrite the observation above.
TEST_F(EraseTest, ErasingTheRunningRowOrBelowKeepsTheObservationAbove) {
  // The second round goes on with the grid of the first, not with a fresh one.
  for (int row : {3, 4}) {
    SCOPED_TRACE(row);
    s.GridMouseUp(0, row);
    s.EraseMeasurementPoint();
    EXPECT_EQ(s.StopwatchRow, 3);
    now += 1;
    s.OnTime();
    EXPECT_EQ(cell(0, 2), "  5.0");
    EXPECT_EQ(cell(1, 2), "7");
    EXPECT_EQ(cell(2, 2), "8");
    EXPECT_NE(cell(0, 3), "");
  }
}

TEST_F(EraseTest, AnEditRowOutsideTheRowsErasesNothing) {
  // Marks the last row, so that a shift of the rows caused by an index outside them would show.
  s.tracker.grid.setCell(0, 15, "99");
  const orvane::TrackerGrid before = s.grid();
  // The grid has rows 0 to 15: 0 is the header, 16 the first row past the end and 17 one further.
  // They are set directly, since a click on the header would be moved to row 1.
  for (int row : {0, 16, 17}) {
    s.EditRow = row;
    s.EraseMeasurementPoint();
    EXPECT_EQ(s.grid(), before) << row;
    EXPECT_EQ(s.StopwatchRow, 3);
  }
}

// ---------------------------------------------------------------- files and the flight

TEST_F(TrackerSessionTest, ADamagedObservationFileChangesNothing) {
  const fs::path dir = testfiles::freshDir();
  std::string text = testfiles::readFile(kFixtures + "SMALL.OBS");
  // Puts the letter O in place of the last zero of a number. Both strings have 23 characters, so
  // the rest of the file keeps its place. If the fixture lacks this number, find returns npos and
  // replace throws.
  text.replace(text.find(" 6.00000000000000E+0001"), 23, " 6.0000000000000OE+0001");
  testfiles::writeFile(dir / "BAD.OBS", text);
  acquire();
  s.GridMouseUp(1, 2);
  // A typed value that a load clearing the grid too early would lose.
  s.GridKeyPress('5');
  const orvane::TrackerGrid grid = s.grid();
  const TrackerEnabling enabled = s.enabled;
  const orvane::BalloonSettings settings = orvane::CurrentBalloonSettings();
  EXPECT_THROW(s.LoadObservations((dir / "BAD.OBS").string()), orvane::FormatError);
  EXPECT_EQ(s.grid(), grid);
  EXPECT_EQ(s.enabled, enabled);
  EXPECT_EQ(orvane::CurrentBalloonSettings().Comment, settings.Comment);
  EXPECT_EQ(Globals::BalloonMaxDiameter, settings.MaxDiameter);
  EXPECT_EQ(s.tracker.AzimuthUnit, orvane::kAzimuthTS);
  fs::remove_all(dir);
}

TEST_F(TrackerSessionTest, LoadedObservationsSelectTheirUnits) {
  s.LoadObservations(kFixtures + "SMALL.OBS");
  // The load sets the tracker's units; this separate step brings the two lists into line with
  // them.
  s.AfterLoadObservations();
  EXPECT_EQ(s.azimuthUnits.selected, 1);
  EXPECT_EQ(s.elevationUnits.selected, 2);
  EXPECT_EQ(s.tracker.ElevationUnit, orvane::kSpeedKnots);
  EXPECT_TRUE(s.azimuthUnits.visible);
  // The lists show the units of the file but do not let them be changed.
  EXPECT_FALSE(s.azimuthUnits.enabled);
}

// With the wind from a file, the profile the tracker made is the flight's:
// the rebuild must not read the settings' file over it.
TEST_F(TrackerSessionTest, TheTrackersProfileBecomesTheFlightsWindWithTheWindFromAFile) {
  const std::string wpr = kFixtures + "SMALL.WPR";
  for (bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile);
    Globals::WindFromFile = fromFile;
    // Another name than the one loaded, so the check below proves that the load replaced it. With
    // WindFromFile off the name has to stay empty throughout.
    Globals::WindProfileFileName = fromFile ? "OTHER.WPR" : "";
    configure();
    s.LoadWindprofile(wpr);
    EXPECT_EQ(Globals::WindProfileFileName, fromFile ? wpr : "");
    s.SimulateBalloonFlight();
    s.CalculateWindprofile();
    EXPECT_EQ(Globals::WindProfileFileName, fromFile ? "**" : "");
    // More than two points have to survive the rebuild.
    EXPECT_GT(Globals::WindProfileLast, 1);
  }
}

TEST_F(TrackerSessionTest, SimulatedObservationsAreDegrees) {
  configure();
  s.LoadWindprofile(kFixtures + "SMALL.WPR");
  s.SimulateBalloonFlight();
  EXPECT_EQ(s.azimuthUnits.items[1], orvane::kAzimuthDegrees);
  EXPECT_EQ(s.elevationUnits.items[1], orvane::kElevationDegrees);
  EXPECT_EQ(s.tracker.AzimuthUnit, orvane::kAzimuthDegrees);
  EXPECT_EQ(s.tracker.ElevationUnit, orvane::kElevationDegrees);
  EXPECT_FALSE(s.azimuthUnits.visible);
  EXPECT_EQ(s.grid().colCount(), 4);
}

}  // namespace
