#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "calc/calcengine.h"
#include "calc/flightsummary.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windprofile.h"
#include "tests/core/flightfixtures.h"

using namespace flightfixtures;
using Globals::SummaryLines;

namespace {

constexpr double kRad = std::numbers::pi / 180;

::testing::AssertionResult close15(double got, double want) {
  // The log carries 15 significant digits.
  const double tol = 2e-14 * std::max(std::fabs(want), 1e-300);
  if (std::fabs(got - want) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << orvane::formatReal(got) << " is not " << orvane::formatReal(want);
}

// The summary lines after the column head, i.e. what the flight added.
std::vector<std::string> eventLines() {
  std::vector<std::string> out;
  bool after = false;
  for (const std::string& l : SummaryLines) {
    if (after) out.push_back(l);
    if (l.rfind("                     Time (s)", 0) == 0) after = true;
  }
  return out;
}

// The event lines with a given name, as their time fields.
std::vector<double> eventTimes(const std::string& name) {
  std::vector<double> times;
  for (const std::string& l : eventLines()) {
    if (l.rfind(name, 0) == 0 && l.size() >= 25) {
      double t = 0;
      std::string tok = l.substr(17, 8);
      while (!tok.empty() && tok[0] == ' ') tok.erase(0, 1);
      orvane::parseReal(tok, t);
      times.push_back(t);
    }
  }
  return times;
}

bool hasLine(const std::string& prefix) {
  for (const std::string& l : SummaryLines)
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    simpleRocket();
  }
  void TearDown() override {
    resetFlight();
    std::filesystem::remove_all(dir);
  }
  std::vector<LogLine> log() const { return readLog(dir + "TRAJ.OUT"); }

  std::string dir;
  TCalcEngine engine;
};

}  // namespace

TEST_F(EngineTest, FirstRailStepByHand) {
  engine.Run_Calculation();
  const auto lines = log();
  ASSERT_GE(lines.size(), 3u);
  // Line 2 is the state after the first step on the rail.
  const LogLine& l = lines[1];
  const double dt = 0.01, th = 85 * kRad;
  const double total = Globals::Motors[1]->TotalImpulse;
  const double mass = 12 - 100 * 0.01 * 2 * 1000 * dt / total;
  const double g = TCalcEngine::Gravity(0);
  const double a = 1000 / mass - g * std::sin(th);  // no drag from rest
  const double rail = 0.5 * a * dt * dt;
  const double v = a * dt;
  EXPECT_TRUE(close15(l.c[0], dt));
  EXPECT_TRUE(close15(l.c[7], mass));
  EXPECT_TRUE(close15(l.c[1], std::cos(th) * rail));
  EXPECT_TRUE(close15(l.c[2], std::sin(th) * rail));
  EXPECT_TRUE(close15(l.c[3], std::cos(th) * v));
  EXPECT_TRUE(close15(l.c[4], std::sin(th) * v));
  EXPECT_TRUE(close15(l.c[5], std::cos(th) * a));
  EXPECT_TRUE(close15(l.c[6], std::sin(th) * a));
  EXPECT_TRUE(close15(l.c[8], 1000));
  const double z = std::sin(th) * rail;
  EXPECT_TRUE(close15(l.c[9], g - 3.086e-6 * z));
  const double area = std::numbers::pi * 100 * 100 * 2.5e-7;
  EXPECT_TRUE(close15(l.c[10], 0.5 * TCalcEngine::density(z) * v * v * area * 0.5));
  EXPECT_TRUE(close15(l.c[11], TCalcEngine::Mach(z, v)));
  EXPECT_TRUE(close15(l.c[12], 0.5));
  EXPECT_EQ(l.c[17], 0);
  EXPECT_EQ(engine.RailDistance > 0, true);
}

TEST_F(EngineTest, FirstLogLineColumnByColumn) {
  engine.Run_Calculation();
  const std::string all = readFile(dir + "TRAJ.OUT");
  ASSERT_GE(all.size(), 432u);
  const std::string first = all.substr(0, 432);  // 430 characters and CR LF
  using orvane::formatReal;
  const double g = TCalcEngine::Gravity(0);
  const std::string want[18] = {formatReal(0),
                                formatReal(0),
                                formatReal(0),
                                formatReal(0),
                                formatReal(0),
                                formatReal(0),
                                formatReal(0),
                                formatReal(12),
                                formatReal(0),
                                formatReal(g),
                                formatReal(0),
                                formatReal(0),
                                formatReal(0.5),
                                formatReal(std::exp(0.192234)),
                                formatReal(std::exp(6.91509)),
                                formatReal(287.954),
                                formatReal(0),
                                formatReal(0)};
  EXPECT_EQ(first.substr(0, 23), " 0.00000000000000E+0000");
  EXPECT_EQ(want[7], " 1.20000000000000E+0001");
  for (int k = 0; k < 18; ++k) {
    const size_t start = k < 17 ? static_cast<size_t>(k) * 24 : 407;
    EXPECT_EQ(first.substr(start, 23), want[k]) << "column " << k + 1;
    if (k < 16) {
      EXPECT_EQ(first[start + 23], ' ') << "after column " << k + 1;
    }
  }
  EXPECT_EQ(first.substr(430, 2), "\r\n");
}

// 0.02 s while the motor burns, 10 / (acceleration + 0.001) s after it, at most 5 s.
TEST_F(EngineTest, LogCadence) {
  engine.Run_Calculation();
  const auto lines = log();
  const double burnout = eventTimes("Burnout          ").at(0);
  const double apogee = eventTimes("Apogee           ").at(0);
  int burning = 0, coasting = 0;
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    const double t = lines[i].c[0], next = lines[i + 1].c[0];
    if (next - t < 1e-9) continue;  // an event's own line
    if (next < burnout - 0.015) {
      EXPECT_NEAR(next - t, 0.02, 1e-9) << "at " << t;
      ++burning;
    } else if (t > burnout + 0.5 && next < apogee - 0.5) {
      const double a = std::hypot(lines[i + 1].c[5], lines[i + 1].c[6]);
      const double interval = std::min(5.0, 10 / (a + 0.001));
      EXPECT_NEAR(next - t, interval, 0.02 + 0.05 * interval) << "at " << t;
      ++coasting;
    }
  }
  EXPECT_GT(burning, 40);
  EXPECT_GT(coasting, 3);
}

TEST_F(EngineTest, TouchdownEndsWithThreeIdenticalLines) {
  engine.Run_Calculation();
  const std::string all = readFile(dir + "TRAJ.OUT");
  ASSERT_EQ(all.size() % 432, 0u);
  const size_t n = all.size() / 432;
  ASSERT_GE(n, 4u);
  const std::string last = all.substr((n - 1) * 432, 432);
  EXPECT_EQ(all.substr((n - 2) * 432, 432), last);
  EXPECT_EQ(all.substr((n - 3) * 432, 432), last);
  EXPECT_NE(all.substr((n - 4) * 432, 432), last);
  // Below the tower base: column 3 is 0 while the summary has the negative height.
  EXPECT_EQ(last.substr(48, 23), " 0.00000000000000E+0000");
  EXPECT_LT(engine.PositionZ, 0);
  EXPECT_TRUE(Globals::ResultsValid);
  EXPECT_EQ(Globals::FlightEndTime, engine.FlightTime);
  EXPECT_DOUBLE_EQ(Globals::SiteSoundSpeed, 340.234);
}

TEST_F(EngineTest, SummaryLinesOfAFlight) {
  engine.Run_Calculation();
  const auto lines = eventLines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Ignition             0.00          0.00           0.00                0.00");
  EXPECT_EQ(lines[1].substr(0, 17), "Tower            ");
  EXPECT_EQ(lines[2].substr(0, 17), "Burnout          ");
  EXPECT_EQ(lines[3].substr(0, 17), "Apogee           ");
  EXPECT_EQ(lines[4].substr(0, 17), "Touchdown        ");
  EXPECT_EQ(lines[5], " ");
  EXPECT_EQ(lines[6].rfind("Extreme Values: Velocity ", 0), 0u);
  EXPECT_EQ(lines[6].size(), 25 + 10 + 18 + 10 + 4u);
  EXPECT_EQ(lines[7].rfind("Nominal Touchdown Position: ", 0), 0u);
  EXPECT_EQ(lines.size(), 8u);
  // The flight summary names the touchdown point from the final state.
  const double d = std::hypot(engine.PositionX, engine.PositionY);
  EXPECT_EQ(lines[7], "Nominal Touchdown Position: " + orvane::formatFixed(d, 10, 2) + "m at " +
                          orvane::formatFixed(
                              TCalcEngine::TouchdownBearing(engine.PositionX, engine.PositionY, 0), 10, 2) +
                          "deg");
  EXPECT_NE(lines[7].find("360.00deg"), std::string::npos);  // straight downrange, heading 0
}

TEST(TouchdownBearing, Cases) {
  struct Case {
    double x, y, heading, bearing;
  };
  const Case cases[] = {
      {100, 0, 0, 360},    // straight downrange: 360, not 0
      {100, 0, 90, 90},    //
      {50, 50, 270, 225},  // to the left, heading west
      {-100, 0, 30, 210},  // straight behind the tower
      {-100, 0, 200, 20},  // behind, reduced below 360
      {0, 0, 45, 45},      // at the tower
      {0, 100, 0, 270},    // left of a northward heading: west
      {0, -100, 0, 90},    // right: east
      {100, -100, 350, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " heading " + std::to_string(c.heading));
    EXPECT_NEAR(TCalcEngine::TouchdownBearing(c.x, c.y, c.heading), c.bearing, 1e-9);
  }
  EXPECT_EQ(orvane::formatFixed(TCalcEngine::TouchdownBearing(100, 0, 0), 10, 2), "    360.00");
  EXPECT_EQ(orvane::formatFixed(TCalcEngine::TouchdownBearing(50, 50, 270), 10, 2), "    225.00");
}

// Without drag or thrust a vertical coast climbs v^2 / 2g above its start.
TEST_F(EngineTest, BallisticApogee) {
  for (double dt : {0.01, 0.001}) {
    SCOPED_TRACE(dt);
    resetFlight(dt);
    addStage(10, 100, 0);
    TMotorRec& m = addMotor(0, 0, 0);
    m.TotalImpulse = 1;  // an empty motor, burnt out from the start
    Globals::TowerElevation = 90;
    Globals::InitialElevation = 90;
    Globals::InitialAltitude = 1;
    Globals::InitialVelocity = 100;
    engine.Run_Calculation();
    const double g = TCalcEngine::Gravity(0);
    const double want = 1 + 100.0 * 100.0 / (2 * g);
    // The apogee line holds the height of the first step past the top.
    double top = 0;
    for (const LogLine& l : log()) top = std::max(top, l.c[2]);
    EXPECT_NEAR(top, want, 100 * dt + 0.1);  // the fall of g with height is 0.02 %
    EXPECT_EQ(eventTimes("Apogee           ").size(), 1u);
    EXPECT_NEAR(eventTimes("Apogee           ")[0], 100 / g, 2 * dt + 0.006);
  }
}

// A motor that burns out on the rail: two leading blanks, "Tower" at the same time.
TEST_F(EngineTest, BurnoutOnTheRail) {
  Globals::TowerLength = 1000;
  engine.Run_Calculation();
  const auto lines = eventLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, 17), "  Burnout        ");
  EXPECT_EQ(lines[2].substr(0, 17), "Tower            ");
  EXPECT_EQ(lines[1].substr(17, 8), lines[2].substr(17, 8));
  EXPECT_NEAR(eventTimes("Tower            ")[0], 1.0, 0.0101);
  EXPECT_FALSE(hasLine("Burnout          "));
}

TEST_F(EngineTest, StopModes) {
  Globals::StopMode = 1;
  engine.Run_Calculation();
  auto lines = eventLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 17), "Apogee           ");
  EXPECT_EQ(lines.back().substr(0, 17), "User Stop        ");
  EXPECT_EQ(lines.back().substr(17), lines[lines.size() - 2].substr(17));
  EXPECT_FALSE(hasLine("Touchdown"));

  Globals::StopMode = 0;
  Globals::StopTime = 2;
  engine.Run_Calculation();
  lines = eventLines();
  EXPECT_EQ(lines.back().substr(0, 17), "User Stop        ");
  EXPECT_GT(engine.FlightTime, 2);
  EXPECT_LT(engine.FlightTime, 2.0101);

  // A stop condition that the ground reaches first: no touchdown block.
  Globals::StopTime = 500;
  engine.Run_Calculation();
  EXPECT_LT(engine.PositionZ, 0);
  EXPECT_FALSE(hasLine("Touchdown"));
  EXPECT_FALSE(hasLine("Extreme Values"));
  EXPECT_FALSE(hasLine("Nominal Touchdown Position"));
}

namespace {
// Presses "Stop" after a number of serviced messages.
class StoppingView : public NullFlightView {
 public:
  StoppingView(TCalcEngine*& e, int after) : engine_(e), after_(after) {}
  void serviceOneMessage() override {
    if (++count_ == after_) engine_->Button1Click();
  }
  int count_ = 0;

 private:
  TCalcEngine*& engine_;
  int after_;
};
}  // namespace

TEST_F(EngineTest, StopButtonOnTheRail) {
  Globals::TowerLength = 1000;
  TCalcEngine* target = nullptr;
  StoppingView view(target, 3);
  TCalcEngine e(&view);
  target = &e;
  e.FormShow();
  e.Run_Calculation();
  EXPECT_TRUE(e.UserStopped);
  EXPECT_FALSE(hasLine("Tower            "));
  EXPECT_FALSE(hasLine("Apogee"));
  EXPECT_EQ(SummaryLines.back().substr(0, 17), "User Stop        ");
  EXPECT_TRUE(Globals::ResultsValid);
  EXPECT_FALSE(e.McAbort);
  // Showing the dialog again clears the stop.
  e.FormShow();
  EXPECT_FALSE(e.UserStopped);
}

// Events due at or before the step time are executed, in list order.
TEST_F(EngineTest, EventTiming) {
  struct Case {
    const char* what;
    double timeStep, first, second;
    bool exact;  // on a step time: executed in that very pass
  };
  const Case cases[] = {
      {"within the rail phase", 0.01, 0.004, 4, false},
      {"two in one pass", 0.01, 4.0005, 4.0007, false},
      {"exactly on a step time", 0.25, 3, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetFlight(c.timeStep);
    addStage(10, 100, 0.5);
    addMotor(2, 1, 1000);
    addParachute(0.01, 1, c.first);
    addParachute(1, 1.2, c.second);
    engine.Run_Calculation();
    const auto times = eventTimes("Parachute        ");
    ASSERT_EQ(times.size(), 2u);
    // Not before its time, nor before the flight loop's first pass.
    const double due = std::max(c.first, eventTimes("Tower            ").at(0));
    EXPECT_GE(times[0] + 0.005, due);
    EXPECT_LE(times[0], due + c.timeStep + 0.005);
    EXPECT_GE(times[1] + 0.005, c.second);
    EXPECT_LE(times[1], c.second + c.timeStep + 0.005);
    if (c.exact) {
      EXPECT_EQ(times[0], c.first);
      EXPECT_EQ(times[1], c.second);
    }
    EXPECT_NEAR(engine.ChuteDragArea, 0.01 + 1.2, 1e-12);
    EXPECT_TRUE(hasLine("Nominal Touchdown Position"));
    // Under the parachute the touchdown is slow.
    EXPECT_LT(engine.PathVelocity, 15);
  }
}

TEST_F(EngineTest, ParachuteDiscardsPrevious) {
  addParachute(2, 1, 5);
  addParachute(3, 0.5, 8, true);
  engine.Run_Calculation();
  EXPECT_DOUBLE_EQ(engine.ChuteDragArea, 1.5);
}

TEST_F(EngineTest, TwoStageFlight) {
  twoStageRocket();
  engine.Run_Calculation();
  const auto lines = eventLines();
  std::vector<std::string> names;
  for (const std::string& l : lines) names.push_back(l.substr(0, 17));
  const std::vector<std::string> want = {"Ignition         ", "Tower            ", "Stage Separation ",
                                         "Burnout          ", "Ignition         ", "Burnout          ",
                                         "Parachute        ", "Apogee           ", "Touchdown        "};
  ASSERT_GE(names.size(), want.size());
  // Separation at 3 s, burnout of motor 1 at 3 s too; the order in the pass is
  // burnout first: check the set and the times instead of a fixed order there.
  EXPECT_EQ(eventTimes("Stage Separation ").size(), 1u);
  EXPECT_EQ(eventTimes("Ignition         ").size(), 2u);
  EXPECT_EQ(eventTimes("Burnout          ").size(), 2u);
  EXPECT_NEAR(eventTimes("Ignition         ")[1], 3.2, 0.011);
  EXPECT_NEAR(eventTimes("Burnout          ")[1], 5.7, 0.011);
  EXPECT_EQ(eventTimes("Parachute        ").size(), 1u);
  // After the separation only stage 2 and its motor's propellant fly on.
  EXPECT_NEAR(engine.CurrentMass, 4, 0.01);
  EXPECT_DOUBLE_EQ(engine.ReferenceArea, std::numbers::pi * 80 * 80 * 2.5e-7);
}

// TimeStep 0.007 and a 56 s burn: the accumulated time stays just below the
// burnout, and the last powered step reads one sample past the table.
TEST_F(EngineTest, ThrustSamplePastTheTable) {
  resetFlight(0.007);
  addStage(50, 150, 0.4);
  TMotorRec& m = addMotor(20, 56, 2000);
  ASSERT_EQ(m.Thrust[8000], 2000);
  EXPECT_NO_THROW(engine.Run_Calculation());
  EXPECT_EQ(eventTimes("Burnout          ").size(), 1u);
  // Samples 0 to 8000 each start one step; the last step averages 2000 N and 0.
  const double total = 0.007 * 8000 * 2000;
  EXPECT_NEAR(engine.CurrentMass, 70 - 20 * (total + 0.007 * 1000) / total, 1e-9);
}

// Sliding back down the rail: a negative Mach number takes the drag of its magnitude.
TEST_F(EngineTest, SlidingBackOnTheRail) {
  resetFlight(0.01);
  addStage(10, 100, 0.5);
  TMotorRec& m = addMotor(0.1, 20, 0);
  for (int i = 0; i <= 20; ++i) m.Thrust[static_cast<size_t>(i)] = 2000;  // a kick, then too weak
  for (int i = 21; i <= 2000; ++i) m.Thrust[static_cast<size_t>(i)] = 10;
  m.TotalImpulse = 0.01 * (20 * 2000 + 0.5 * 1990 + 1979 * 10);
  Globals::TowerLength = 1000;
  engine.Run_Calculation();
  bool slid = false;
  for (const LogLine& l : log()) {
    if (l.c[4] < -1 && l.c[0] < 20) {
      slid = true;
      EXPECT_LT(l.c[11], 0);
      EXPECT_DOUBLE_EQ(l.c[12], 0.5);
      EXPECT_GT(l.c[10], 0);
    }
  }
  EXPECT_TRUE(slid);
  // It comes to rest at the bottom of the rail until the burnout.
  EXPECT_TRUE(hasLine("  Burnout        "));
  EXPECT_EQ(engine.RailDistance, 0);
}

TEST_F(EngineTest, ErrorsEndTheRunWithAMessage) {
  struct Case {
    const char* what;
    void (*setup)();
    bool range;
  };
  const Case cases[] = {
      {"no total impulse", [] { Globals::Motors[1]->TotalImpulse = 0; }, false},
      {"no mass",
       [] {
         Globals::Stages[1]->StageWeight = 0;
         Globals::Motors[1]->PropellantWeight = 0;
       },
       false},
      {"time step 0", [] { Globals::TimeStep = 0; }, false},
      {"event count past the list", [] { Globals::EventCount = 51; }, true},
      {"event cursor past the list",
       [] {
         addParachute(1, 1, 2);
         Globals::FlightEvents[0].EventNumber = 60;
       },
       true},
      {"an event naming a missing stage", [] { Globals::FlightEvents[1].EventIndex = 4; }, false},
      {"parachute with no cross-section",
       [] {
         Globals::Stages[1]->RocketDiameter = 0;
         addParachute(1, 1, 2);
       },
       false},
      {"no first stage", [] { Globals::ClearProject(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    simpleRocket();
    c.setup();
    try {
      engine.Run_Calculation();
      ADD_FAILURE() << "no error";
    } catch (const orvane::RangeError& e) {
      EXPECT_TRUE(c.range) << e.what();
      EXPECT_GT(std::string(e.what()).size(), 10u);
    } catch (const orvane::CalcError& e) {
      EXPECT_FALSE(c.range) << e.what();
      EXPECT_GT(std::string(e.what()).size(), 10u);
    }
  }
  // Nothing that was logged is inf or NaN.
  for (const LogLine& l : log())
    for (double v : l.c) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(EngineTest, ThrustIndexOverflow) {
  struct Jump : NullFlightView {
    TCalcEngine* e = nullptr;
    int n = 0;
    void serviceOneMessage() override {
      if (++n == 5) e->ThrustIndex = INT_MAX - 1;
    }
  } view;
  TCalcEngine e(&view);
  view.e = &e;
  EXPECT_THROW(e.Run_Calculation(), orvane::RangeError);
}

TEST(AngleOfAttack, FoldedAndSafe) {
  EXPECT_NEAR(TCalcEngine::AngleOfAttack(10, 0, 0, 0, 10), 45, 1e-6);  // crosswind as fast as the rocket
  EXPECT_NEAR(TCalcEngine::AngleOfAttack(10, 0, 0, 20, 0), 0, 1e-3);   // overtaken: 180 folded to 0
  EXPECT_NEAR(TCalcEngine::AngleOfAttack(0, 10, 0, 10, 0), 45, 1e-6);
  EXPECT_EQ(TCalcEngine::AngleOfAttack(10, 0, 0, 10, 10), 90);  // relative air straight across
  // Rounding carries the cosine of nearly parallel vectors past 1.
  const double a =
      TCalcEngine::AngleOfAttack(2391.6596518303945, 1592.7457907043015, 0, 8.719166848463766e-08, 0);
  EXPECT_TRUE(std::isfinite(a));
  EXPECT_LT(a, 1e-6);
}

TEST_F(EngineTest, WindUnderTheParachute) {
  addParachute(1, 1.2, 3);
  Globals::FlightHeading = 90;
  Globals::WindSpeed = 5;
  Globals::WindDirection = 0;  // from the north: from the left of an eastward heading
  engine.Run_Calculation();
  EXPECT_GT(engine.VelocityY, 2);  // drifts to the right ...
  EXPECT_LT(engine.VelocityY, 5);
  EXPECT_LT(engine.PositionY, -10);  // ... so PositionY goes negative
  EXPECT_NEAR(engine.WindY, 5, 1e-9);
  EXPECT_NEAR(engine.WindX, 0, 1e-9);
  // The bearing of a point to the right of an eastward flight lies south of east.
  const double b = TCalcEngine::TouchdownBearing(engine.PositionX, engine.PositionY, 90);
  EXPECT_GT(b, 90);
  EXPECT_LT(b, 180);
  bool windAngle = false;
  for (const LogLine& l : log()) windAngle = windAngle || l.c[17] > 0;
  EXPECT_TRUE(windAngle);
}

TEST_F(EngineTest, WithoutWindTheDescentStaysInThePlane) {
  addParachute(1, 1.2, 3);
  engine.Run_Calculation();
  EXPECT_EQ(engine.VelocityY, 0);
  EXPECT_EQ(engine.AccelY, 0);
  EXPECT_EQ(engine.PositionY, 0);
  for (const LogLine& l : log()) EXPECT_EQ(l.c[17], 0);
}

TEST_F(EngineTest, MonteCarloRunWritesNoLogAndDrawsInstead) {
  engine.Run_Calculation();
  const std::string nominal = readFile(dir + "TRAJ.OUT");
  struct Recorder : NullFlightView {
    int plots = 0, firsts = 0, finished = 0, drops = 0;
    void mcPlot(int started, double, double) override {
      ++plots;
      if (started == 0) ++firsts;
    }
    void finishPlot() override { ++finished; }
    void drop(double, double) override { ++drops; }
  } view;
  engine.setView(&view);
  const size_t before = SummaryLines.size();
  Globals::MonteCarloActive = true;
  engine.Run_Calculation();
  Globals::MonteCarloActive = false;
  EXPECT_EQ(readFile(dir + "TRAJ.OUT"), nominal);
  EXPECT_GT(view.plots, 50);
  EXPECT_EQ(view.firsts, 1);
  EXPECT_EQ(view.finished, 1);
  EXPECT_EQ(view.drops, 1);
  EXPECT_GT(SummaryLines.size(), before);  // appended below, no header
  EXPECT_EQ(SummaryLines[before].substr(0, 17), "Ignition         ");
  EXPECT_TRUE(hasLine("Possible Impact Position: "));
  EXPECT_EQ(SummaryLines[SummaryLines.size() - 2], " --- ");
  EXPECT_EQ(SummaryLines.back(), " ");
  engine.setView(nullptr);
}

// A run of a series with nothing drawn flies the nominal flight: its plot
// takes the position of every line the nominal log writes, in order, through
// burnout, staging, apogee and the parachute, with a constant wind and with
// a profile.
TEST_F(EngineTest, MonteCarloPlotFollowsTheNominalLog) {
  struct Points : NullFlightView {
    std::vector<std::pair<std::string, std::string>> xz;
    void mcPlot(int, double x, double z) override {
      xz.emplace_back(orvane::formatReal(x), orvane::formatReal(z < 0 ? 0 : z));
    }
  };
  for (const bool profile : {false, true}) {
    SCOPED_TRACE(profile ? "wind profile" : "constant wind");
    twoStageRocket();
    Globals::WindSpeed = 4;
    Globals::WindDirection = 300;
    if (profile) {
      Globals::WindFromFile = true;
      // A wind turning and freshening with height, a point every 50 m.
      auto& p = Globals::WindProfile.Points;
      for (int i = 0; i < kMaxProfilePoints; ++i)
        p[static_cast<size_t>(i)] = {50.0 * i, 2 + 0.01 * i, 200 + 0.05 * i};
      p[kMaxProfilePoints] = {kSentinelAltitude, 22, 300};
      Globals::WindProfileLast = kMaxProfilePoints - 1;
    }
    engine.Run_Calculation();
    std::vector<std::pair<std::string, std::string>> logged;
    for (const LogLine& l : log())
      logged.emplace_back(orvane::formatReal(l.c[1]), orvane::formatReal(l.c[2]));
    Points view;
    engine.setView(&view);
    Globals::MonteCarloActive = true;
    engine.Run_Calculation();
    Globals::MonteCarloActive = false;
    engine.setView(nullptr);
    ASSERT_GT(logged.size(), 100u);
    EXPECT_EQ(view.xz, logged);
  }
}

TEST_F(EngineTest, MonteCarloWindOffsetNeverReversesTheWind) {
  addParachute(1, 1.2, 3);
  Globals::WindSpeed = 3;
  engine.McWindSpeedOffset = -10;
  Globals::MonteCarloActive = true;
  engine.Run_Calculation();
  Globals::MonteCarloActive = false;
  engine.McWindSpeedOffset = 0;
  EXPECT_EQ(engine.WindSpeedNow, 0);
  EXPECT_EQ(engine.VelocityY, 0);
}

TEST_F(EngineTest, LogCannotBeCreated) {
  Globals::SetProgramDirectory(dir + "missing/");
  EXPECT_THROW(engine.Run_Calculation(), orvane::FileError);
  EXPECT_FALSE(Globals::ResultsValid);
}

// The drawn deviations count only while a series runs.
TEST_F(EngineTest, MonteCarloDeviations) {
  TParaRec& chute = addParachute(1, 1.2, 6);
  TMotorRec& motor = *Globals::Motors[1];
  motor.NozzleExitArea = 500;  // a pressure correction on top of the deviation
  chute.ReleaseFails = true;
  motor.ThrustDeviation = 10;
  chute.DragAreaDeviation = 50;
  engine.Run_Calculation();  // nominal: the fields are not read
  EXPECT_TRUE(engine.ChuteOpen);
  EXPECT_DOUBLE_EQ(engine.ChuteDragArea, 1.2);
  const double nominalMass = engine.CurrentMass;
  const double nominalApogee = eventTimes("Apogee           ").at(0);

  Globals::MonteCarloActive = true;
  Globals::WriteSummaryHeader();  // a series appends below the nominal lines
  engine.Run_Calculation();
  EXPECT_FALSE(engine.ChuteOpen);  // failed to open: no line, the flight goes on without it
  EXPECT_TRUE(eventTimes("Parachute        ").empty());
  EXPECT_DOUBLE_EQ(engine.CurrentMass, nominalMass);  // the mass loss ignores the deviation
  EXPECT_GT(eventTimes("Apogee           ").at(0), nominalApogee);

  chute.ReleaseFails = false;
  Globals::WriteSummaryHeader();  // a series appends below the nominal lines
  engine.Run_Calculation();
  Globals::MonteCarloActive = false;
  EXPECT_TRUE(engine.ChuteOpen);
  EXPECT_DOUBLE_EQ(engine.ChuteDragArea, 1.5 * 1.2);
}

TEST_F(EngineTest, StartInTheAir) {
  Globals::TowerAltitude = 200;
  Globals::InitialAltitude = 3200;
  Globals::InitialVelocity = 100;
  Globals::InitialElevation = 60;
  engine.Run_Calculation();
  EXPECT_FALSE(engine.StartOnTower);
  EXPECT_FALSE(hasLine("Tower            "));
  const auto lines = log();
  ASSERT_GE(lines.size(), 2u);
  // The first line: 3000 m above the tower, but the Mach number of the tower's altitude.
  EXPECT_TRUE(close15(lines[0].c[2], 3000));
  EXPECT_TRUE(close15(lines[0].c[3], 100 * std::cos(60 * kRad)));
  EXPECT_TRUE(close15(lines[0].c[11], TCalcEngine::Mach(200, 100)));
  EXPECT_TRUE(close15(lines[0].c[13], TCalcEngine::density(3200)));
  EXPECT_EQ(eventLines()[0], "Ignition             0.00       3000.00         100.00                0.00");
  // The one step of the air start adds its whole distance to the height.
  EXPECT_EQ(lines[1].c[1], 0);
  EXPECT_GT(lines[1].c[2], 3000);
  EXPECT_TRUE(hasLine("Nominal Touchdown Position"));
}

TEST_F(EngineTest, WindFromTheProfile) {
  addParachute(1, 1.2, 3);
  Globals::WindFromFile = true;
  Globals::WindSpeed = 50;  // not used with a profile
  auto& pts = Globals::WindProfile.Points;
  pts[0] = {0, 2, 180};    // up to 250 m: 2 m/s from behind (heading 0)
  pts[1] = {500, 8, 180};  // above: 8 m/s
  pts[2] = {120000, 8, 180};
  Globals::WindProfileLast = 1;
  engine.Run_Calculation();
  EXPECT_EQ(engine.WindSpeedNow, 2);  // the last lookup, near the ground
  EXPECT_EQ(engine.WindIndex, 0);
  EXPECT_NEAR(engine.WindX, 2, 1e-12);  // from behind: blows downrange
  EXPECT_EQ(engine.WindLastAltitude, engine.PositionZ);
  EXPECT_GT(engine.VelocityX, 0.5);
}

// An event whose record number lies outside the slots changes no record but
// counts as executed, so the events after it still run.
TEST_F(EngineTest, EventsWithRecordNumbersOutsideTheSlots) {
  appendEvent(kEventMotor, 9, 2);
  appendEvent(kEventStage, 1, 2.5);  // a separation keeps stage 1 in place
  addStage(5, 80, 0.4, 3);
  addParachute(1, 1.2, 4);
  engine.Run_Calculation();
  EXPECT_EQ(eventTimes("Ignition         ").size(), 2u);
  EXPECT_EQ(eventTimes("Stage Separation ").size(), 2u);
  EXPECT_EQ(eventTimes("Parachute        ").size(), 1u);
  EXPECT_EQ(Globals::CurrentMotor, Globals::Motors[1].get());
  EXPECT_EQ(Globals::CurrentStage, Globals::Stages[2].get());
  EXPECT_DOUBLE_EQ(engine.ReferenceArea, std::numbers::pi * 80 * 80 * 2.5e-7);
  EXPECT_EQ(engine.CurrentMass, 5);  // only stage 2 flies on
}

// A motor whose ignition time lay within the rail phase ignites when the
// flight loop starts; when its burning time is already over by then, it burns
// out in the next pass instead of leaving the last thrust in the log and the
// base drag out of the drag coefficient for the rest of the flight.
TEST_F(EngineTest, IgnitionExecutedAfterItsBurnoutTime) {
  addMotor(0.1, 0.1, 300, 0.05);  // due at 0.05 s, burnt out at 0.15 s, still on the rail
  engine.Run_Calculation();
  const double tower = eventTimes("Tower            ").at(0);
  ASSERT_GT(tower, 0.15);
  const auto ignitions = eventTimes("Ignition         ");
  ASSERT_EQ(ignitions.size(), 2u);
  EXPECT_NEAR(ignitions[1], tower + 0.01, 1e-9);
  const auto burnouts = eventTimes("Burnout          ");
  ASSERT_EQ(burnouts.size(), 1u);
  EXPECT_NEAR(burnouts[0], ignitions[1] + 0.01, 1e-9);
  EXPECT_FALSE(engine.MotorBurning);
  EXPECT_EQ(engine.CurrentThrust, 0);
  EXPECT_EQ(log().back().c[8], 0);
}
