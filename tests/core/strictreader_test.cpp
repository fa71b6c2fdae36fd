// What every reader of the program's text files gets from TextReader: the
// line ends it knows, the files it refuses, the words that are no number and
// how an error message quotes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/plotvectors.h"
#include "model/dragtable.h"
#include "model/errors.h"
#include "model/projectfile.h"
#include "model/textformat.h"
#include "model/textreader.h"
#include "model/thrusttable.h"
#include "model/windprofile.h"
#include "testfiles.h"

namespace fs = std::filesystem;
using orvane::FileError;
using orvane::FormatError;
using orvane::TextReader;

namespace {

// The message of the FormatError that reading one real raises.
std::string realError(const std::string& text) {
  // "f.THR" is only a label for the messages; the text comes from memory and no file is opened.
  TextReader r(text, "f.THR");
  try {
    r.readLine();
    r.readReal();
  } catch (const FormatError& e) {
    return e.what();
  }
  // Reached when the number was accepted; the empty string then matches none of the expected
  // messages.
  return "";
}

}  // namespace

TEST(StrictReader, ALoneCREndsALineAsCRLFAndLFDo) {
  TextReader r("comment\r1 2\r3\r\n4\n5 rest\rlast\r", "mac.WPR");
  EXPECT_EQ(r.readLine(), "comment");
  EXPECT_EQ(r.readReal(), 1);
  EXPECT_EQ(r.lineNo(), 2);
  // Drops the unread " 2"; without this call the next readReal would return 2 and not 3.
  r.skipLine();
  EXPECT_EQ(r.readReal(), 3);
  EXPECT_EQ(r.lineNo(), 3);
  EXPECT_EQ(r.readReal(), 4);
  EXPECT_EQ(r.lineNo(), 4);
  EXPECT_EQ(r.readReal(), 5);
  EXPECT_EQ(r.readLine(), " rest");
  EXPECT_EQ(r.readLine(), "last");
  EXPECT_EQ(r.lineNo(), 7);
  EXPECT_TRUE(r.atEof());
  // An error names the line a lone CR began.
  EXPECT_EQ(realError("c\r\r1,5\r"), "f.THR, line 3: '1,5' is not a number");
}

TEST(StrictReader, AWordWithANulIsNoNumber) {
  const std::string word(
      "8\0"
      "5.0",
      5);
  double v = -1;
  EXPECT_FALSE(orvane::parseReal(word, v));
  EXPECT_FALSE(orvane::parseRealUnbounded(word, v));
  long long n = 0;
  EXPECT_FALSE(orvane::parseInteger(std::string("7\0", 2), n));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(realError("c\n" + word + "\n"), "f.THR, line 2: '8\\x005.0' is not a number");
  TextReader ints(std::string("7\0", 2), "p.OVD");
  EXPECT_THROW(ints.readInteger(), FormatError);
}

TEST(StrictReader, ABadWordIsQuotedShortWithItsControlBytesEscaped) {
  struct Case {
    const char* what;
    std::string word;
    std::string quoted;
  } cases[] = {
      {"short", "1,5", "'1,5'"},
      {"forty characters", std::string(40, 'x'), "'" + std::string(40, 'x') + "'"},
      {"a megabyte", std::string(1 << 20, 'y'), "'" + std::string(40, 'y') + "...'"},
      {"control bytes", std::string("a\0b\x1b\x7f", 5), "'a\\x00b\\x1B\\x7F'"},
      {"UTF-8 kept whole", "3\xE2\x82\xAC", "'3\xE2\x82\xAC'"},
      {"bytes that are no UTF-8",
       "\xFF\xFE"
       "1",
       "'\\xFF\\xFE1'"},
      {"UTF-8 cut after forty characters", std::string(39, 'z') + "\xC3\xA9\xC3\xA9",
       "'" + std::string(39, 'z') + "\xC3\xA9...'"},
  };
  for (const Case& c : cases) EXPECT_EQ(orvane::quoteWord(c.word), c.quoted) << c.what;

  const std::string big = realError("c\n" + std::string(1 << 20, '9') + "x\n");
  EXPECT_LT(big.size(), 80u) << big;

  // A thrust curve saved as UTF-16: the CR of the first line is followed by
  // its high byte, a NUL, which is no number.
  std::string utf16;
  for (char ch : std::string("motor\r\n0.2\r\n")) utf16 += std::string{ch, '\0'};
  const fs::path dir = testfiles::freshDir();
  testfiles::writeFile(dir / "wide.THR", "\xFF\xFE" + utf16);
  TMotorRec m;
  m.ThrustFileName = (dir / "wide.THR").string();
  try {
    orvane::ReadThrustFile(m, 0.01, 0);
    ADD_FAILURE() << "no error";
  } catch (const FormatError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("wide.THR, line 2: '\\x00' is not a number"), std::string::npos) << what;
    EXPECT_EQ(what.find('\0'), std::string::npos);
  }
  fs::remove_all(dir);
}

TEST(StrictReader, EveryReaderRefusesAFolder) {
  const fs::path dir = testfiles::freshDir();
  const std::string folder = (dir / "folder.DAT").string();
  fs::create_directory(folder);
  // Only a FileError becomes a message; "no error" holds neither text looked for below, and
  // another exception fails the test.
  auto says = [&](const std::function<void()>& read) {
    try {
      read();
    } catch (const FileError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  TMotorRec m;
  m.ThrustFileName = folder;
  TStageRec s;
  s.DragFileName = folder;
  ProjectConfig cfg;
  Tvector x, y, t;
  const std::string results[] = {
      says([&] { TextReader::fromFile(folder); }),
      says([&] { orvane::ReadThrustFile(m, 0.01, 0); }),
      says([&] { orvane::ReadDragFile(s); }),
      says([&] { orvane::ReadWindProfileFile(folder); }),
      says([&] { ReadProjectFile(folder, cfg); }),
      says([&] { LoadPlotVectorsFrom(folder, 1, 3, PlotContext{}, x, y, t); }),
  };
  for (const std::string& r : results) {
    EXPECT_NE(r.find(folder), std::string::npos) << r;
    EXPECT_NE(r.find("is a folder"), std::string::npos) << r;
  }
  fs::remove_all(dir);
}
