/*
 * Checks the trajectory log at both of its levels: formatLogLine, which lays out one line of fixed
 * length, and TrajectoryLogFile, which writes such lines to disk. The file tests put an older log
 * in place first, then open, write and end the run, and compare the bytes left on disk. A finished
 * run must leave nothing of the older log, while a run that fails on a full disk must leave it
 * untouched.
 */
#include "calc/trajectorylog.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "model/errors.h"
#include "model/textformat.h"
#include "tests/core/flightfixtures.h"

using flightfixtures::readFile;
using flightfixtures::scratchDirectory;

namespace {

// Gives neighbouring columns different values, so two swapped columns show up.
void fill(double (&v)[kLogColumns], double base) {
  for (int i = 0; i < kLogColumns; ++i) v[i] = base + i;
}

}  // namespace

TEST(TrajectoryLog, LineLayout) {
  double v[kLogColumns];
  fill(v, 0);
  v[0] = 1000;
  v[1] = -0.25;
  v[16] = -2.5;  // lateral position: negative, right before the angle of attack
  v[17] = 12;
  char buf[kLogLineLength + 1];
  char* end = formatLogLine(buf, v);
  // The first 16 columns take 24 characters, 23 for the number with its sign place and one space.
  // The last two have no space after them: 16 * 24 + 2 * 23 + 2 for the line end is 432.
  ASSERT_EQ(end - buf, 432);
  const std::string line(buf, kLogLineLength);
  EXPECT_EQ(line.substr(0, 48), " 1.00000000000000E+0003 -2.50000000000000E-0001 ");
  EXPECT_EQ(line.substr(360, 72),
            " 1.50000000000000E+0001 -2.50000000000000E+0000 1.20000000000000E+0001\r\n");
  for (int k = 0; k < 16; ++k) EXPECT_EQ(line[static_cast<size_t>(k) * 24 + 23], ' ') << k;
  EXPECT_EQ(line.find('\r'), 430u);
}

TEST(TrajectoryLog, FileIsBufferedAndComplete) {
  const std::string dir = scratchDirectory("trajlogfile");
  const std::string path = dir + "TRAJ.OUT";
  {
    // Older content, so the size check below also proves that none of it is left.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("an older flight\r\n", f);
    std::fclose(f);
  }
  TrajectoryLogFile log;
  log.open(path);  // written over the old file
  double v[kLogColumns];
  const int n = 400;  // more than one buffer's worth
  for (int i = 0; i < n; ++i) {
    fill(v, i);
    log.writeLine(v);
  }
  log.close();
  EXPECT_FALSE(log.isOpen());
  const std::string all = readFile(path);
  ASSERT_EQ(all.size(), static_cast<size_t>(n) * 432);
  for (int i : {0, 151, n - 1}) {
    fill(v, i);
    // Exactly one line long: formatLogLine must not add a terminating zero.
    char buf[kLogLineLength];
    formatLogLine(buf, v);
    EXPECT_EQ(all.substr(static_cast<size_t>(i) * 432, 432), std::string(buf, kLogLineLength)) << i;
  }
  std::filesystem::remove_all(dir);
}

TEST(TrajectoryLog, ALongerOlderLogIsCutToTheNewOneHoweverTheRunEnds) {
  // The file is written over, not emptied first: whatever ends the run, no
  // line of the older flight may stay behind the new ones.
  const std::string dir = scratchDirectory("trajlogcut");
  const std::string path = dir + "TRAJ.OUT";
  enum class End { Close, Abandon, Destroy };
  for (End end : {End::Close, End::Abandon, End::Destroy}) {
    SCOPED_TRACE(static_cast<int>(end));
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      // 1000 lines of 35 bytes, far more than the 864 bytes of the two new lines.
      for (int i = 0; i < 1000; ++i) std::fputs("a line of an older, longer flight\r\n", f);
      std::fclose(f);
    }
    double v[kLogColumns];
    fill(v, 7);
    {
      TrajectoryLogFile log;
      log.open(path);
      log.writeLine(v);
      log.writeLine(v);
      // For Destroy neither call is made, and the destructor at the end of the block has to cut
      // the file.
      if (end == End::Close) log.close();
      if (end == End::Abandon) log.abandon();
    }
    char buf[kLogLineLength];
    formatLogLine(buf, v);
    const std::string line(buf, kLogLineLength);
    EXPECT_EQ(readFile(path), line + line);
  }
  std::filesystem::remove_all(dir);
}

TEST(TrajectoryLog, Errors) {
  TrajectoryLogFile log;
  double v[kLogColumns];
  fill(v, 0);
  // Writing before a successful open is an error and is not ignored.
  EXPECT_THROW(log.writeLine(v), orvane::FileError);
  EXPECT_THROW(log.open("/nonexistent-folder/TRAJ.OUT"), orvane::FileError);
  EXPECT_FALSE(log.isOpen());
  // A device is no log: refused before a line is written to it.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_THROW(log.open("/dev/full"), orvane::FileError);
    EXPECT_FALSE(log.isOpen());
  }
}

TEST(TrajectoryLog, AFullDiskIsReportedAndKeepsTheOlderLog) {
  const std::string dir = scratchDirectory("trajlogfull");
  const std::string disk = dir + "disk";
  std::filesystem::create_directories(disk);
  // Mounting needs privileges that a test run may not have, so a refusal skips the test.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    // Before the skip, because GTEST_SKIP returns from the test.
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "no small tmpfs can be mounted here (" << std::strerror(errno) << ")";
  }
  const std::string path = disk + "/TRAJ.OUT";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("an older flight\r\n", f);
    std::fclose(f);
  }
  double v[kLogColumns];
  fill(v, 0);
  for (bool abandon : {false, true}) {
    SCOPED_TRACE(abandon ? "abandoned" : "closed");
    TrajectoryLogFile log;
    log.open(path);
    try {
      // 400 lines are 172800 bytes, the disk holds 65536.
      for (int i = 0; i < 400; ++i) log.writeLine(v);  // more than the disk holds
      if (abandon)
        log.abandon();
      else
        log.close();
      // Only close has to report the failure if no writeLine did; an abandoned run may end without
      // an error.
      if (!abandon) ADD_FAILURE() << "a failed write was reported as success";
    } catch (const orvane::FileError& e) {
      EXPECT_EQ(e.fileName(), path);
      EXPECT_NE(std::string(e.what()).find(std::strerror(ENOSPC)), std::string::npos) << e.what();
      log.abandon();
    }
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(readFile(path), "an older flight\r\n");
    // One entry means that the failed run left no second file beside the log.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk), std::filesystem::directory_iterator()),
              1);
  }
  ::umount2(disk.c_str(), MNT_DETACH);
  std::filesystem::remove_all(dir);
}
