// The flights of the example projects and of the Calisto bench project, flown
// by the headless driver, against the log, summary and exports this program
// gave when they were recorded in tests/golden/. Speed work and hardening must
// keep every sound flight byte for byte; a change that means to change a
// result records the new files (scripts/record-golden.sh) in the same commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "calc/calcengine.h"
#include "calc/compassimpact.h"
#include "calc/flightsummary.h"
#include "calc/montecarlo.h"
#include "calc/montecarlorandom.h"
#include "calc/plotvectors.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "model/textformat.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::freshDir;
using testfiles::readFile;

namespace {

const fs::path kGolden = fs::path(ORVANE_SOURCE_DIR) / "tests" / "golden";

int runDriverIn(const fs::path& dir, const std::string& args) {
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(ORVANE_BIN_DIR) + "/orvane-run' " +
                          args + " > stdout.txt 2> stderr.txt";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Byte equality without printing two 100 kB files when they differ. Either
// file missing is a failure: both would read as empty and compare equal.
void expectSameFile(const fs::path& got, const fs::path& want) {
  if (!fs::is_regular_file(want)) return ADD_FAILURE() << "no recorded file " << want;
  if (!fs::is_regular_file(got)) return ADD_FAILURE() << "the driver wrote no " << got.filename();
  const std::string a = readFile(got), b = readFile(want);
  if (a == b) return;
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t line = static_cast<size_t>(std::count(b.begin(), b.begin() + static_cast<long>(i), '\n')) + 1;
  ADD_FAILURE() << got.filename() << " differs from " << want << " at byte " << i << " (line " << line
                << "), sizes " << a.size() << " and " << b.size();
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
    {"project_02A", "tests/fixtures/project_02A.OVD", false},
};

// Exports of every flight, of the derived quantities: together they read
// every column of the log back.
const char* const kDerivedExports[][2] = {{"20", "24"}, {"21", "25"}, {"17", "19"}};

// The flights whose Monte Carlo series summary is recorded, and the series.
const char* const kSeriesFlights[] = {"CALISTO", "TwoStage", "Wind", "HighPower", "EarlyDrogue"};
const char* const kSeries = "--monte-carlo 20 --seed 7 --range wind-speed -3 3 --range heading -10 10 ";

const GoldenFlight* flightNamed(const std::string& name) {
  for (const GoldenFlight& f : kFlights)
    if (name == f.name) return &f;
  return nullptr;
}

// The names of the files the tests below compare with, as scripts/record-golden.sh
// records them.
std::vector<std::string> comparedFiles() {
  std::vector<std::string> names;
  for (const GoldenFlight& f : kFlights) {
    const std::string n = f.name;
    names.insert(names.end(), {n + ".SUM", n + ".TRAJ.OUT"});
    if (f.exports) names.insert(names.end(), {n + ".Time-Altitude.EXP", n + ".23-22.EXP"});
    for (const auto& q : kDerivedExports) names.push_back(n + "." + q[0] + "-" + q[1] + ".EXP");
  }
  for (const char* n : kSeriesFlights) names.push_back(std::string(n) + ".MC.SUM");
  // The drag-less chutes, flown from memory by their own test below.
  names.insert(names.end(), {"DraglessChutes.SUM", "DraglessChutes.TRAJ.OUT", "DraglessChutes.MC.SUM"});
  for (const auto& q : kDerivedExports)
    names.push_back(std::string("DraglessChutes.") + q[0] + "-" + q[1] + ".EXP");
  std::sort(names.begin(), names.end());
  return names;
}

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
  for (const char* name : kSeriesFlights) {
    SCOPED_TRACE(name);
    const GoldenFlight* f = flightNamed(name);
    if (!f) {
      ADD_FAILURE() << "a recorded series of an unknown flight";
      continue;
    }
    const fs::path dir = freshDir();
    ASSERT_EQ(runDriverIn(dir, kSeries + testfiles::quoted(fs::path(ORVANE_SOURCE_DIR) / f->project)), 0)
        << readFile(dir / "stderr.txt");
    expectSameFile(dir / "stdout.txt", kGolden / (std::string(name) + ".MC.SUM"));
    fs::remove_all(dir);
  }
}

TEST(GoldenFlights, EveryRecordedFileIsCompared) {
  // A recorded file no test compares with would keep a result nobody checks.
  std::vector<std::string> recorded;
  for (const auto& e : fs::directory_iterator(kGolden)) recorded.push_back(e.path().filename().string());
  std::sort(recorded.begin(), recorded.end());
  const std::vector<std::string> compared = comparedFiles();
  std::vector<std::string> unchecked;
  std::set_difference(recorded.begin(), recorded.end(), compared.begin(), compared.end(),
                      std::back_inserter(unchecked));
  EXPECT_EQ(unchecked, std::vector<std::string>{}) << "recorded files that no test compares with";
  EXPECT_EQ(recorded.size(), compared.size());
}

namespace {

// The impact table of orvane-run --monte-carlo: the run, the place east and
// north of the tower, its distance and its bearing.
struct ImpactTable : NullFlightView, MonteCarloView {
  std::string text = " Run            X            Y     Distance  Bearing\n";
  std::vector<std::pair<double, double>> pending;
  void drop(double x, double y) override { pending.push_back({x, y}); }
  void runDone(int run) override {
    for (const auto& [x, y] : pending) {
      const orvane::ImpactPoint p = orvane::impactPoint(x, y, Globals::FlightHeading);
      text += orvane::formatInt(run, 4) + orvane::formatFixed(p.east, 13, 2) +
              orvane::formatFixed(p.north, 13, 2) + orvane::formatFixed(p.range, 13, 2) +
              orvane::formatFixed(TCalcEngine::TouchdownBearing(x, y, Globals::FlightHeading), 9, 2) + "\n";
    }
    pending.clear();
  }
};

std::string summaryText() {
  std::string text;
  for (const std::string& l : Globals::SummaryLines) text += l + "\n";
  return text;
}

}  // namespace

// A drogue without area and a main chute that pulls (a negative drag
// coefficient): descents with nothing to settle at. No dialog, and so no
// project, holds such chutes any more; the engine still flies them as it did
// when they were recorded, from memory.
TEST(GoldenFlights, TheDraglessChutesFlownFromMemoryAreByteIdenticalToTheRecordedOnes) {
  const fs::path fixture = fs::path(ORVANE_SOURCE_DIR) / "tests/fixtures/calisto/DRAGLESSCHUTES.OVD";
  std::vector<std::string> lines = testfiles::splitLines(readFile(fixture), "\r\n");
  ASSERT_EQ(lines.size(), 19u);
  ASSERT_EQ(lines[17].substr(0, 23), " 0.00000000000000E+0000");
  ASSERT_EQ(lines[18].substr(24, 24), " -1.00000000000000E-0003");
  lines[17].replace(0, 23, "1");
  lines[18].replace(24, 24, "1");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";

  const fs::path dir = freshDir();
  Globals::SetProgramDirectory(dir.string());
  const auto open = [&] {
    ProjectConfig cfg = CaptureProject();
    orvane::TextReader in(text, fixture.string());
    ASSERT_TRUE(ReadProjectText(in, cfg));
    RebuildTables(cfg, fixture.parent_path().string());
    CommitProject(std::move(cfg));
    Globals::Parachutes[1]->ParachuteArea = 0;
    Globals::Parachutes[2]->ParachuteCd = -0.001;
  };
  open();
  {
    NullFlightView view;
    TCalcEngine engine(&view);
    engine.Run_Calculation();
  }
  const fs::path golden = kGolden / "DraglessChutes";
  testfiles::writeFile(dir / "stdout.txt", summaryText());
  expectSameFile(dir / "stdout.txt", golden.string() + ".SUM");
  expectSameFile(dir / "TRAJ.OUT", golden.string() + ".TRAJ.OUT");
  for (const auto& q : kDerivedExports) {
    const int xq = std::stoi(q[0]), yq = std::stoi(q[1]);
    LoadPlotVectors(xq, yq);
    Globals::ExportFileName = (dir / "d.EXP").string();
    ExportPlotData(plotQuantity(xq).name, plotQuantity(yq).name, plotQuantity(xq).unit,
                   plotQuantity(yq).unit);
    expectSameFile(dir / "d.EXP", golden.string() + "." + q[0] + "-" + q[1] + ".EXP");
  }

  // The series of the other golden flights, as orvane-run runs it.
  open();
  Globals::ClearDeviations();
  Globals::GlobalDeviations.WindSpeed = {-3, 3, true};
  Globals::GlobalDeviations.FlightHeading = {-10, 10, true};
  Globals::MonteCarloRuns = 20;
  McRandom random(7);
  ImpactTable table;
  TCalcEngine engine(&table);
  TMonteCarloSeries series(engine, table, [&random] { return random.uniform(); });
  series.MonteCarlo();
  Globals::ClearDeviations();
  testfiles::writeFile(dir / "mc.txt", summaryText() + table.text);
  expectSameFile(dir / "mc.txt", golden.string() + ".MC.SUM");
  Globals::ClearProject();
  fs::remove_all(dir);
}
