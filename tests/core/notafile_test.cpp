// Files that are not files: TRAJ.OUT as a link, a device, a pipe, a folder
// or a read-only file, and devices and pipes given as input. A link leads
// to the file it names; anything else is refused with its reason, at once,
// and left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boundeddriver.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

const fs::path kData = fs::path(ORVANE_SOURCE_DIR) / "data";

struct Folder {
  fs::path dir = testfiles::freshDir();
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

bool hasHiddenFile(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string()[0] == '.') return true;
  return false;
}

}  // namespace

TEST(NotAFile, TrajectoryLogForms) {
  Folder f;
  const fs::path& dir = f.dir;
  fs::copy_file(kData / "projects/Model.OVD", dir / "Model.OVD");
  const std::vector<std::string> run = {"--export", "Time", "Altitude", "A.EXP", "Model.OVD"};
  ASSERT_EQ(boundeddriver::run(dir, run), 0) << readFile(dir / "stderr.txt");
  const std::string log = readFile(dir / "TRAJ.OUT");
  const std::string exported = readFile(dir / "A.EXP");

  const fs::path traj = dir / "TRAJ.OUT";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;  // nullptr: the run succeeds
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a link to a file",
       [&] {
         writeFile(dir / "LOG.REAL", "an older flight\r\n");
         fs::create_symlink("LOG.REAL", traj);
       },
       nullptr,
       [&] {
         EXPECT_TRUE(fs::is_symlink(traj));
         EXPECT_TRUE(readFile(dir / "LOG.REAL") == log);
       }},
      {"a dangling link", [&] { fs::create_symlink("NEW.LOG", traj); }, nullptr,
       [&] {
         EXPECT_TRUE(fs::is_symlink(traj));
         EXPECT_TRUE(readFile(dir / "NEW.LOG") == log);
       }},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", traj); },
       "TRAJ.OUT: is not a regular file", [&] { EXPECT_EQ(fs::read_symlink(traj), "/dev/null"); }},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(traj.c_str(), 0644), 0); }, "TRAJ.OUT: is not a regular file",
       [&] { EXPECT_TRUE(fs::is_fifo(traj)); }},
      {"a folder", [&] { fs::create_directory(traj); }, "TRAJ.OUT: is not a regular file",
       [&] { EXPECT_TRUE(fs::is_directory(traj)); }},
      // Refused also when root could write it, as every other saved file is.
      {"read-only",
       [&] {
         writeFile(traj, "an older flight\r\n");
         fs::permissions(traj, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "TRAJ.OUT: the file is read-only", [&] { EXPECT_EQ(readFile(traj), "an older flight\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"TRAJ.OUT", "A.EXP", "LOG.REAL", "NEW.LOG"}) fs::remove_all(dir / name);
    c.make();
    const int status = boundeddriver::run(dir, run, std::chrono::seconds(30));
    const std::string err = readFile(dir / "stderr.txt");
    if (c.says) {
      EXPECT_EQ(status, 1);
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
      EXPECT_FALSE(fs::exists(dir / "A.EXP")) << "an export of no flight";
    } else {
      EXPECT_EQ(status, 0) << err;
      EXPECT_TRUE(readFile(dir / "A.EXP") == exported);
    }
    c.check();
    EXPECT_FALSE(hasHiddenFile(dir));
  }
}

// A device never ends and a pipe may never open: each is refused before a
// byte is read, by every reader the driver offers.
TEST(NotAFile, InputsThatAreDevicesOrPipes) {
  Folder f;
  const fs::path& dir = f.dir;
  ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0644), 0);
  const std::vector<std::vector<std::string>> runs = {
      {"/dev/zero"},
      {"/dev/urandom"},
      {"PIPE"},
      {"--export", "Time", "Altitude", "A.EXP", "PIPE"},
      {"--balloon-wind", "/dev/zero", "OUT.WPR"},
      {"--balloon-wind", "PIPE", "OUT.WPR"},
      {"--import-gps", "data", "/dev/zero", "OUT.RAN"},
      {"--import-gps", "nmea", "PIPE", "OUT.RAN"},
  };
  for (const std::vector<std::string>& args : runs) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    SCOPED_TRACE(line);
    EXPECT_EQ(boundeddriver::run(dir, args, std::chrono::seconds(30)), 1);
    const std::string err = readFile(dir / "stderr.txt");
    // The input is the last argument, or the one before the output file.
    const bool writes = args[0] == "--balloon-wind" || args[0] == "--import-gps";
    const std::string input = args[args.size() - (writes ? 2 : 1)];
    EXPECT_NE(err.find(input + ": is not a regular file"), std::string::npos) << err;
    for (const char* out : {"A.EXP", "OUT.WPR", "OUT.RAN", "TRAJ.OUT"})
      EXPECT_FALSE(fs::exists(dir / out)) << out;
  }
}

// Memory running out while a file is read is an error naming the file, not
// the bare "std::bad_alloc" of the library.
TEST(NotAFile, AFileTooLargeForTheMemoryIsNamed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
  Folder f;
  const fs::path big = f.dir / "BIG.OVD";
  writeFile(big, "03A\r\n");
  fs::resize_file(big, 8ull << 30);  // sparse: no disk is used
  const std::string cmd = "cd " + testfiles::quoted(f.dir) + " && ulimit -v 1000000 && timeout 30 " +
                          testfiles::quoted(fs::path(ORVANE_BIN_DIR) / "orvane-run") +
                          " BIG.OVD > stdout.txt 2> stderr.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = readFile(f.dir / "stderr.txt");
  EXPECT_NE(err.find("BIG.OVD: cannot be read: there is not enough memory to hold it"), std::string::npos)
      << err;
  EXPECT_EQ(err.find("bad_alloc"), std::string::npos) << err;
#endif
}
