#pragma once
// Small data files for the reader tests, written with CR LF line ends into
// a scratch folder of the test process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scratchfolder.h"

namespace datafiletest {

// Writes `lines` (separated by "\n") with CR LF line ends; returns the path.
// The files go into the process's scratch folder, removed when it ends; the
// name is prefixed with the running test's.
inline std::string writeFile(const std::string& name, const std::string& lines) {
  static const testfiles::ScratchFolder folder("orvane_data");
  std::string text;
  for (char c : lines) {
    if (c == '\n')
      text += "\r\n";
    else
      text += c;
  }
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string prefix = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
  const std::string path = (folder.path() / (prefix + name)).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return path;
}

inline std::string fixture(const std::string& name) { return std::string(ORVANE_FIXTURE_DIR) + "/" + name; }
inline std::string sourceFile(const std::string& name) { return std::string(ORVANE_SOURCE_DIR) + "/" + name; }

}  // namespace datafiletest
