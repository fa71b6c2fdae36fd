// Saving through a temporary file and a rename: what the save does to links,
// permissions, files that must not be replaced, open readers, planted
// entries, long names and a full disk.
#include "model/atomicfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "model/errors.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using orvane::FileError;
using orvane::writeFileAtomically;
using testfiles::freshDir;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

// Follows links, so a link reports its target's mode. The mask drops the file type and keeps the
// permission, setuid, setgid and sticky bits. If stat fails, the zeroed struct makes the result 0
// and the failure is recorded.
mode_t modeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// The names in a folder, to see that no temporary file is left behind.
std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before they are compared
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// The message of the FileError a save raises, or "" when it succeeds.
std::string saveError(const fs::path& p, const std::string& text) {
  // Only FileError is caught; another exception type escapes and fails the test. Callers search
  // the result for a text, so an unexpected success, "", fails their check too.
  try {
    writeFileAtomically(p.string(), text);
  } catch (const FileError& e) {
    return e.what();
  }
  return "";
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = freshDir(); }
  void TearDown() override {
    std::error_code ec;
    // Removing entries needs write permission on the folder, so the owner's rights are added back
    // first. The error_code overloads keep a failed cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

}  // namespace

TEST_F(AtomicFileTest, ANewFileGetsTheTextAndTheUmaskMode) {
  // The umask belongs to the whole process, so it is fixed for the expected 0666 & ~022 = 0644 and
  // put back right after the save.
  const mode_t mask = ::umask(022);
  writeFileAtomically((dir / "new.OVD").string(), "text\r\n");
  ::umask(mask);
  EXPECT_EQ(readFile(dir / "new.OVD"), "text\r\n");
  EXPECT_EQ(modeOf(dir / "new.OVD"), 0644u);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"new.OVD"});
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions) {
  // A rename brings in a new file with its own mode, so the old mode has to be carried over. None
  // of these three equals the 0644 that a new file gets under umask 022.
  for (const mode_t mode : {0600u, 0640u, 0755u}) {
    const fs::path p = dir / "kept.TXT";
    writeFile(p, "old");
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    writeFileAtomically(p.string(), "new");
    EXPECT_EQ(readFile(p), "new");
    EXPECT_EQ(modeOf(p), mode) << std::oct << mode;
  }
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysAndItsTargetGetsTheText) {
  fs::create_directories(dir / "real");
  writeFile(dir / "real" / "project.OVD", "old");
  ASSERT_EQ(::chmod((dir / "real" / "project.OVD").c_str(), 0600), 0);
  // A relative link, and a link to that link.
  fs::create_symlink("real/project.OVD", dir / "link.OVD");
  fs::create_symlink(dir / "link.OVD", dir / "link2.OVD");
  // The save has to follow link2 to link to real/project.OVD. Renaming onto the name as given
  // would turn link2 into a plain file and leave the project old.
  writeFileAtomically((dir / "link2.OVD").string(), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link.OVD"));
  EXPECT_TRUE(fs::is_symlink(dir / "link2.OVD"));
  EXPECT_EQ(readFile(dir / "real" / "project.OVD"), "new");
  EXPECT_EQ(modeOf(dir / "real" / "project.OVD"), 0600u);
  // The target's folder holds the project alone, so no temporary file stayed beside it.
  EXPECT_EQ(entries(dir / "real"), std::vector<std::string>{"project.OVD"});

  // A dangling link: the save creates its target.
  fs::create_symlink("real/later.OVD", dir / "dangling.OVD");
  writeFileAtomically((dir / "dangling.OVD").string(), "created");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.OVD"));
  EXPECT_EQ(readFile(dir / "real" / "later.OVD"), "created");

  // A loop of links is refused with the system's reason.
  fs::create_symlink("loopB", dir / "loopA");
  fs::create_symlink("loopA", dir / "loopB");
  EXPECT_NE(saveError(dir / "loopA", "x").find(std::strerror(ELOOP)), std::string::npos);
}

TEST_F(AtomicFileTest, WhatIsNoRegularWritableFileIsRefusedAndLeftAlone) {
  fs::create_directories(dir / "folder.OVD");
  ASSERT_EQ(::mkfifo((dir / "pipe.TXT").c_str(), 0644), 0);
  fs::create_symlink("pipe.TXT", dir / "pipelink.TXT");
  writeFile(dir / "readonly.OVD", "keep me");
  ASSERT_EQ(::chmod((dir / "readonly.OVD").c_str(), 0444), 0);
  struct Case {
    const char* name;
    const char* says;
  } cases[] = {
      {"folder.OVD", "not a regular file"},
      {"pipe.TXT", "not a regular file"},
      {"pipelink.TXT", "not a regular file"},
      {"readonly.OVD", "read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = saveError(dir / c.name, "new text");
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder.OVD"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.TXT"));
  EXPECT_TRUE(fs::is_symlink(dir / "pipelink.TXT"));
  EXPECT_EQ(readFile(dir / "readonly.OVD"), "keep me");
  EXPECT_EQ(modeOf(dir / "readonly.OVD"), 0444u);
  EXPECT_EQ(entries(dir),
            (std::vector<std::string>{"folder.OVD", "pipe.TXT", "pipelink.TXT", "readonly.OVD"}));
}

TEST_F(AtomicFileTest, AReaderOfTheOldFileGoesOnReadingTheOldText) {
  // A save that writes over the file instead of renaming a new one over it
  // changes what an open reader sees; this holds for any user, not only for
  // one who may mount a full disk.
  const fs::path p = dir / "project.OVD";
  writeFile(p, "the old project");
  const int reader = ::open(p.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  struct stat before {};
  ASSERT_EQ(::fstat(reader, &before), 0);
  writeFileAtomically(p.string(), "the new project, longer");
  char text[64] = {};
  const ssize_t n = ::pread(reader, text, sizeof text, 0);
  struct stat after {};
  EXPECT_EQ(::stat(p.c_str(), &after), 0);
  ::close(reader);
  EXPECT_EQ(std::string(text, n > 0 ? static_cast<size_t>(n) : 0), "the old project");
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(readFile(p), "the new project, longer");
}

TEST_F(AtomicFileTest, APlantedTemporaryNameIsNeverFollowed) {
  // The names a save creates in the folder, seen as it creates them.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
  auto createdNames = [&] {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
      for (char* e = buffer; e < buffer + n;
           e += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(e)->len)
        names.emplace_back(reinterpret_cast<inotify_event*>(e)->name);
    return names;
  };

  // A first save shows the temporary name; the next save must not take it
  // again, so a link planted there to a file of someone else's stays unused.
  const fs::path target = dir / "summary.TXT";
  writeFileAtomically(target.string(), "first");
  const std::vector<std::string> created = createdNames();
  ASSERT_EQ(created.size(), 1u) << "a save creates exactly one temporary file";
  ASSERT_NE(created[0], "summary.TXT");
  writeFile(dir / "victim", "precious");
  fs::create_symlink(dir / "victim", dir / created[0]);
  createdNames();
  writeFileAtomically(target.string(), "summary");
  ::close(watch);
  EXPECT_EQ(readFile(target), "summary");
  EXPECT_EQ(readFile(dir / "victim"), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / created[0]));
  std::vector<std::string> left{created[0], "summary.TXT", "victim"};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(entries(dir), left);
}

TEST_F(AtomicFileTest, ANameAsLongAsANameCanBeIsSaved) {
  // 255 bytes is the usual limit for one name on Linux, so a temporary name made by appending to
  // the target's would be too long. The length includes ".OVD": 251 times 'n' plus 4.
  for (const size_t length : {246u, 250u, 255u}) {
    const fs::path p = dir / (std::string(length - 4, 'n') + ".OVD");
    writeFileAtomically(p.string(), "long");
    EXPECT_EQ(readFile(p), "long") << length;
    // The second save takes the path that replaces an existing file.
    writeFileAtomically(p.string(), "again");
    EXPECT_EQ(readFile(p), "again") << length;
  }
  EXPECT_EQ(entries(dir).size(), 3u);
}

TEST_F(AtomicFileTest, ErrorsNameTheSystemsReason) {
  const std::string message = saveError(dir / "no-such-folder" / "x.OVD", "x");
  EXPECT_NE(message.find("x.OVD"), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
}

TEST_F(AtomicFileTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  // Mounting needs privileges that an ordinary user lacks, so the test is skipped there instead of
  // failing.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small tmpfs can be mounted here (" << std::strerror(errno)
                 << "); the full-disk save needs one";
  struct Unmount {
    const fs::path& at;
    // Runs when the test body ends, also after a failed check, and so before TearDown removes the
    // folder. MNT_DETACH takes the mount out of the tree even while something still uses it.
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const fs::path p = disk / "project.OVD";
  writeFile(p, "the old project");
  // 256 KiB cannot fit on a 64 KiB disk, so writing fails partway, before anything may replace the
  // old project.
  const std::string message = saveError(p, std::string(256 * 1024, 'x'));
  EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << message;
  EXPECT_EQ(readFile(p), "the old project");
  // The half-written temporary file must be gone as well, or it would go on filling the disk.
  EXPECT_EQ(entries(disk), std::vector<std::string>{"project.OVD"});
}
