// The example projects of the program folder and the headless driver that
// opens and flies them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/trajectorylog.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::freshDir;
using testfiles::readFile;
using testfiles::runDriver;
using testfiles::splitLines;

namespace {

// Collects the files whose extension is exactly ".OVD"; the comparison is case-sensitive, so a
// name ending in ".ovd" is passed over. A directory that cannot be opened throws, which fails the
// calling test.
std::vector<fs::path> exampleProjects() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "data" / "projects"))
    if (e.path().extension() == ".OVD") out.push_back(e.path());
  // Directory iteration has no specified order; sorting makes the tests visit the projects in the
  // same sequence on each run.
  std::sort(out.begin(), out.end());
  return out;
}

// Globals is state shared by the whole process, so it is cleared on both sides of each test:
// nothing left by an earlier test gets in, and nothing loaded here gets out.
class ExampleProjects : public ::testing::Test {
 protected:
  void SetUp() override { Globals::ClearProject(); }
  void TearDown() override { Globals::ClearProject(); }
};

TEST_F(ExampleProjects, SavedAgainEachIsByteIdentical) {
  const std::vector<fs::path> projects = exampleProjects();
  // Without a minimum count, an empty list would skip the loop and pass without comparing
  // anything.
  ASSERT_GE(projects.size(), 5u);
  const fs::path dir = freshDir();
  for (const fs::path& p : projects) {
    Globals::ProjectFileName = p.string();
    ASSERT_EQ(OpenProject(), 0) << p;
    // The open project is renamed into the scratch directory before saving, so the copy is written
    // there and the example stays as the reference for the comparison.
    Globals::ProjectFileName = (dir / p.filename()).string();
    SaveProject();
    EXPECT_EQ(readFile(Globals::ProjectFileName), readFile(p)) << p.filename();
  }
  fs::remove_all(dir);
}

TEST_F(ExampleProjects, HighPowerFliesAFileMotorWithAFileDragTable) {
  Globals::ProjectFileName = (fs::path(ORVANE_SOURCE_DIR) / "data/projects/HighPower.OVD").string();
  ASSERT_EQ(OpenProject(), 0);
  // Motors and stages are numbered from 1, so the counts are checked with fatal assertions before
  // entry 1 is dereferenced.
  ASSERT_GE(Globals::MotorCount, 1);
  ASSERT_GE(Globals::StageCount, 1);
  EXPECT_EQ(Globals::Motors[1]->MotorType, 2);
  EXPECT_EQ(Globals::Motors[1]->ThrustFileName, "**");
  EXPECT_EQ(Globals::Stages[1]->DragType, 2);
  EXPECT_EQ(Globals::Stages[1]->DragFileName, "**");
}

TEST(OrvaneRun, FliesAnExampleProjectAndWritesItsLogInTheCurrentDirectory) {
  const fs::path dir = freshDir();
  const std::string project = (fs::path(ORVANE_SOURCE_DIR) / "data/projects/HighPower.OVD").string();
  std::string out, err;
  ASSERT_EQ(runDriver(dir, "'" + project + "'", out, err), 0) << err;
  EXPECT_EQ(err, "");

  const std::vector<std::string> summary = splitLines(out, "\n");
  // Fatal, because the checks below index the first and last lines.
  ASSERT_GT(summary.size(), 20u);
  EXPECT_EQ(summary[0].substr(0, 8), "Project:");
  EXPECT_NE(out.find("Trajectory Data:"), std::string::npos);
  EXPECT_NE(out.find("Apogee"), std::string::npos);
  EXPECT_NE(out.find("Touchdown"), std::string::npos);
  EXPECT_EQ(summary.back().substr(0, 27), "Nominal Touchdown Position:");

  const std::string log = readFile(dir / "TRAJ.OUT");
  ASSERT_FALSE(log.empty());
  // The log must end in a complete line; the split below removes the CR LF from each one.
  ASSERT_EQ(log.substr(log.size() - 2), "\r\n");
  const std::vector<std::string> lines = splitLines(log, "\r\n");
  ASSERT_GT(lines.size(), 100u);
  // kLogLineLength counts the CR LF that the split took away, hence the 2 added back.
  for (const std::string& l : lines) ASSERT_EQ(l.size() + 2, static_cast<size_t>(kLogLineLength)) << l;
  EXPECT_EQ(lines[0].substr(0, 23), " 0.00000000000000E+0000");
  // A touchdown ends the log with three identical lines of the final state.
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 1], lines[n - 2]);
  EXPECT_EQ(lines[n - 2], lines[n - 3]);
  fs::remove_all(dir);
}

TEST(OrvaneRun, EveryExampleProjectOpensAndFlies) {
  const fs::path dir = freshDir();
  for (const fs::path& p : exampleProjects()) {
    std::string out, err;
    ASSERT_EQ(runDriver(dir, testfiles::quoted(p), out, err), 0) << p << ": " << err;
    EXPECT_NE(out.find("Trajectory Data:"), std::string::npos) << p;
    const std::vector<std::string> lines = splitLines(readFile(dir / "TRAJ.OUT"), "\r\n");
    EXPECT_GT(lines.size(), 10u) << p;
    // A parachute is let go near apogee, as a flyer times the delay: opened
    // at a hundred metres per second it would tear off.
    for (const std::string& l : splitLines(out, "\n"))
      if (l.rfind("Parachute ", 0) == 0 && l.find('[') == std::string::npos) {
        // Dropping the nine letters of "Parachute" leaves the numbers: " 12.5 300 8" would read as
        // time 12.5, altitude 300 and speed 8.
        std::istringstream in(l.substr(9));
        double t = 0, altitude = 0, speed = 0;
        in >> t >> altitude >> speed;
        EXPECT_LT(speed, 60) << p.filename() << ": " << l;
      }
    // This flight is expected to end without a touchdown, so the word must not occur anywhere in
    // its output; the other projects must report a landing position.
    if (p.filename() == "Apogee.OVD") {
      EXPECT_NE(out.find("Apogee"), std::string::npos);
      EXPECT_EQ(out.find("Touchdown"), std::string::npos);
    } else {
      EXPECT_NE(out.find("Nominal Touchdown Position:"), std::string::npos) << p;
    }
  }
  fs::remove_all(dir);
}

TEST(OrvaneRun, ExportsTwoQuantitiesOfTheFlight) {
  const fs::path dir = freshDir();
  const std::string project = (fs::path(ORVANE_SOURCE_DIR) / "data/projects/Model.OVD").string();
  std::string out, err;
  ASSERT_EQ(runDriver(dir, "--export Range Altitude plot.EXP '" + project + "'", out, err), 0) << err;
  const std::vector<std::string> log = splitLines(readFile(dir / "TRAJ.OUT"), "\r\n");
  const std::vector<std::string> exp = splitLines(readFile(dir / "plot.EXP"), "\r\n");
  // Two heading lines, names and units, come before one line for each log line, so a log of 500
  // lines gives 502. The log's 23-character fields start every 24 characters, at 0, 24 and 48; the
  // export puts three blanks between them.
  ASSERT_EQ(exp.size(), log.size() + 2);
  // Both heading lines come to 76 characters: 27 for time, 23 for range and 26 for altitude.
  EXPECT_EQ(exp[0], " Time" + std::string(22, ' ') + " Range" + std::string(17, ' ') + "    Altitude" +
                        std::string(14, ' '));
  EXPECT_EQ(exp[1],
            " [s]" + std::string(23, ' ') + " [m]" + std::string(19, ' ') + "    [m]" + std::string(19, ' '));
  // Each point: time, range and height of its log line.
  for (size_t k = 0; k < log.size(); ++k)
    ASSERT_EQ(exp[k + 2],
              log[k].substr(0, 23) + "   " + log[k].substr(24, 23) + "   " + log[k].substr(48, 23))
        << k;

  // Numbers work as well as names; "Time" on one axis gives two columns.
  ASSERT_EQ(runDriver(dir, "--export 1 25 aoa.EXP '" + project + "'", out, err), 0) << err;
  // Quantity 1 is the time, which already fills the first column, so only quantity 25 is added: 23
  // + 26 = 49 characters, the same as two fields of 23 with three blanks between.
  EXPECT_EQ(splitLines(readFile(dir / "aoa.EXP"), "\r\n")[0],
            " Time" + std::string(18, ' ') + "    Wind Induced AOA" + std::string(6, ' '));
  fs::remove_all(dir);
}

TEST(OrvaneRun, ReportsErrorsOnStandardErrorWithStatusOne) {
  const fs::path dir = freshDir();
  // Each temporary stream closes at the end of its statement, so the file is complete before the
  // driver reads it. Binary mode keeps the CR LF as written.
  std::ofstream(dir / "bad.OVD", std::ios::binary) << "03a\r\nlower-case tag\r\n";
  std::ofstream(dir / "short.OVD", std::ios::binary) << "03A\r\nname\r\n 1.0E+0000\r\n";
  // The two export cases name bad.OVD but expect a message about the quantity, which requires the
  // arguments to be checked before the project is opened.
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"bad.OVD", "Error: Invalid File Format"},
      {"short.OVD", "short.OVD, line"},
      {"missing.OVD", "missing.OVD"},
      {"--export Range Nothing x.EXP bad.OVD", "\"Nothing\" is not the name of a plot quantity"},
      {"--export 0 3 x.EXP bad.OVD", "plot quantity 0 is not one of 1 to 25"},
      {"", "usage: orvane-run"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(runDriver(dir, c.args, out, err), 1) << c.args;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
    EXPECT_EQ(out, "") << c.args;
  }
  // None of the failed runs above may leave a log behind.
  EXPECT_FALSE(fs::exists(dir / "TRAJ.OUT"));
  fs::remove_all(dir);
}

}  // namespace
