#include "calc/trajectorylog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <random>

#include "calc/calcengine.h"
#include "model/atomicfile.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

using orvane::CalcError;
using orvane::FileError;

char* formatLogLine(char* out, const double (&values)[kLogColumns]) {
  for (int i = 0; i < kLogColumns; ++i) {
    out = orvane::formatRealTo(out, values[i]);
    if (i < kLogColumns - 2) *out++ = ' ';
  }
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

namespace {

// The log of the last run that finished, kept open for reading. Renaming a
// later log over its name leaves this file whole until it is closed.
struct FinishedLog {
  int fd = -1;
  std::string path;
  ~FinishedLog() {
    if (fd >= 0) ::close(fd);
  }
  void replace(int newFd, const std::string& newPath) {
    if (fd >= 0) ::close(fd);
    fd = newFd;
    path = newPath;
  }
};

FinishedLog& finishedLog() {
  static FinishedLog log;
  return log;
}

std::string folderOf(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A fresh hidden name in folder: the scratch file's name until the rename.
std::string scratchName(const std::string& folder) {
  static std::minstd_rand random(
      static_cast<unsigned>(::getpid()) ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = folder + "/.orvane-";
  for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// Gives the unnamed file at fd a fresh hidden name in folder.
bool nameUnnamed(int fd, const std::string& folder, std::string& name) {
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = scratchName(folder);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc, linking by the descriptor itself needs privileges.
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

}  // namespace

TrajectoryLogFile::~TrajectoryLogFile() {
  abandon();  // an error already ends the run; nothing more to report
}

void TrajectoryLogFile::open(const std::string& path) {
  if (fd_ >= 0) abandon();
  used_ = 0;
  failed_ = false;
  path_ = path;
  tempName_.clear();
  const orvane::ReplacedFile old = orvane::checkReplaceable(path);
  target_ = old.target;
  const std::string folder = folderOf(target_);
  // Unnamed until the run ends, so that a run killed part-way leaves nothing.
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    tempName_ = folder + "/.orvane-XXXXXX";
    fd_ = ::mkstemp(tempName_.data());
    if (fd_ < 0) tempName_.clear();
  }
  if (fd_ < 0) throw FileError(path, std::string("cannot create the trajectory log: ") + std::strerror(errno));
  if (!orvane::adoptAttributes(fd_, old)) {
    const int err = errno;
    drop();
    throw FileError(path, std::string("cannot set the trajectory log's permissions: ") + std::strerror(err));
  }
}

bool TrajectoryLogFile::writeBuffer() noexcept {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
  return true;
}

bool TrajectoryLogFile::putInPlace() noexcept {
  if (tempName_.empty() && !nameUnnamed(fd_, folderOf(target_), tempName_)) return false;
  if (::rename(tempName_.c_str(), target_.c_str()) != 0) return false;
  tempName_.clear();
  finishedLog().replace(fd_, path_);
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
  const FinishedLog& log = finishedLog();
  if (log.fd >= 0 && log.path == path) return orvane::readFileContent(log.fd, content, seen);
  return orvane::readFileContent(path, content, seen);
}

double TCalcEngine::AngleOfAttack(double vx, double vz, double vy, double windX, double windY) {
  const double rx = vx - windX;
  const double ry = vy - windY;
  double c = (vx * rx + vy * ry + vz * vz) /
             (std::sqrt(vx * vx + vz * vz + vy * vy + 1e-9) * std::sqrt(rx * rx + vz * vz + ry * ry + 1e-9));
  // Rounding can carry the cosine of two almost parallel vectors past 1.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  if (c == 0) return 90;
  const double s = std::sqrt(1 - c * c);
  return std::fabs(std::atan(s / c)) * 180 / std::numbers::pi;
}

void TCalcEngine::writelog() {
  if (Globals::MonteCarloActive) {
    plotLine(FlightTime, PositionX, PositionZ);
    return;
  }
  catchUpAir();
  const bool chute = ChuteOpen;
  double chuteCd = 0;
  if (chute) {
    if (ReferenceArea == 0)
      throw CalcError(
          "The active stage has a rocket diameter of 0: the parachute's drag coefficient "
          "cannot be referred to its cross-section.");
    chuteCd = ChuteDragArea / ReferenceArea;
  }
  const double values[kLogColumns] = {
      FlightTime,
      PositionX,
      PositionZ < 0 ? 0.0 : PositionZ,
      VelocityX,
      VelocityZ,
      AccelX,
      AccelZ,
      CurrentMass,
      CurrentThrust,
      LocalGravity,
      chute ? 0.5 * AirDensity * VelocityZ * VelocityZ * ChuteDragArea : DragForce,
      MachNumber,
      chute ? chuteCd : DragCoefficient,
      AirDensity,
      AirPressure,
      AirTemperature,
      PositionY,
      WindSpeedNow <= 0 ? 0.0 : AngleOfAttack(VelocityX, VelocityZ, VelocityY, WindX, WindY),
  };
  for (int i = 0; i < kLogColumns; ++i) {
    if (!std::isfinite(values[i]))
      throw CalcError("The calculation diverged at " + orvane::formatFixed(FlightTime, 0, 3) + " s: value " +
                      std::to_string(i + 1) + " of the trajectory log is not a finite number.");
  }
  TrajFile.writeLine(values);
  lineWritten();
}

void TCalcEngine::plotLine(double time, double x, double z) {
  if (!std::isfinite(x) || !std::isfinite(z))
    throw CalcError("The calculation diverged at " + orvane::formatFixed(time, 0, 3) +
                    " s: the position is not a finite number.");
  view_->mcPlot(TraceStarted, x, z);
  lineWritten();
}

void TCalcEngine::lineWritten() {
  if (TraceStarted == 0) TraceStarted = 1;
  view_->serviceOneMessage();
}
