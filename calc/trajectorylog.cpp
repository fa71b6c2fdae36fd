/*
 * Collects the engine's state into fixed-length log lines, buffers them and writes them to a file
 * descriptor. writelog checks the values, writeLine formats them into the buffer, and flush
 * empties it when the next line would not fit. open must come before writeLine; close throws on
 * failure, while abandon, which the destructor uses, stays silent. In a Monte Carlo run writelog
 * sends just the position to the view and leaves the file alone.
 */
#include "calc/trajectorylog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>

#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

using orvane::CalcError;
using orvane::FileError;

// writeLine ignores the returned end and advances by kLogLineLength, so a change of format must
// change that constant too.
char* formatLogLine(char* out, const double (&values)[kLogColumns]) {
  for (int i = 0; i < kLogColumns; ++i) {
    out = orvane::formatRealTo(out, values[i]);
    if (i < kLogColumns - 2) *out++ = ' ';
  }
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

TrajectoryLogFile::~TrajectoryLogFile() {
  abandon();  // an error already ends the run; nothing more to report
}

void TrajectoryLogFile::open(const std::string& path) {
  if (fd_ >= 0) finish();
  used_ = 0;
  written_ = 0;
  path_ = path;
  // Without O_TRUNC an older, longer log keeps its tail until finish cuts the file to the bytes
  // written.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw FileError(path, std::string("cannot create the trajectory log: ") + std::strerror(errno));
  struct stat st;
  regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

bool TrajectoryLogFile::writeBuffer() noexcept {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
    written_ += n;
  }
  used_ = 0;
  return true;
}

// Keeps the errno of the first failure for close's message, and gives up the descriptor even then,
// so it is not closed twice.
bool TrajectoryLogFile::finish() noexcept {
  bool ok = !regular_ || ::ftruncate(fd_, static_cast<off_t>(written_)) == 0;
  int err = errno;
  if (::close(fd_) != 0 && ok) {
    ok = false;
    err = errno;
  }
  fd_ = -1;
  errno = err;
  return ok;
}

void TrajectoryLogFile::flush() {
  if (used_ == 0) return;
  if (!writeBuffer()) {
    // Dropping the buffer keeps a later abandon from writing the same bytes again.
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
    finish();
    throw;
  }
  if (!finish()) throw FileError(path_, std::string("cannot close the trajectory log: ") + std::strerror(errno));
}

void TrajectoryLogFile::abandon() noexcept {
  if (fd_ < 0) return;
  if (used_ > 0) writeBuffer();
  used_ = 0;
  finish();
}

// Angle between the velocity and the velocity relative to the wind. The 1e-9 terms keep the
// divisor above 0 at standstill, where the cosine is 0 and the result 90.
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
  // Angles past 90 fold back: a cosine of -0.5 gives 60, not 120.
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
  // The order is the file format: quantityValue reads column 17 as PositionY and 18 as this angle.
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
  // Checked before writeLine, so a line with a bad value never enters the buffer.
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
  // TraceStarted is passed before lineWritten sets it, so a trace's first point arrives with 0.
  view_->mcPlot(TraceStarted, x, z);
  lineWritten();
}

void TCalcEngine::lineWritten() {
  if (TraceStarted == 0) TraceStarted = 1;
  view_->serviceOneMessage();
}
