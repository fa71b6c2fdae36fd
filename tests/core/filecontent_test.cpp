/*
 * Reads files of several sizes, a kernel file, a missing path and a folder through
 * readFileContent, and checks both the result code and the string. The string must hold the file's
 * bytes after a success and be empty after a failure.
 */
#include "model/filecontent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testfiles.h"

using orvane::FileContentResult;
using orvane::readFileContent;

TEST(FileContent, ReadsTheWholeFileByteForByte) {
  const auto dir = testfiles::freshDir();
  std::string text;
  for (int i = 0; i < 70000; ++i) text += static_cast<char>(i % 251);  // NUL, CR and LF among them
  for (const std::string& want : {std::string(), std::string("x"), text}) {
    testfiles::writeFile(dir / "f", want);
    // Old text in the target shows that it is replaced, even by an empty file.
    std::string got = "old";
    EXPECT_EQ(readFileContent((dir / "f").string(), got), FileContentResult::Read);
    EXPECT_EQ(got, want);
  }
  std::filesystem::remove_all(dir);
}

// Files under /proc report a size of zero, so a reader that trusted the stated size would return
// nothing.
TEST(FileContent, AFileThatStatesNoSizeReadsToItsEnd) {
  std::string got;
  ASSERT_EQ(readFileContent("/proc/self/status", got), FileContentResult::Read);
  EXPECT_NE(got.find("Name:"), std::string::npos);
  EXPECT_EQ(got.back(), '\n');
}

TEST(FileContent, AMissingFileAndAFolderFail) {
  const auto dir = testfiles::freshDir();
  std::string got = "old";
  EXPECT_EQ(readFileContent((dir / "missing").string(), got), FileContentResult::CannotOpen);
  EXPECT_EQ(got, "");
  got = "old";
  EXPECT_EQ(readFileContent(dir.string(), got), FileContentResult::CannotRead);
  EXPECT_EQ(got, "");
  std::filesystem::remove_all(dir);
}
