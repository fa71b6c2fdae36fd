// Flights and files that once ran away, diverged or flew as something they
// are not, run through the headless driver as a user would run them: each
// ends with its sound result or with an error naming the cause.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/tablerebuild.h"
#include "testfiles.h"
#include "tests/core/flightfixtures.h"

namespace fs = std::filesystem;
using testfiles::freshDir;
using testfiles::readFile;
using testfiles::runDriver;
using testfiles::writeFile;

namespace {

const fs::path kSource = ORVANE_SOURCE_DIR;
const fs::path kFixtures = fs::path(ORVANE_FIXTURE_DIR) / "hardening";

std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t e; (e = text.find("\r\n", pos)) != std::string::npos; pos = e + 2)
    lines.push_back(text.substr(pos, e - pos));
  return lines;
}

std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// Model.OVD with its parachute replaced by one of `area` m2 (Cd 0.85) that
// opens at 2 s, at well over 100 m/s.
std::string modelWithEarlyParachute(const std::string& area) {
  std::vector<std::string> lines = crlfLines(readFile(kSource / "data/projects/Model.OVD"));
  EXPECT_EQ(lines[11].substr(0, 8), "3  2  1 ");
  lines[11] = "3  2  1   2.0";
  lines.back() = area + "  0.85  2.0  1";
  return crlfText(lines);
}

// Wind.OVD naming the wind file wind.WPR instead of embedding its profile.
std::string windProjectNamingItsFile() {
  std::vector<std::string> lines = crlfLines(readFile(kSource / "data/projects/Wind.OVD"));
  size_t i = 0;
  while (i < lines.size() && lines[i] != "0  **") ++i;
  EXPECT_LT(i + 2, lines.size());
  const size_t points = std::stoul(lines[i + 2].substr(lines[i + 2].rfind(' ') + 1));
  lines.erase(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(i + 3 + points));
  lines[i] = "0  wind.WPR";
  return crlfText(lines);
}

std::string withLoneCRs(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
      out += text[i] == '\n' ? '\r' : text[i];
  return out;
}

}  // namespace

TEST(Hardening, FaultyFlightsAndFilesEndWithTheirCause) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> files;  // writes project.OVD and what it names
    std::vector<std::string> says;               // each on standard error
  };
  const auto fixture = [](const char* name) {
    return [name](const fs::path& d) { fs::copy_file(kFixtures / name, d / "project.OVD"); };
  };
  const auto windFile = [](std::function<void(const fs::path&)> make) {
    return [make](const fs::path& d) {
      writeFile(d / "project.OVD", windProjectNamingItsFile());
      make(d / "wind.WPR");
    };
  };
  const Case cases[] = {
      // A 20 kg stage with a 200 kg motor of 300 s climbs past 3,170 km,
      // where the gravity model would push it away for ever.
      {"escapes the gravity model",
       fixture("ESCAPE.OVD"),
       {"local gravity would fall to 0 or below", "range of the gravity model", " s the rocket is 31"}},
      // No dialog accepts these; the engine's guards for them are tested
      // from memory (projectbounds_test).
      {"tower 4000 km up",
       fixture("HIGHTOWER.OVD"),
       {"project.OVD, line 3: initial settings: \"Tower Position above Sea Level [m]\" 4000000 is not within "
        "0 to "
        "12000"}},
      // The first motor ignites at 1e6 s: the rocket would wait on the rail
      // for eleven days of flight time.
      {"too heavy for the rail",
       fixture("HEAVY.OVD"),
       {"project.OVD, line 14: motor 1: \"Ignition Time [s]\" 1000000 is not within 0 to 10000"}},
      {"no mass left", fixture("NOMASS.OVD"), {"the rocket's mass is -", "with stage 1 flying"}},
      {"drag type 7",
       fixture("DRAGTYPE.OVD"),
       {"project.OVD, line 12: The drag type 7 is not within 0 to 2"}},
      {"motor type 3",
       fixture("MOTORTYPE.OVD"),
       {"project.OVD, line 14: The motor type 3 is not within 0 to 2"}},
      {"stop mode 2",
       fixture("STOPMODE.OVD"),
       {"project.OVD, line 7: The stop mode 2 is not within -1 to 1"}},
      {"a thrust curve as the drag file",
       [](const fs::path& d) {
         fs::copy_file(kFixtures / "THRDRAG.OVD", d / "project.OVD");
         fs::copy_file(kSource / "data/motor/C6.THR", d / "C6.DRG");
       },
       {"C6.DRG, line 5: the Mach number 0.000 does not rise above the 0.011 of the line before"}},
      {"a NUL inside the tower length",
       [](const fs::path& d) {
         std::string text = readFile(kFixtures / "ESCAPE.OVD");
         text.replace(text.find("10  90"), 2,
                      std::string("8\0"
                                  "5.0",
                                  5));
         writeFile(d / "project.OVD", text);
       },
       {"project.OVD, line 3: '8\\x005.0' is not a number"}},
      {"the wind file is a folder",
       windFile([](const fs::path& w) { fs::create_directory(w); }),
       {"wind.WPR: is a folder, not a file"}},
      {"the wind file is empty",
       windFile([](const fs::path& w) { writeFile(w, ""); }),
       {"wind.WPR, line 1: the file holds no wind point"}},
      {"a thrust curve as the wind file",
       windFile([](const fs::path& w) { fs::copy_file(kSource / "data/motor/C6.THR", w); }),
       {"wind.WPR, line 6: the altitude 0.03 m does not rise above the 50.00 m of the point before"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = freshDir();
    c.files(dir);
    std::string out, err;
    EXPECT_EQ(runDriver(dir, "project.OVD", out, err), 1) << out;
    for (const std::string& s : c.says) EXPECT_NE(err.find(s), std::string::npos) << err;
    // The log keeps the lines flown, and there are never many of them.
    if (fs::exists(dir / "TRAJ.OUT")) {
      EXPECT_LT(fs::file_size(dir / "TRAJ.OUT"), 2u << 20);
    }
    fs::remove_all(dir);
  }
}

TEST(Hardening, TheEscapingRocketsLogEndsWhereTheGravityGivesOut) {
  const fs::path dir = freshDir();
  fs::copy_file(kFixtures / "ESCAPE.OVD", dir / "project.OVD");
  std::string out, err;
  ASSERT_EQ(runDriver(dir, "project.OVD", out, err), 1);
  const std::vector<flightfixtures::LogLine> log = flightfixtures::readLog((dir / "TRAJ.OUT").string());
  ASSERT_GT(log.size(), 100u);
  const flightfixtures::LogLine& last = log.back();
  EXPECT_GT(last.c[2], 3.1e6);  // altitude
  EXPECT_GT(last.c[9], 0);      // the gravity logged is still positive
  EXPECT_LT(last.c[9], 0.05);
  fs::remove_all(dir);
}

// A parachute opened at 2 s, at well over 100 m/s: the explicit step would
// overshoot and the descent diverge to a million metres per second. It lands
// at the terminal velocity sqrt(2 m g / (rho Cd A)) instead.
TEST(Hardening, AParachuteOpenedAtSpeedLandsAtItsTerminalVelocity) {
  for (const char* area : {"0.3", "0.5", "1.0"}) {
    SCOPED_TRACE(area);
    const fs::path dir = freshDir();
    writeFile(dir / "project.OVD", modelWithEarlyParachute(area));
    std::string out, err;
    ASSERT_EQ(runDriver(dir, "project.OVD", out, err), 0) << err;
    const std::vector<flightfixtures::LogLine> log = flightfixtures::readLog((dir / "TRAJ.OUT").string());
    ASSERT_GT(log.size(), 10u);
    const double* c = log.back().c;
    const double mass = c[7], gravity = c[9], density = c[13];
    const double terminal = std::sqrt(2 * mass * gravity / (density * 0.85 * std::stod(area)));
    EXPECT_NEAR(-c[4], terminal, 0.01 * terminal);
    // No step is faster than the rocket was when the parachute opened.
    for (const flightfixtures::LogLine& l : log)
      ASSERT_LT(std::hypot(l.c[3], l.c[4]), 140) << "at " << l.c[0] << " s";
    EXPECT_NE(out.find("Nominal Touchdown Position:"), std::string::npos);
    fs::remove_all(dir);
  }
}

// A wind file with CR-only line ends flies as the same file with CR LF.
TEST(Hardening, AWindFileWithLoneCRsFliesAsWithCRLF) {
  const fs::path dir = freshDir();
  writeFile(dir / "project.OVD", windProjectNamingItsFile());
  const std::string shear = readFile(kSource / "data/wind/SHEAR.WPR");
  std::string crlf, cr, err;
  writeFile(dir / "wind.WPR", shear);
  ASSERT_EQ(runDriver(dir, "project.OVD", crlf, err), 0) << err;
  const std::string crlfLog = readFile(dir / "TRAJ.OUT");
  writeFile(dir / "wind.WPR", withLoneCRs(shear));
  ASSERT_EQ(withLoneCRs(shear).find('\n'), std::string::npos);
  ASSERT_EQ(runDriver(dir, "project.OVD", cr, err), 0) << err;
  EXPECT_EQ(cr, crlf);
  EXPECT_EQ(readFile(dir / "TRAJ.OUT"), crlfLog);
  // The profile is the embedded one of the example project: the same flight.
  EXPECT_EQ(cr, readFile(kSource / "tests/golden/Wind.SUM"));
  fs::remove_all(dir);
}

// A project at a time step of 1e-12 s whose File motor's table came with it,
// then flown at 0.01 s: the table is carried over without converting its
// far-away sample positions to int (undefined behaviour, caught by the
// sanitizer build).
TEST(Hardening, AThrustTableTakenAtATinyStepFollowsAStepChange) {
  flightfixtures::resetFlight(1e-12);
  flightfixtures::addStage(1, 50, 0.5);
  Globals::NewMotor();
  Globals::SelectCurrentMotor();
  TMotorRec& m = *Globals::CurrentMotor;
  m.MotorType = 2;
  m.ThrustFileName = "**";
  m.BurnTime = 8000e-12;
  m.PropellantWeight = 0.1;
  m.Thrust.fill(50);
  flightfixtures::appendEvent(kEventMotor, 1, 0);
  FillArrays();  // the table is now known to be taken at 1e-12 s
  // As the project gave it: a burning time the table does not cover.
  Globals::Motors[1]->BurnTime = 1;
  Globals::TimeStep = 0.01;
  FillArrays();
  const TMotorRec& r = *Globals::Motors[1];
  EXPECT_EQ(r.Thrust[0], 50);
  for (size_t i = 1; i < kThrustSamples; ++i) ASSERT_EQ(r.Thrust[i], 0) << i;
  flightfixtures::resetFlight();
}

// A large parachute on a light rocket, opened at speed in a steady side wind:
// one explicit step would carry every velocity far past the value it relaxes
// to. Flown in sub-steps, the rocket comes down at its terminal velocity and
// drifts with the wind.
TEST(Hardening, UnderALargeParachuteTheVelocitiesSettleOnTheWindAndTheTerminalVelocity) {
  const std::string dir = flightfixtures::scratchDirectory("settle");
  flightfixtures::simpleRocket();
  flightfixtures::addParachute(50, 1.5, 1.5);
  Globals::WindSpeed = 8;
  Globals::WindDirection = 270;  // from the west, across a flight heading north
  TCalcEngine engine;
  ASSERT_NO_THROW(engine.Run_Calculation());
  // The quadratic drag lets the last of the difference fade slowly.
  EXPECT_NEAR(engine.VelocityX - engine.WindX, 0, 0.05);
  EXPECT_NEAR(engine.VelocityY - engine.WindY, 0, 0.05);
  EXPECT_NEAR(std::fabs(engine.WindY), 8, 1e-9);
  const double terminal =
      std::sqrt(2 * engine.CurrentMass * engine.LocalGravity / (engine.AirDensity * engine.ChuteDragArea));
  EXPECT_NEAR(-engine.VelocityZ, terminal, 1e-3 * terminal);
  double released = 0;
  for (const flightfixtures::LogLine& l : flightfixtures::readLog(dir + "TRAJ.OUT")) {
    if (l.c[0] <= 1.5) released = std::hypot(l.c[3], l.c[4]);
    ASSERT_LE(std::hypot(l.c[3], l.c[4]), released + 1e-9) << "at " << l.c[0] << " s";
  }
  flightfixtures::resetFlight();
  std::filesystem::remove_all(dir);
}

// In a wind of 1.5e22 m/s the drifting velocity comes no closer to the wind
// than the rounding of numbers that large, so the parachute's sub-steps never
// grow: the flight ends with its cause instead of taking minutes of sub-steps
// (found by fuzzing the wind profile of the example flight).
TEST(Hardening, AWindBeyondTheRoundingOfTheVelocitiesEndsTheFlightInsteadOfStalling) {
  const std::string dir = flightfixtures::scratchDirectory("stall");
  Globals::ProjectFileName = (kSource / "data/projects/Wind.OVD").string();
  ASSERT_EQ(OpenProject(), 0);
  orvane::CommitWindProfile({"fuzzed", 0, {{1020, 1.4747482147483647e22, 475000}}});
  Globals::StopMode = 0;
  Globals::StopTime = 14;  // a second under the parachute
  TCalcEngine engine;
  try {
    engine.Run_Calculation();
    ADD_FAILURE() << "flown to " << engine.FlightTime << " s";
  } catch (const orvane::CalcError& e) {
    EXPECT_NE(std::string(e.what()).find("parachute descent diverged"), std::string::npos) << e.what();
  }
  flightfixtures::resetFlight();
  std::filesystem::remove_all(dir);
}
