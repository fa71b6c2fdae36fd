#pragma once
// Files and folders for the project, plot and driver tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testfiles {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// An empty folder named after the running test and the process, since ctest
// runs the tests as parallel processes sharing one temporary directory (and
// several builds may run their tests at once).
inline std::filesystem::path freshDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvane_" + std::string(test->test_suite_name()) + "." +
                                                test->name() + "." + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A path in single quotes for a shell command line. Built by appending: GCC 12
// at -O3 takes "'" + std::string for an overlapping copy (a false positive).
inline std::string quoted(const std::filesystem::path& p) {
  std::string s = "'";
  s += p.string();
  s += '\'';
  return s;
}

// Runs orvane-run in dir; returns its exit status and fills out and err.
inline int runDriver(const std::filesystem::path& dir, const std::string& args, std::string& out,
                     std::string& err) {
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(ORVANE_BIN_DIR) + "/orvane-run' " +
                          args + " > stdout.txt 2> stderr.txt";
  const int status = std::system(cmd.c_str());
  out = readFile(dir / "stdout.txt");
  err = readFile(dir / "stderr.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::vector<std::string> splitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> v;
  size_t pos = 0;
  for (size_t e; (e = text.find(end, pos)) != std::string::npos; pos = e + end.size())
    v.push_back(text.substr(pos, e - pos));
  if (pos < text.size()) v.push_back(text.substr(pos));
  return v;
}

}  // namespace testfiles
