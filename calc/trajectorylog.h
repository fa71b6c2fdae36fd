#pragma once
// The trajectory log "TRAJ.OUT": one line per logged step of 18 numbers in the
// 23-character real form, a blank after each of the first 16 and none between
// the 17th and the 18th (the 18th is never negative, so its own leading blank
// separates it), CR LF at the end. The file is streamed during a run.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "model/filecontent.h"

inline constexpr int kLogColumns = 18;
inline constexpr int kLogLineLength = kLogColumns * 23 + 16 + 2;  // 430 characters and CR LF

// Lays out one log line at out (no terminator); returns out + kLogLineLength.
char* formatLogLine(char* out, const double (&values)[kLogColumns]);

// A buffered log file. Errors raise FileError with the file's name. A run
// writes to a file of its own beside the log, locked and unnamed (or under a
// hidden name) while it runs, and swaps it for the log in one rename when it
// ends: a run beside it in the same folder, or one killed part-way, never
// mixes its lines into this one's, and the log on disk is always one whole
// flight. The file the swap takes out is this process's flight before the
// last one; the next run writes over it, since a file created and deleted on
// every run costs more than a short flight. Nothing is synced to the disk.
class TrajectoryLogFile {
 public:
  TrajectoryLogFile() = default;
  ~TrajectoryLogFile();
  TrajectoryLogFile(const TrajectoryLogFile&) = delete;
  TrajectoryLogFile& operator=(const TrajectoryLogFile&) = delete;

  // Starts a log that will replace path. A link is followed to its file; a
  // path that is no regular file, or is read-only, is refused and left alone.
  void open(const std::string& path);
  void writeLine(const double (&values)[kLogColumns]);
  // Writes what is buffered and puts the log in place; a failure is an error
  // too. The log stays open for readTrajectoryLog.
  void close();
  // After an error: writes what it can and puts the lines in place,
  // reporting nothing more; a log that could not be written is dropped.
  void abandon() noexcept;
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  void flush();
  // Writes the buffer; false with errno set when the file refuses it.
  bool writeBuffer() noexcept;
  // Swaps the log in for its target and keeps it open for reading; false
  // with errno set when it cannot.
  bool putInPlace() noexcept;
  // Closes the log and removes its name from the folder.
  void drop() noexcept;

  static constexpr std::size_t kBufferSize = 64 * 1024;
  int fd_ = -1;
  bool failed_ = false;  // a write failed: the lines on disk are not whole
  long long written_ = 0;
  // What the file held when the run took it over, and its identity.
  long long oldSize_ = 0;
  unsigned oldMode_ = 0;
  unsigned long long dev_ = 0, ino_ = 0;
  std::string path_;
  std::string target_;    // the file path leads to
  std::string folder_;    // the target's folder
  std::string tempName_;  // the log's hidden name, once it has one
  char buffer_[kBufferSize];
  std::size_t used_ = 0;
};

// The whole log at path into content, as readFileContent does. A log this
// process put at path is read from the file it wrote, which it keeps open:
// what it shows is its own last flight, whatever a run beside it has put
// at path since.
orvane::FileContentResult readTrajectoryLog(const std::string& path, std::string& content,
                                            const std::function<void(std::string_view)>& seen);
