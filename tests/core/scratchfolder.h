#pragma once
// A folder of the process's own under the temporary directory, removed with
// everything in it when the process ends: the tests and benchmarks leave
// nothing behind. The process id keeps parallel test processes, and builds
// that test at the same time, apart.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testfiles {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testfiles
