// The Monte Carlo series: its draws, the event time check, the bounds of the
// ranges, the nominal flight kept whatever way a series ends, and the
// headless series of orvane-run.
#include "calc/montecarlo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "calc/flightsummary.h"
#include "calc/montecarlobounds.h"
#include "calc/montecarlorandom.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "model/textformat.h"
#include "model/validatenumber.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using namespace Globals;
using testfiles::freshDir;
using testfiles::readFile;
using testfiles::runDriver;
using testfiles::splitLines;

namespace {

// These projects are read where they lie in the source tree. Tests that save go through
// savedProject(), which writes into the temporary folder instead.
std::string project(const std::string& name) {
  return (fs::path(ORVANE_SOURCE_DIR) / "data/projects" / name).string();
}

// Impact points, and a hook into each logged step.
struct RecordingView : NullFlightView, MonteCarloView {
  std::vector<std::pair<double, double>> drops;
  // Both hooks may stay empty, and calling an empty std::function throws, hence the tests before
  // the calls. A hook may press the stop button or throw, which is how the tests interrupt a
  // series at a chosen point.
  std::function<void()> onLogLine;
  std::function<void(int)> onRunDone;
  // Two counters, so that a test can tell a series that came to its end from one broken off by an
  // error.
  int failed = 0, ended = 0;
  void serviceOneMessage() override {
    if (onLogLine) onLogLine();
  }
  void drop(double x, double y) override { drops.push_back({x, y}); }
  void runDone(int r) override {
    if (onRunDone) onRunDone(r);
  }
  void seriesEnded() override { ++ended; }
  void seriesFailed() noexcept override { ++failed; }
};

class MonteCarlo : public ::testing::Test {
 protected:
  // The project, the deviations and MonteCarloActive are globals shared by all tests in the
  // process, so they are reset both here and in TearDown.
  void SetUp() override {
    dir_ = freshDir();
    SetProgramDirectory(dir_.string());
    ClearDeviations();
    MonteCarloActive = false;
  }
  void TearDown() override {
    ClearDeviations();
    ClearProject();
    MonteCarloActive = false;
    fs::remove_all(dir_);
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
  // with whatever project is loaded.
  void open(const std::string& name) {
    ProjectFileName = project(name);
    ASSERT_EQ(OpenProject(), 0);
  }
  // A series with numbers from the generator seeded with seed.
  void runSeries(RecordingView& view, int runs, std::uint64_t seed = 1) {
    // The series takes its run count from this global, so it has to be set before MonteCarlo() is
    // called.
    MonteCarloRuns = runs;
    McRandom random(seed);
    TCalcEngine engine(&view);
    TMonteCarloSeries series(engine, view, [&random] { return random.uniform(); });
    series.MonteCarlo();
  }
  // Gives the project's present state as file text, for comparing before and after. It leaves
  // ProjectFileName pointing at the temporary copy, so a test that wants to open the original
  // again must set the name first.
  std::string savedProject() {
    ProjectFileName = (dir_ / "again.OVD").string();
    SaveProject();
    return readFile(ProjectFileName);
  }
  fs::path dir_;
};

// A time is raised to 0.01 s after the event before it and its upper limit lies 0.01 s before the
// next one. For entry 3 that is 1.6 + 0.01 = 1.61 and, with motor 2 igniting at 2.6 s, 2.59; so
// 1.55 becomes 1.61 while 2.0 stays. The last entry has no follower and gets 1e9 as its limit.
TEST_F(MonteCarlo, VerifySeptimeOnTheTwoStageFlight) {
  open("TwoStage.OVD");
  struct Case {
    int k;
    double time, expectTime, expectUpper;
  };
  // Entry 3 is the second stage after motor 1's burnout at 1.6 s, entry 4
  // motor 2 before the parachute at 23 s, entry 5 that parachute, the last.
  for (const Case& c : {Case{3, 1.55, 1.61, 2.59}, Case{3, 2.0, 2.0, 2.59}, Case{4, 3.0, 3.0, 22.99},
                        Case{4, 21.0, 21.0, 22.99}, Case{5, 30.0, 30.0, 1e9}}) {
    // Both t and upper are changed by the call, so t must be a copy of the case's time.
    double t = c.time, upper = 0;
    TMonteCarloSeries::verify_septime(c.k, t, upper);
    EXPECT_DOUBLE_EQ(t, c.expectTime) << "entry " << c.k << " at " << c.time;
    EXPECT_DOUBLE_EQ(upper, c.expectUpper) << "entry " << c.k;
  }
}

TEST_F(MonteCarlo, AnIgnitionTheRecordRefusesLeavesTheEventAtTheRecordsTime) {
  open("TwoStage.OVD");
  // Motor 2 at 3 s fits before the parachute; at 21 s its 2.4 s burn would not.
  for (double drawn : {0.4, 18.4}) {
    // Min and Max are equal, so the deviation is the same whatever number the generator gives; the
    // constant 0.0 below is enough.
    MotorDeviations[2].IgnitionTime = {drawn, drawn, true};
    TMonteCarloSeries::Nominal nominal;
    nominal.save();
    TCalcEngine engine;
    RecordingView view;
    TMonteCarloSeries series(engine, view, [] { return 0.0; });
    series.drawRun(nominal);
    // Motor 2 nominally ignites at 2.6 s. 0.4 moves it to 3.0 s; 18.4 would move it to 21.0 s with
    // burnout at 23.4 s, after the parachute at 23 s, so the record and its event both stay at 2.6
    // s.
    const double expected = drawn < 1 ? 3.0 : 2.6;
    EXPECT_DOUBLE_EQ(Motors[2]->IgnitionTime, expected) << drawn;
    EXPECT_DOUBLE_EQ(FlightEvents[4].EventTime, expected) << drawn;
    // Without both restores the second pass would start from 3.0 s instead of 2.6 s.
    nominal.restoreValues();
    nominal.restoreEventTimes();
  }
  // The run itself: the motor ignites and burns out again.
  MotorDeviations[2].IgnitionTime = {18.4, 18.4, true};
  RecordingView view;
  runSeries(view, 1);
  // Collects the lines from the nominal touchdown on, which leaves those of the single run.
  // Seventeen characters hold the padded event name, so the counts below match "Ignition" as a
  // whole name and not as the start of a longer one.
  std::vector<std::string> run;
  bool inRun = false;
  int nominalEnds = 0;
  for (const std::string& l : SummaryLines) {
    if (l.rfind("Nominal Touchdown", 0) == 0) ++nominalEnds, inRun = true;
    if (inRun) run.push_back(l.substr(0, 17));
  }
  ASSERT_EQ(nominalEnds, 1);
  // One ignition and one burnout for each of the two motors: refusing the drawn time does not drop
  // motor 2 from the flight.
  EXPECT_EQ(std::count(run.begin(), run.end(), "Ignition         "), 2);
  EXPECT_EQ(std::count(run.begin(), run.end(), "Burnout          "), 2);
}

TEST_F(MonteCarlo, ScriptedNumbersGoWhereTheirRangesSay) {
  open("TwoStage.OVD");
  // A base of 10 with a range from -10 to 40 gives 10 - 10 + u * 50: 0 for u = 0, 25 for 0.5 and
  // 49.5 for 0.99. The parachute fails for a number above 0.5, so 0.5 itself still opens it and
  // 0.51 does not.
  Motors[1]->Remanence = 10;
  Parachutes[1]->DragAreaDeviation = 33;  // an earlier series' draw
  Stages[2]->CdDeviation = 12;
  struct Case {
    std::vector<double> u;
    double remanence;
    bool fails;
    double heading;
  };
  // Order: heading, motor 1's remanence, the parachute's failure number.
  for (const Case& c : {Case{{0.0, 0.0, 0.5}, 0, false, 260}, Case{{0.5, 0.5, 0.51}, 25, true, 270},
                        Case{{0.75, 0.99, 0.9}, 49.5, true, 275}}) {
    ClearDeviations();
    GlobalDeviations.FlightHeading = {-10, 10, true};
    MotorDeviations[1].Remanence = {-10, 40, true};
    ParachuteDeviations[1].ReleaseFailure = true;
    std::deque<double> script(c.u.begin(), c.u.end());
    // The count shows a number too few, the exception below a number too many. Either would shift
    // the later numbers onto the wrong ranges.
    size_t asked = 0;
    TMonteCarloSeries::Nominal nominal;
    nominal.save();
    TCalcEngine engine;
    RecordingView view;
    TMonteCarloSeries series(engine, view, [&] {
      ++asked;
      if (script.empty()) throw std::logic_error("a number too many");
      const double u = script.front();
      script.pop_front();
      return u;
    });
    series.drawRun(nominal);
    EXPECT_EQ(asked, c.u.size());
    EXPECT_NEAR(Motors[1]->Remanence, c.remanence, 1e-9);
    EXPECT_EQ(Parachutes[1]->ReleaseFails, c.fails);
    // The table gives headings as if the nominal one were 270, and subtracting 270 leaves the
    // deviation: 0.75 in -10 to 10 is +5, written as 275.
    EXPECT_NEAR(FlightHeading, nominal.FlightHeading + c.heading - 270, 1e-9);
    // Inactive ranges draw nothing and give 0.
    EXPECT_EQ(Parachutes[1]->DragAreaDeviation, 0);
    EXPECT_EQ(Stages[2]->CdDeviation, 0);
    EXPECT_EQ(engine.McWindSpeedOffset, 0);
    // Puts the remanence back to 10, the base from which the next case is reckoned.
    nominal.restoreValues();
  }
}

TEST_F(MonteCarlo, TheFourGlobalRangesDrawInTheirOrder) {
  // Elevation, heading, wind speed, wind direction: each number lands in its
  // own range, so a series repeats from its seed.
  open("TwoStage.OVD");
  GlobalDeviations.TowerElevation = {-2, 2, true};
  GlobalDeviations.FlightHeading = {-10, 10, true};
  GlobalDeviations.WindSpeed = {-3, 3, true};
  GlobalDeviations.WindDirection = {-20, 20, true};
  // Four different numbers on four different widths, so a swapped order shows: -2 + 0.25 * 4 = -1,
  // -10 + 0.5 * 20 = 0, -3 + 0.75 * 6 = 1.5 and -20 + 0.1 * 40 = -16.
  std::deque<double> script{0.25, 0.5, 0.75, 0.1};
  TMonteCarloSeries::Nominal nominal;
  nominal.save();
  TCalcEngine engine;
  RecordingView view;
  TMonteCarloSeries series(engine, view, [&] {
    if (script.empty()) throw std::logic_error("a number too many");
    const double u = script.front();
    script.pop_front();
    return u;
  });
  series.drawRun(nominal);
  EXPECT_TRUE(script.empty());
  EXPECT_NEAR(TowerElevation, nominal.TowerElevation - 1, 1e-9);
  EXPECT_NEAR(FlightHeading, nominal.FlightHeading, 1e-9);
  // The wind deviations arrive as offsets in the engine, whereas elevation and heading are changed
  // in the project's own globals and need the restore below.
  EXPECT_NEAR(engine.McWindSpeedOffset, 1.5, 1e-9);
  EXPECT_NEAR(engine.McWindDirectionOffset, -16, 1e-9);
  nominal.restoreValues();
}

TEST_F(MonteCarlo, GeneratorNumbersLieInTheHalfOpenInterval) {
  McRandom a(42), b(42), c(43);
  // The extremes start at the opposite ends, so the first number replaces both.
  double lo = 1, hi = 0;
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    const double u = a.uniform();
    // a and b share a seed and must be asked in step, once per pass. c is asked only until its
    // first difference from a.
    EXPECT_EQ(u, b.uniform());
    differs = differs || u != c.uniform();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_TRUE(differs);
  EXPECT_GE(lo, 0.0);
  EXPECT_LT(hi, 1.0);
  // Guards against a generator that keeps to a part of the interval. The seed is fixed, so the
  // outcome is the same in each test run.
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
}

TEST_F(MonteCarlo, BoundsFollowTheNominalFlight) {
  open("TwoStage.OVD");
  EXPECT_EQ(MonteCarloSourceEvents(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(MonteCarloSourceLabel(1), "1: Stage 1");
  EXPECT_EQ(MonteCarloSourceLabel(3), "3: Stage Separation");
  EXPECT_EQ(MonteCarloSourceLabel(4), "4: Motor");
  EXPECT_EQ(MonteCarloSourceLabel(5), "5: Parachute");
  // These are deviations, not times: the limit of 2.59 s less the separation at 1.61 s leaves
  // 0.98, and 22.99 less the ignition at 2.6 s leaves 20.39. For the parachute, 977 and its
  // release at 23 s add up to 1000.
  EXPECT_DOUBLE_EQ(MonteCarloSource(3)->rows[2].upper, 0.98);
  EXPECT_DOUBLE_EQ(MonteCarloSource(4)->rows[3].upper, 20.39);
  EXPECT_DOUBLE_EQ(MonteCarloSource(5)->rows[2].upper, 977);
  EXPECT_FALSE(MonteCarloSource(1)->rows[2].shown);  // no separation time for the first stage
  EXPECT_FALSE(MonteCarloSource(2)->rows[3].shown);  // nor an ignition time for the first motor
  // A row without a Min and Max pair has a null range, so code that walks the rows has to test the
  // pointer before using it.
  EXPECT_EQ(MonteCarloSource(5)->rows[1].range, nullptr);

  // 80 degrees leave 9.99, which sums of doubles put a rounding error lower.
  TowerElevation = 80;
  const McRow elevation = MonteCarloSource(0)->rows[0];
  // CheckNumber takes the upper bound before the lower one. It has to accept 9.99 although the
  // computed bound may lie a rounding error below it, and still refuse 10.
  EXPECT_TRUE(orvane::CheckNumber("Real", "9.99", elevation.upper, elevation.lower).ok);
  EXPECT_FALSE(orvane::CheckNumber("Real", "10", elevation.upper, elevation.lower).ok);
  // A motor one step after its stage: no time deviation, but 0 is one.
  FlightEvents[4].EventTime = 1.62;
  Motors[2]->IgnitionTime = 1.62;
  FlightEvents[3].EventTime = 1.61;
  Stages[2]->SeparationTime = 1.61;
  const McRow stageTime = MonteCarloSource(3)->rows[2];
  // 1.62 - 0.01 - 1.61 has to come out as exactly 0. A tiny negative rest would put the upper
  // bound below 0 and could refuse a deviation of 0.
  EXPECT_EQ(stageTime.upper, 0.0);
  EXPECT_TRUE(orvane::CheckNumber("Real", "0", stageTime.upper, stageTime.lower).ok);
}

TEST_F(MonteCarlo, RangesStoredEarlierAreCheckedAgainstTodaysBounds) {
  open("TwoStage.OVD");
  EXPECT_FALSE(FindRangeOutOfBounds());
  const double weight = Stages[2]->StageWeight;
  // The bound is 0.9 of the stage's present weight, so this range just fits. Halving the weight
  // leaves the stored range as it is but lowers the bound to 0.45 of the old weight, and the Max
  // is reported.
  StageDeviations[2].StageWeight = {-0.9 * weight, 0.9 * weight, true};
  EXPECT_FALSE(FindRangeOutOfBounds());
  Stages[2]->StageWeight = weight / 2;  // edited since
  const auto fault = FindRangeOutOfBounds();
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->event, 3);
  EXPECT_EQ(fault->row, 0);
  EXPECT_TRUE(fault->maxField);
  EXPECT_DOUBLE_EQ(fault->upper, 0.45 * weight);
  // A Min above its Max is refused as well.
  StageDeviations[2].StageWeight = {0.1 * weight, 0.05 * weight, true};
  // Both values lie within 0.45 of the old weight, so only their order is at fault, and the Min
  // field is the one named.
  ASSERT_TRUE(FindRangeOutOfBounds());
  EXPECT_FALSE(FindRangeOutOfBounds()->maxField);
}

TEST_F(MonteCarlo, WithoutActiveRangesEveryImpactIsTheNominalTouchdown) {
  open("HighPower.OVD");
  // The source file itself is the reference here, so the last check also needs saving to reproduce
  // an opened project byte for byte.
  const std::string before = readFile(project("HighPower.OVD"));
  RecordingView view;
  runSeries(view, 4);
  // Four runs give four impacts; the nominal flight computed before them reports none through
  // drop().
  ASSERT_EQ(view.drops.size(), 4u);
  for (const auto& d : view.drops) EXPECT_EQ(d, view.drops[0]);
  // The nominal flight's touchdown, as the summary gives it.
  std::string nominalLine, impactLine;
  for (const std::string& l : SummaryLines) {
    // 28 and 26 are the lengths of the two prefixes, so only the coordinates are compared. Each
    // later impact line replaces the one before, which leaves that of the last run.
    if (l.rfind("Nominal Touchdown Position: ", 0) == 0) nominalLine = l.substr(28);
    if (l.rfind("Possible Impact Position: ", 0) == 0) impactLine = l.substr(26);
  }
  EXPECT_EQ(nominalLine, impactLine);
  EXPECT_EQ(view.ended, 1);
  EXPECT_EQ(savedProject(), before);
}

// Every kind of range drawn at once: the series ends with the project as it
// was opened, every event at its time.
TEST_F(MonteCarlo, EveryRangeDrawnLeavesTheProjectAsItWas) {
  open("TwoStage.OVD");
  const std::string before = savedProject();
  // The event table is kept besides the saved text, because event times may differ from those in
  // the stage, motor and parachute records.
  std::vector<double> times;
  for (int k = 0; k <= EventCount; ++k) times.push_back(FlightEvents[static_cast<size_t>(k)].EventTime);
  GlobalDeviations.TowerElevation = {-2, 2, true};
  GlobalDeviations.FlightHeading = {-10, 10, true};
  GlobalDeviations.WindSpeed = {-2, 2, true};
  GlobalDeviations.WindDirection = {-20, 20, true};
  // Stage 1 and motor 1 get time ranges too, although the bounds test finds those rows not shown
  // for them; these must do no lasting harm to the event table either.
  for (int i = 1; i <= 2; ++i) {
    const size_t s = static_cast<size_t>(i);
    StageDeviations[s] = {{-0.01, 0.01, true}, {-10, 10, true}, {0, 0.5, true}};
    MotorDeviations[s] = {{-0.01, 0.01, true}, {-10, 10, true}, {0, 5, true}, {0, 0.5, true}};
  }
  ParachuteDeviations[1] = {{-10, 10, true}, true, {0, 2, true}};
  RecordingView view;
  runSeries(view, 6, 9);
  EXPECT_EQ(view.ended, 1);
  EXPECT_FALSE(MonteCarloActive);
  for (int k = 0; k <= EventCount; ++k)
    EXPECT_EQ(FlightEvents[static_cast<size_t>(k)].EventTime, times[static_cast<size_t>(k)]) << "entry " << k;
  EXPECT_EQ(savedProject(), before);
}

TEST_F(MonteCarlo, StopInTheNominalRunEndsTheSeries) {
  open("HighPower.OVD");
  GlobalDeviations.WindSpeed = {-2, 2, true};
  RecordingView view;
  // The hook needs the engine and the engine needs the view, so the hook goes through a pointer
  // filled in once the engine exists. No line is logged before MonteCarlo() starts, so it is not
  // used while null.
  TCalcEngine* engine = nullptr;
  int lines = 0;
  view.onLogLine = [&] {
    // The equality makes the button be pressed once, at the fiftieth logged step, while the
    // nominal flight is still being computed.
    if (++lines == 50) engine->Button1Click();
  };
  MonteCarloRuns = 5;
  McRandom random(3);
  TCalcEngine e(&view);
  engine = &e;
  TMonteCarloSeries series(e, view, [&random] { return random.uniform(); });
  const std::string before = readFile(project("HighPower.OVD"));
  series.MonteCarlo();
  EXPECT_TRUE(view.drops.empty());
  // The nominal run's lines end the summary; no run adds "User Stop" lines.
  EXPECT_EQ(std::count(SummaryLines.begin(), SummaryLines.end(), SummaryLines.back()), 1);
  // A single ignition line is the nominal flight's own; a run started after the stop would have
  // added another.
  EXPECT_EQ(std::count_if(SummaryLines.begin(), SummaryLines.end(),
                          [](const std::string& l) { return l.rfind("Ignition", 0) == 0; }),
            1);
  EXPECT_FALSE(MonteCarloActive);
  EXPECT_EQ(savedProject(), before);
}

TEST_F(MonteCarlo, StopInARunLeavesTheLaterRunsUncomputed) {
  open("HighPower.OVD");
  GlobalDeviations.WindSpeed = {-2, 2, true};
  StageDeviations[1].StageWeight = {-0.1, 0.1, true};
  RecordingView view;
  TCalcEngine e(&view);
  int run = 0, lines = 0;
  // runDone tells how many runs are finished, so run == 2 in the hook below means that the third
  // is under way.
  view.onRunDone = [&](int r) { run = r; };
  view.onLogLine = [&] {
    if (MonteCarloActive && run == 2 && ++lines == 20) e.Button1Click();  // in run 3
  };
  MonteCarloRuns = 10;
  McRandom random(5);
  TMonteCarloSeries series(e, view, [&random] { return random.uniform(); });
  const std::string before = readFile(project("HighPower.OVD"));
  const double nominalWeight = Stages[1]->StageWeight;
  series.MonteCarlo();
  // The stopped third run gives no impact, yet runDone is still reported for the runs left out, up
  // to 10. Code that counts impacts must therefore not rely on runDone.
  EXPECT_EQ(view.drops.size(), 2u);
  EXPECT_EQ(run, 10);
  EXPECT_EQ(SummaryLines.back().substr(0, 17), "User Stop        ");
  // Compared as exact doubles: the weight has to be put back from a saved value, as undoing the
  // deviation by subtraction could leave a rounding error.
  EXPECT_EQ(Stages[1]->StageWeight, nominalWeight);
  EXPECT_EQ(savedProject(), before);
}

TEST_F(MonteCarlo, AnErrorInARunRestoresTheNominalFlight) {
  open("TwoStage.OVD");
  GlobalDeviations.FlightHeading = {-5, 5, true};
  StageDeviations[2].StageWeight = {0.1, 0.2, true};
  MotorDeviations[2].IgnitionTime = {0.5, 1.0, true};
  ParachuteDeviations[1].ReleaseTime = {1, 2, true};
  // Event times that differ from the records': kept as they were.
  FlightEvents[5].EventTime = 23.5;
  const std::string before = savedProject();
  // savedProject() has redirected the file name, so it is set back before reopening. Opening loads
  // the event times anew, hence 23.5 is entered a second time.
  ProjectFileName = project("TwoStage.OVD");
  ASSERT_EQ(OpenProject(), 0);
  FlightEvents[5].EventTime = 23.5;
  RecordingView view;
  view.onRunDone = [](int r) {
    if (r == 2) throw orvane::CalcError("full range map");
  };
  // The exception has to reach the caller after the clean-up: one seriesFailed, no seriesEnded,
  // and the parachute event back at its own 23.5 s and not at a time derived from its record.
  EXPECT_THROW(runSeries(view, 5), orvane::CalcError);
  EXPECT_EQ(view.failed, 1);
  EXPECT_EQ(view.ended, 0);
  EXPECT_FALSE(MonteCarloActive);
  EXPECT_EQ(FlightEvents[5].EventTime, 23.5);
  EXPECT_EQ(savedProject(), before);
}

TEST_F(MonteCarlo, AFailedRunIsNamedWithTheValuesDrawnForIt) {
  open("TwoStage.OVD");
  GlobalDeviations.FlightHeading = {-5, 5, true};
  StageDeviations[2].StageWeight = {0.1, 0.2, true};
  MotorDeviations[2].IgnitionTime = {0.5, 1.0, true};
  ParachuteDeviations[1].ReleaseTime = {1, 2, true};
  ParachuteDeviations[1].ReleaseFailure = true;
  RecordingView view;
  view.onRunDone = [](int r) {
    if (r == 3) throw orvane::CalcError("full range map");
  };
  MonteCarloRuns = 4;
  TCalcEngine engine(&view);
  // Every number a quarter: each run draws the same values.
  TMonteCarloSeries series(engine, view, [] { return 0.25; });
  // Repeats the draw's arithmetic and number format, so the text agrees to the last digit: a
  // quarter of the way from 0.1 to 0.2 is 0.125, from 0.5 to 1.0 it is 0.625 and from 1 to 2 it is
  // 1.25.
  const auto at = [](double min, double max) { return orvane::formatPlain(min + 0.25 * (max - min)); };
  try {
    series.MonteCarlo();
    // If nothing is thrown, the catch block with its checks is skipped, and without this line the
    // test would pass.
    ADD_FAILURE() << "the series ended";
  } catch (const orvane::CalcError& e) {
    // The values are listed in the order in which they are drawn, and the original error text
    // follows on a line of its own. The failure number 0.25 is not above 0.5, hence "no".
    EXPECT_EQ(std::string(e.what()),
              "Monte Carlo run 3 of 4, drawn for it: Direction of Flight Deviation (deg) -2.5, "
              "stage 2 Stage Weight Deviation (kg) " +
                  at(0.1, 0.2) + ", motor 2 Ignition Time Deviation (s) " + at(0.5, 1.0) +
                  ", parachute 1 Release Failure no, parachute 1 Release Time Deviation (s) " + at(1, 2) +
                  ":\nfull range map");
  }
  EXPECT_FALSE(MonteCarloActive);

  // Without a range the run says so.
  ClearDeviations();
  // The same series object is used again after its failure, so a broken-off series must leave
  // nothing behind that spoils the next.
  view.onRunDone = [](int r) {
    if (r == 1) throw orvane::CalcError("full range map");
  };
  try {
    series.MonteCarlo();
    ADD_FAILURE() << "the series ended";
  } catch (const orvane::CalcError& e) {
    EXPECT_EQ(std::string(e.what()), "Monte Carlo run 1 of 4, no range drawn:\nfull range map");
  }
}

TEST_F(MonteCarlo, TheNominalFlightsEndTimeStays) {
  open("HighPower.OVD");
  ParachuteDeviations[1].ReleaseTime = {5, 10, true};
  RecordingView view;
  TCalcEngine probe;
  // FlightEndTime is a global that a flight sets, so the nominal value is taken from a separate
  // flight first. Opening the parachute 5 to 10 s later changes the end time of each run, which
  // would show if the last one remained.
  probe.Run_Calculation();
  const double nominalEnd = FlightEndTime;
  runSeries(view, 3);
  EXPECT_EQ(FlightEndTime, nominalEnd);
}

// ---------------------------------------------------------------- orvane-run

TEST(OrvaneRunMonteCarlo, ASeedRepeatsItsSeriesAndAWindRangeSpreadsTheImpacts) {
  const fs::path dir = freshDir();
  // The arguments go through a shell, so the path is quoted to survive spaces.
  const std::string p = "'" + project("HighPower.OVD") + "'";
  std::string plainOut, err;
  ASSERT_EQ(runDriver(dir, p, plainOut, err), 0) << err;
  const std::string plainLog = readFile(dir / "TRAJ.OUT");

  std::string first, second, other;
  const std::string opts = "--range wind-speed -3 3 --range heading -10 10 ";
  ASSERT_EQ(runDriver(dir, "--monte-carlo 6 --seed 11 " + opts + p, first, err), 0) << err;
  EXPECT_EQ(err, "");
  // The log of a series must be that of the nominal flight, byte for byte, and not that of its
  // last run.
  EXPECT_EQ(readFile(dir / "TRAJ.OUT"), plainLog);
  ASSERT_EQ(runDriver(dir, "--monte-carlo 6 --seed 11 " + opts + p, second, err), 0) << err;
  ASSERT_EQ(runDriver(dir, "--monte-carlo 6 --seed 12 " + opts + p, other, err), 0) << err;
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);

  // The nominal summary first, as a plain run gives it.
  EXPECT_EQ(first.substr(0, plainOut.size()), plainOut);
  const std::vector<std::string> lines = splitLines(first, "\n");
  auto head = std::find(lines.begin(), lines.end(), " Run            X            Y     Distance  Bearing");
  ASSERT_NE(head, lines.end());
  // The heading and six runs make seven lines, with nothing printed after them.
  ASSERT_EQ(lines.end() - head, 7);
  std::set<std::string> places;
  for (auto it = head + 1; it != lines.end(); ++it) {
    // The first four characters hold the run number, which equals the line's distance from the
    // heading. The rest goes into the set, where two equal impacts would merge and bring the size
    // below 6.
    EXPECT_EQ(std::stoi(it->substr(0, 4)), it - head);
    places.insert(it->substr(4));
  }
  EXPECT_EQ(places.size(), 6u);
  fs::remove_all(dir);
}

TEST(OrvaneRunMonteCarlo, RefusedOptionsNameThemselvesAndTheirBounds) {
  const fs::path dir = freshDir();
  const std::string p = " '" + project("TwoStage.OVD") + "'";
  struct Case {
    std::string args, message;
  };
  // Each message names the option and the offending value. 0.99 fails against the 0.98 that the
  // bounds test finds for stage 2, and 2 with 1 blames the Min. 9223372036854775808 is one more
  // than a signed 64-bit number can hold. '$10' is quoted to keep the shell from expanding it.
  for (const Case& c : {
           Case{
               "101",
               "--monte-carlo N 101: Value out of Range  2.00000000000000E+0000 ...  1.00000000000000E+0002"},
           Case{"1", "--monte-carlo N 1: Value out of Range "},
           Case{"'$10'", "--monte-carlo N $10: write the number of runs in decimal digits"},
           Case{"10 --range elevation 0 10",
                "--range elevation MAX 10: Value out of Range -8.40000000000000E+0001"},
           Case{"10 --range stage2.time 0 0.99",
                "--range stage2.time MAX 0.99: Value out of Range  0.00000000000000E+0000 ...  "
                "9.80000000000000E-0001"},
           Case{"10 --range motor2.time 2 1", "--range motor2.time MIN 2: Value out of Range "},
           Case{"10 --range stage1.time 0 0.5", "--range stage1.time: not a range of the flight"},
           Case{"10 --range stage3.weight 0 0.5", "--range stage3.weight: the flight has no such event"},
           Case{"10 --range heading -1 1 --range wind-speed 0 1 --range heading -2 2",
                "--range heading: the range is given twice"},
           Case{"10 --seed 1 --range heading -1 1 --seed 2", "--seed 2: the seed is given twice"},
           Case{"10 --seed 9223372036854775808",
                "--seed 9223372036854775808: not a whole number from 0 to 9223372036854775807"},
           Case{"10 --seed -1", "--seed -1: not a whole number from 0 to 9223372036854775807"},
           Case{"10 --range motor1.thrust x 5",
                "--range motor1.thrust MIN x: Invalid Floating Point Format "},
           Case{"10 --failure chute2", "--failure chute2: the flight has no such event"},
           Case{"10 --bogus", "--bogus: not an option of --monte-carlo"},
       }) {
    std::string out, err;
    EXPECT_EQ(runDriver(dir, "--monte-carlo " + c.args + p, out, err), 1) << c.args;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
    // Empty output shows that the options are checked before any result is printed.
    EXPECT_EQ(out, "") << c.args;
  }
  // A word after the project: the project comes last.
  std::string out, err;
  EXPECT_EQ(runDriver(dir, "--monte-carlo 5" + p + " --seed 3", out, err), 1);
  // The whole error text is compared here, so a second message after the first would fail the
  // test.
  EXPECT_EQ(err, "--monte-carlo: \"--seed\" follows the project " + project("TwoStage.OVD") +
                     ": the project comes last, after the options\n");
  EXPECT_EQ(out, "");
  fs::remove_all(dir);
}

}  // namespace
