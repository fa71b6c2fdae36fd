#pragma once
// Small data files for the reader tests, written with CR LF line ends into
// the test's temporary directory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace datafiletest {

// Writes `lines` (separated by "\n") with CR LF line ends; returns the path.
// The name is prefixed with the running test's, since ctest runs tests as
// parallel processes sharing one temporary directory; the process id keeps
// builds that test at the same time apart.
inline std::string writeFile(const std::string& name, const std::string& lines) {
  std::string text;
  for (char c : lines) {
    if (c == '\n') text += "\r\n";
    else text += c;
  }
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string prefix = (test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "") +
                             std::to_string(::getpid()) + ".";
  const std::string path = ::testing::TempDir() + prefix + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return path;
}

inline std::string fixture(const std::string& name) { return std::string(ORVANE_FIXTURE_DIR) + "/" + name; }
inline std::string sourceFile(const std::string& name) { return std::string(ORVANE_SOURCE_DIR) + "/" + name; }

}  // namespace datafiletest
