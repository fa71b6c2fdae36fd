#pragma once
// The trajectory log "TRAJ.OUT": one line per logged step of 18 numbers in the
// 23-character real form, a blank after each of the first 16 and none between
// the 17th and the 18th (the 18th is never negative, so its own leading blank
// separates it), CR LF at the end. The file is streamed during a run.
#include <cstddef>
#include <string>

inline constexpr int kLogColumns = 18;
inline constexpr int kLogLineLength = kLogColumns * 23 + 16 + 2;  // 430 characters and CR LF

// Lays out one log line at out (no terminator); returns out + kLogLineLength.
char* formatLogLine(char* out, const double (&values)[kLogColumns]);

// A buffered log file. Errors raise FileError with the file's name. The file
// is written over and cut to its new length when it is closed, not emptied
// when it is opened: a file emptied and written again is flushed to the disk
// on its close by some file systems (ext4), which costs more than the flight.
class TrajectoryLogFile {
 public:
  TrajectoryLogFile() = default;
  ~TrajectoryLogFile();
  TrajectoryLogFile(const TrajectoryLogFile&) = delete;
  TrajectoryLogFile& operator=(const TrajectoryLogFile&) = delete;

  // Creates the file, or empties it when it exists.
  void open(const std::string& path);
  void writeLine(const double (&values)[kLogColumns]);
  // Writes what is buffered and closes; a failing close is an error too.
  void close();
  // After an error: writes what it can and closes, reporting nothing more.
  void abandon() noexcept;
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  void flush();
  // Writes the buffer; false with errno set when the file refuses it.
  bool writeBuffer() noexcept;
  // Cuts a regular file to what this run wrote and closes it.
  bool finish() noexcept;

  static constexpr std::size_t kBufferSize = 64 * 1024;
  int fd_ = -1;
  bool regular_ = false;  // a device or a pipe cannot be cut to length
  long long written_ = 0;
  std::string path_;
  char buffer_[kBufferSize];
  std::size_t used_ = 0;
};
