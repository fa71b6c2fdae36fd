// The flights of the example projects and of the Calisto bench project, flown
// by the headless driver, against the log, summary and exports this program
// gave when they were recorded in tests/golden/. Speed work and hardening must
// keep every sound flight byte for byte; a change that means to change a
// result records the new files in the same commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::freshDir;
using testfiles::readFile;

namespace {

const fs::path kGolden = fs::path(ORVANE_SOURCE_DIR) / "tests" / "golden";

int runDriverIn(const fs::path& dir, const std::string& args) {
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(ORVANE_BIN_DIR) + "/orvane-run' " + args +
                          " > stdout.txt 2> stderr.txt";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Byte equality without printing two 100 kB files when they differ.
void expectSameFile(const fs::path& got, const fs::path& want) {
  const std::string a = readFile(got), b = readFile(want);
  if (a == b) return;
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t line = static_cast<size_t>(std::count(b.begin(), b.begin() + static_cast<long>(i), '\n')) + 1;
  ADD_FAILURE() << got.filename() << " differs from " << want << " at byte " << i << " (line " << line << "), sizes "
                << a.size() << " and " << b.size();
}

struct GoldenFlight {
  const char* name;     // file names in tests/golden start with it
  const char* project;  // relative to the source folder
  bool exports;         // also compare two plot data exports
};

const GoldenFlight kFlights[] = {
    {"Apogee", "data/projects/Apogee.OVD", false},
    {"HighPower", "data/projects/HighPower.OVD", true},
    {"Model", "data/projects/Model.OVD", false},
    {"TwoStage", "data/projects/TwoStage.OVD", true},
    {"Wind", "data/projects/Wind.OVD", false},
    {"CALISTO", "tests/fixtures/calisto/CALISTO.OVD", false},
    // Apogee under the drogue, the main chute's opening and a stop between
    // two log lines of the descent.
    {"EarlyDrogue", "tests/fixtures/calisto/EARLYDROGUE.OVD", false},
    // A drogue without area and a main chute that pulls (a negative drag
    // coefficient): descents with nothing to settle at.
    {"DraglessChutes", "tests/fixtures/calisto/DRAGLESSCHUTES.OVD", false},
    {"project_02A", "tests/fixtures/project_02A.OVD", false},
};

// Exports of every flight, of the derived quantities: together they read
// every column of the log back.
const char* const kDerivedExports[][2] = {{"20", "24"}, {"21", "25"}, {"17", "19"}};

}  // namespace

TEST(GoldenFlights, LogSummaryAndExportsAreByteIdenticalToTheRecordedOnes) {
  for (const GoldenFlight& f : kFlights) {
    SCOPED_TRACE(f.name);
    const fs::path dir = freshDir();
    const std::string project = testfiles::quoted(fs::path(ORVANE_SOURCE_DIR) / f.project);
    ASSERT_EQ(runDriverIn(dir, project), 0) << readFile(dir / "stderr.txt");
    expectSameFile(dir / "stdout.txt", kGolden / (std::string(f.name) + ".SUM"));
    expectSameFile(dir / "TRAJ.OUT", kGolden / (std::string(f.name) + ".TRAJ.OUT"));
    if (f.exports) {
      ASSERT_EQ(runDriverIn(dir, "--export Time Altitude a.EXP " + project), 0);
      expectSameFile(dir / "a.EXP", kGolden / (std::string(f.name) + ".Time-Altitude.EXP"));
      ASSERT_EQ(runDriverIn(dir, "--export 23 22 c.EXP " + project), 0);
      expectSameFile(dir / "c.EXP", kGolden / (std::string(f.name) + ".23-22.EXP"));
    }
    for (const auto& q : kDerivedExports) {
      const std::string args = std::string(q[0]) + " " + q[1];
      ASSERT_EQ(runDriverIn(dir, "--export " + args + " d.EXP " + project), 0) << args;
      expectSameFile(dir / "d.EXP", kGolden / (std::string(f.name) + "." + q[0] + "-" + q[1] + ".EXP"));
    }
    fs::remove_all(dir);
  }
}

TEST(GoldenFlights, MonteCarloSeriesSummariesAreByteIdenticalToTheRecordedOnes) {
  // The perturbed runs take the engine's Monte Carlo path, which writes no log.
  const std::string series = "--monte-carlo 20 --seed 7 --range wind-speed -3 3 --range heading -10 10 ";
  const std::string recorded[] = {"CALISTO", "TwoStage", "Wind", "HighPower", "EarlyDrogue", "DraglessChutes"};
  for (const GoldenFlight& f : kFlights) {
    if (std::find(std::begin(recorded), std::end(recorded), f.name) == std::end(recorded)) continue;
    const fs::path golden = kGolden / (std::string(f.name) + ".MC.SUM");
    SCOPED_TRACE(f.name);
    const fs::path dir = freshDir();
    ASSERT_EQ(runDriverIn(dir, series + testfiles::quoted(fs::path(ORVANE_SOURCE_DIR) / f.project)), 0)
        << readFile(dir / "stderr.txt");
    expectSameFile(dir / "stdout.txt", golden);
    fs::remove_all(dir);
  }
}
