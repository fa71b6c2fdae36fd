// The trajectory log file of a run: written beside the log under a lock,
// swapped for it when the run ends, and kept open for reading back; the
// file the swap takes out waits, hidden, for the process's next run.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "calc/trajectorylog.h"
#include "model/atomicfile.h"
#include "model/errors.h"

using orvane::FileError;

namespace {

// The prefix of a log's hidden name. Such a file that no process holds
// locked is left by a process that died; the next one to name a log in the
// folder removes it.
constexpr const char* kHiddenPrefix = ".orvane-log-";

// One log file this process holds open, and which file it is.
struct HeldLog {
  int fd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
};

// The process's log files: the last finished flight, open for reading
// (renaming a later log over its name leaves it whole until it is closed),
// and the flight before it under its hidden name, for the next run to write
// over.
struct LogFiles {
  HeldLog finished;
  std::string finishedPath;
  HeldLog spare;
  std::string spareName;
  std::string spareFolder;

  ~LogFiles() {
    dropSpare();
    if (finished.fd >= 0) ::close(finished.fd);
  }
  void dropSpare() {
    if (spare.fd < 0) return;
    ::unlink(spareName.c_str());
    ::close(spare.fd);
    spare.fd = -1;
    spareName.clear();
  }
};

LogFiles& logFiles() {
  static LogFiles files;
  return files;
}

// Fixed ahead of the rename that swaps a file's name: the file is locked
// before it has a name, so a process looking for files of dead runs never
// takes it for one.
bool lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

std::string folderOf(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A fresh hidden name in folder.
std::string hiddenName(const std::string& folder) {
  static std::minstd_rand random(
      static_cast<unsigned>(::getpid()) ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = folder + "/" + kHiddenPrefix;
  for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// Removes the hidden logs of dead processes from folder: those nobody holds locked.
void removeDeadLogs(const std::string& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kHiddenPrefix, 0) != 0) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lock(fd)) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// Gives the unnamed file at fd a fresh hidden name in folder.
bool nameUnnamed(int fd, const std::string& folder, std::string& name) {
  removeDeadLogs(folder);
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = hiddenName(folder);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc, linking by the descriptor itself needs privileges.
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

// Puts the file named from in the place of to. Swapping the two names is
// one step, and unlike a rename over the old file it does not make the file
// system write the new one out at once (ext4 does so for a replaced file);
// from then names the old file. Where nothing is at to yet, or the file
// system cannot swap, a plain rename; from then names nothing.
bool swapInto(const std::string& from, const std::string& to, bool& swapped) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    swapped = true;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return true;
    swapped = false;
    if (errno == EINVAL) return ::rename(from.c_str(), to.c_str()) == 0;
    if (errno != ENOENT) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EEXIST) return false;  // a log put there meanwhile: swap with it
  }
  errno = EBUSY;
  return false;
}

}  // namespace

TrajectoryLogFile::~TrajectoryLogFile() {
  abandon();  // an error already ends the run; nothing more to report
}

void TrajectoryLogFile::open(const std::string& path) {
  if (fd_ >= 0) abandon();
  used_ = 0;
  written_ = 0;
  failed_ = false;
  path_ = path;
  tempName_.clear();
  const orvane::ReplacedFile old = orvane::checkReplaceable(path);
  target_ = old.target;
  folder_ = folderOf(target_);
  LogFiles& files = logFiles();
  // The spare is used while its hidden name still leads to it.
  struct stat st {};
  if (files.spare.fd >= 0 && (files.spareFolder != folder_ || ::stat(files.spareName.c_str(), &st) != 0 ||
                              st.st_dev != files.spare.dev || st.st_ino != files.spare.ino))
    files.dropSpare();
  if (files.spare.fd >= 0) {
    fd_ = files.spare.fd;
    dev_ = files.spare.dev;
    ino_ = files.spare.ino;
    // As the file is now: it may have been written to while it was the log.
    oldSize_ = st.st_size;
    oldMode_ = st.st_mode & 07777;
    tempName_ = std::move(files.spareName);
    files.spare.fd = -1;
    files.spareName.clear();
  } else {
    // Unnamed until the run ends, so that a run killed part-way leaves nothing.
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0 && !lock(fd_)) {
      ::close(fd_);
      fd_ = -1;
    } else if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      tempName_ = folder_ + "/" + kHiddenPrefix + "XXXXXX";
      fd_ = ::mkstemp(tempName_.data());
      if (fd_ < 0) tempName_.clear();
      if (fd_ >= 0 && !lock(fd_)) drop();
    }
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
      const int err = errno;
      drop();
      throw FileError(path, std::string("cannot create the trajectory log: ") + std::strerror(err));
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    oldSize_ = 0;
    oldMode_ = 0;
  }
  // A file taken over keeps the permission bits the log had, and its owner.
  const bool otherOwner = old.exists && (old.uid != ::geteuid() || old.gid != ::getegid());
  if ((oldMode_ != old.mode || otherOwner) && !orvane::adoptAttributes(fd_, old)) {
    const int err = errno;
    drop();
    throw FileError(path, std::string("cannot set the trajectory log's permissions: ") + std::strerror(err));
  }
  oldMode_ = old.mode;
}

bool TrajectoryLogFile::writeBuffer() noexcept {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t n = ::pwrite(fd_, buffer_ + done, used_ - done, static_cast<off_t>(written_));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(n);
    written_ += n;
  }
  used_ = 0;
  return true;
}

bool TrajectoryLogFile::putInPlace() noexcept {
  // A file written over still holds the end of a longer, older flight.
  if (oldSize_ > written_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) return false;
  oldSize_ = written_;
  if (tempName_.empty() && !nameUnnamed(fd_, folder_, tempName_)) return false;
  bool swapped = false;
  if (!swapInto(tempName_, target_, swapped)) return false;
  LogFiles& files = logFiles();
  // The hidden name now holds the older log: this process's last flight is
  // kept for its next run; anything else (a log of another process, of a
  // run before this process) loses the name.
  struct stat st {};
  if (swapped && files.finished.fd >= 0 && ::stat(tempName_.c_str(), &st) == 0 &&
      st.st_dev == files.finished.dev && st.st_ino == files.finished.ino) {
    files.dropSpare();
    files.spare = files.finished;
    files.spareName = tempName_;
    files.spareFolder = folder_;
  } else {
    if (swapped) ::unlink(tempName_.c_str());
    if (files.finished.fd >= 0) ::close(files.finished.fd);
  }
  tempName_.clear();
  files.finished = {fd_, static_cast<dev_t>(dev_), static_cast<ino_t>(ino_)};
  files.finishedPath = path_;
  fd_ = -1;
  return true;
}

void TrajectoryLogFile::drop() noexcept {
  const int err = errno;
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  errno = err;
}

void TrajectoryLogFile::flush() {
  if (used_ == 0) return;
  if (!writeBuffer()) {
    used_ = 0;
    throw FileError(path_, std::string("cannot write the trajectory log: ") + std::strerror(errno));
  }
}

void TrajectoryLogFile::writeLine(const double (&values)[kLogColumns]) {
  if (fd_ < 0) throw FileError(path_, "the trajectory log is not open");
  if (kBufferSize - used_ < static_cast<std::size_t>(kLogLineLength)) flush();
  formatLogLine(buffer_ + used_, values);
  used_ += kLogLineLength;
}

void TrajectoryLogFile::close() {
  if (fd_ < 0) return;
  try {
    flush();
  } catch (...) {
    drop();
    throw;
  }
  if (!putInPlace()) {
    const int err = errno;
    drop();
    throw FileError(path_, std::string("cannot put the trajectory log in place: ") + std::strerror(err));
  }
}

void TrajectoryLogFile::abandon() noexcept {
  if (fd_ < 0) return;
  if (used_ > 0 && !failed_) writeBuffer();
  used_ = 0;
  if (failed_ || !putInPlace()) drop();
}

orvane::FileContentResult readTrajectoryLog(const std::string& path, std::string& content,
                                            const std::function<void(std::string_view)>& seen) {
  const LogFiles& files = logFiles();
  if (files.finished.fd >= 0 && files.finishedPath == path)
    return orvane::readFileContent(files.finished.fd, content, seen);
  return orvane::readFileContent(path, content, seen);
}
