// Runs of orvane-run side by side in one program folder, and runs killed
// part-way: each run shows and exports its own flight, and TRAJ.OUT is always
// one whole flight, the last one that finished.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "boundeddriver.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "data";

// Model.OVD started at `altitude` (as the file writes it) under a 100 m2
// parachute of drag coefficient `cd` opened at 7 s, flown at `step` seconds:
// a light rocket drifting down for long.
std::string driftingModel(const std::string& altitude, const std::string& cd, const std::string& step) {
  std::vector<std::string> lines = testfiles::splitLines(readFile(kData / "projects/Model.OVD"), "\r\n");
  EXPECT_EQ(lines[2].substr(lines[2].size() - 23), " 1.00000000000000E-0002");
  lines[2].replace(lines[2].size() - 23, 23, " " + step);
  EXPECT_EQ(lines[4].substr(0, 23), " 0.00000000000000E+0000");
  lines[4].replace(0, 23, " " + altitude);
  std::string& chute = lines.back();
  EXPECT_EQ(chute.substr(0, 48), " 1.20000000000000E-0001   8.50000000000000E-0001");
  chute.replace(0, 48, " 1.00000000000000E+0002   " + cd);
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The hidden files left in dir.
std::vector<std::string> hiddenFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  return names;
}

// A program folder of the test's own, removed whatever the test's outcome.
struct Folder {
  fs::path dir = testfiles::freshDir();
  ~Folder() { fs::remove_all(dir); }
};

}  // namespace

TEST(SideBySide, EachRunExportsItsOwnFlightAndLeavesOneWholeLog) {
  Folder f;
  const fs::path& dir = f.dir;
  fs::copy(kData, dir, fs::copy_options::recursive);
  writeFile(dir / "SLOW.OVD",
            driftingModel("0.00000000000000E+0000", "8.50000000000000E-0001", "1.00000000000000E-0002"));
  const std::vector<std::string> slow = {"--export", "Time", "Altitude", "A.EXP", "SLOW.OVD"};
  const std::vector<std::string> quick = {"projects/TwoStage.OVD"};

  // Each alone first.
  ASSERT_EQ(boundeddriver::run(dir, slow), 0) << readFile(dir / "stderr.txt");
  const std::string slowExport = readFile(dir / "A.EXP");
  const std::string slowLog = readFile(dir / "TRAJ.OUT");
  const std::string slowSummary = readFile(dir / "stdout.txt");
  ASSERT_EQ(boundeddriver::run(dir, quick), 0) << readFile(dir / "stderr.txt");
  const std::string quickLog = readFile(dir / "TRAJ.OUT");
  const std::string quickSummary = readFile(dir / "stdout.txt");
  ASSERT_NE(slowLog, quickLog);

  for (int pair = 0; pair < 16; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    fs::remove(dir / "A.EXP");
    const pid_t a = boundeddriver::start(dir, slow, "a.out", "a.err");
    const pid_t b = boundeddriver::start(dir, quick, "b.out", "b.err");
    EXPECT_EQ(boundeddriver::wait(a), 0) << readFile(dir / "a.err");
    EXPECT_EQ(boundeddriver::wait(b), 0) << readFile(dir / "b.err");
    EXPECT_TRUE(readFile(dir / "A.EXP") == slowExport) << "the export is not the slow flight's";
    EXPECT_EQ(readFile(dir / "a.out"), slowSummary);
    EXPECT_EQ(readFile(dir / "b.out"), quickSummary);
    const std::string log = readFile(dir / "TRAJ.OUT");
    EXPECT_TRUE(log == slowLog || log == quickLog)
        << "TRAJ.OUT is neither flight whole (" << log.size() << " bytes)";
    EXPECT_EQ(hiddenFiles(dir), std::vector<std::string>{});
  }
}

// A run killed part-way over an older, longer log leaves that log whole,
// and nothing of its own.
TEST(SideBySide, AKilledRunLeavesThePreviousLogWhole) {
  Folder f;
  const fs::path& dir = f.dir;
  writeFile(dir / "LONG.OVD",
            driftingModel("1.00000000000000E+0003", "1.00000000000000E+0001", "1.00000000000000E-0003"));
  // Seconds of computing from 5 km up: it is killed long before its end.
  writeFile(dir / "KILLED.OVD",
            driftingModel("5.00000000000000E+0003", "1.00000000000000E+0001", "1.00000000000000E-0003"));
  ASSERT_EQ(boundeddriver::run(dir, {"LONG.OVD"}), 0) << readFile(dir / "stderr.txt");
  const std::string longLog = readFile(dir / "TRAJ.OUT");
  ASSERT_GT(longLog.size(), 1000000u);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const pid_t pid = boundeddriver::start(dir, {"KILLED.OVD"}, "stdout.txt", "stderr.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_EQ(boundeddriver::wait(pid), -1) << "the run ended before it was killed";
    EXPECT_TRUE(readFile(dir / "TRAJ.OUT") == longLog) << "TRAJ.OUT is no longer the previous flight whole";
    EXPECT_EQ(hiddenFiles(dir), std::vector<std::string>{});
  }
}

// A hidden log that no process holds is a dead process's: the next run
// removes it. One a live process holds stays.
TEST(SideBySide, TheLogsOfDeadProcessesAreRemoved) {
  Folder f;
  const fs::path& dir = f.dir;
  fs::copy_file(kData / "projects/Model.OVD", dir / "Model.OVD");
  writeFile(dir / ".orvane-log-deadrun1", "a flight cut short\r\n");
  writeFile(dir / ".orvane-log-liverun", "a flight under way\r\n");
  writeFile(dir / ".orvane-AbCdEf", "a save under way");
  const int held = ::open((dir / ".orvane-log-liverun").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(boundeddriver::run(dir, {"Model.OVD"}), 0) << readFile(dir / "stderr.txt");
  ::close(held);
  std::vector<std::string> left = hiddenFiles(dir);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".orvane-AbCdEf", ".orvane-log-liverun"}));
}
