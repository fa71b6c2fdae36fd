// Embedded thrust tables on open: a table that belongs to the project's time
// step is taken as saved; one whose step was edited by hand in the file is
// resampled to the project's step, and the open says so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "model/errors.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::freshDir;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

class EmbeddedThrust : public ::testing::Test {
 protected:
  void SetUp() override { Globals::ClearProject(); }
  void TearDown() override { Globals::ClearProject(); }
};

std::vector<fs::path> everyProject() {
  std::vector<fs::path> out;
  for (const char* dir : {"data/projects", "tests/fixtures"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ORVANE_SOURCE_DIR) / dir))
      if (e.path().extension() == ".OVD") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// HighPower.OVD with only its time step changed, from 0.01 to 0.001.
std::string handEditedHighPower() {
  std::string text = readFile(fs::path(ORVANE_SOURCE_DIR) / "data/projects/HighPower.OVD");
  const std::string step = "1.00000000000000E-0002\r\n";
  const size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
  const size_t at = text.find(step, line3);
  EXPECT_LT(at, text.find('\n', line3) + 1);
  text.replace(at, step.size(), "1.00000000000000E-0003\r\n");
  return text;
}

int runDriver(const fs::path& dir, const std::string& project, std::string& out) {
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(ORVANE_BIN_DIR) + "/orvane-run' '" +
                          project + "' > stdout.txt 2> stderr.txt";
  const int status = std::system(cmd.c_str());
  out = readFile(dir / "stdout.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Every example and fixture project keeps its tables exactly as its file holds them.
TEST_F(EmbeddedThrust, EveryProjectAsSavedIsTakenUnchanged) {
  const std::vector<fs::path> projects = everyProject();
  ASSERT_GE(projects.size(), 8u);
  int embedded = 0, opened = 0;
  for (const fs::path& p : projects) {
    ProjectConfig raw = CaptureProject();
    Globals::ProjectFileName = p.string();
    try {
      ASSERT_TRUE(ReadProjectFile(p.string(), raw)) << p;
      ASSERT_EQ(OpenProject(), 0) << p;
    } catch (const orvane::OrvaneError&) {
      continue;  // a damaged fixture, or one naming a data file not beside it
    }
    ++opened;
    EXPECT_TRUE(OpenProjectNotes.empty()) << p;
    for (size_t k = 0; k < raw.Motors.size(); ++k) {
      if (raw.Motors[k].ThrustFileName != "**") continue;
      ++embedded;
      EXPECT_EQ(Globals::Motors[k + 1]->Thrust, raw.Motors[k].Thrust) << p << " motor " << k + 1;
      EXPECT_EQ(Globals::Motors[k + 1]->TotalImpulse, raw.Motors[k].TotalImpulse) << p;
    }
  }
  EXPECT_GE(opened, 7);
  EXPECT_GE(embedded, 3);
}

TEST_F(EmbeddedThrust, HandEditedTimeStepResamplesTheTable) {
  const fs::path dir = freshDir();
  writeFile(dir / "HP.OVD", handEditedHighPower());
  ProjectConfig raw = CaptureProject();
  ASSERT_TRUE(ReadProjectFile((dir / "HP.OVD").string(), raw));
  ASSERT_EQ(raw.TimeStep, 0.001);

  Globals::ProjectFileName = (dir / "HP.OVD").string();
  ASSERT_EQ(OpenProject(), 0);
  ASSERT_EQ(OpenProjectNotes.size(), 1u);
  EXPECT_EQ(OpenProjectNotes[0],
            "Motor 1: thrust table resampled from the time step 0.010000 s to 0.001000 s");
  const TMotorRec& m = *Globals::Motors[1];
  // Ten samples a step of the file's table now, with the same impulse.
  int last = 0;
  double sum = 0;
  for (int j = 0; j < kThrustSamples; ++j) {
    sum += m.Thrust[static_cast<size_t>(j)];
    if (m.Thrust[static_cast<size_t>(j)] != 0) last = j;
  }
  EXPECT_NEAR(last, 3350, 10);
  EXPECT_NEAR(sum * 0.001, raw.Motors[0].TotalImpulse, 0.002 * raw.Motors[0].TotalImpulse);
  EXPECT_EQ(m.Thrust[10], raw.Motors[0].Thrust[1]);

  // Opened again, the resampled table fits and stays.
  const auto resampled = m.Thrust;
  OpenProjectNotes.clear();
  Globals::ProjectFileName = (dir / "HP.OVD").string();
  SaveProject();
  ASSERT_EQ(OpenProject(), 0);
  EXPECT_TRUE(OpenProjectNotes.empty());
  for (size_t j = 0; j < resampled.size(); ++j)
    ASSERT_NEAR(Globals::Motors[1]->Thrust[j], resampled[j], 1e-9 * std::abs(resampled[j])) << j;
  fs::remove_all(dir);
}

// The flight of the edited copy is the flight of the original, flown at the
// finer step: the parachutes open and it lands minutes later, not at 9 s.
TEST_F(EmbeddedThrust, HandEditedTimeStepFliesTheSameRocket) {
  const fs::path dir = freshDir();
  writeFile(dir / "HP.OVD", handEditedHighPower());
  std::string edited, original;
  ASSERT_EQ(runDriver(dir, (dir / "HP.OVD").string(), edited), 0);
  ASSERT_EQ(runDriver(dir, (fs::path(ORVANE_SOURCE_DIR) / "data/projects/HighPower.OVD").string(), original),
            0);
  const auto field = [](const std::string& summary, const std::string& row, int column) {
    const size_t at = summary.find("\n" + row);
    if (at == std::string::npos) return -1.0;
    std::istringstream in(summary.substr(at + 1 + row.size()));
    double v = 0;
    for (int i = 0; i <= column; ++i) in >> v;
    return v;
  };
  EXPECT_NEAR(field(edited, "Apogee", 1), field(original, "Apogee", 1), 0.02 * field(original, "Apogee", 1));
  EXPECT_NEAR(field(edited, "Touchdown", 0), field(original, "Touchdown", 0),
              0.03 * field(original, "Touchdown", 0));
  EXPECT_NE(edited.find("\nParachute"), std::string::npos);
  fs::remove_all(dir);
}
