// A file cut inside its last line of numbers: every reader says which file
// and which line lacks them, where it once read the missing numbers as 0.
// The whole file reads as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mapeditor/core/rangefile.h"
#include "model/dragtable.h"
#include "model/errors.h"
#include "model/projectfile.h"
#include "model/textreader.h"
#include "model/thrusttable.h"
#include "model/windprofile.h"
#include "testfiles.h"

using orvane::FormatError;
using orvane::TextReader;

namespace {

const std::string kData = std::string(ORVANE_SOURCE_DIR) + "/data/";

// The text with the last word of line `line` (counted from 1) dropped, and
// nothing after that line but, when `withEnd`, its line end.
std::string cutAfter(const std::string& text, int line, bool withEnd) {
  std::vector<std::string> lines = testfiles::splitLines(text, "\r\n");
  lines.resize(static_cast<size_t>(line));
  std::string& last = lines.back();
  last.erase(last.find_last_not_of(' ') + 1);
  last.erase(last.find_last_of(' ') + 1);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() || withEnd ? "\r\n" : "");
  return out;
}

int lastDataLine(const std::string& text) {
  const std::vector<std::string> lines = testfiles::splitLines(text, "\r\n");
  int n = static_cast<int>(lines.size());
  while (n > 0 && lines[static_cast<size_t>(n) - 1].find_first_not_of(' ') == std::string::npos) --n;
  return n;
}

}  // namespace

TEST(CutLines, AFileCutInsideItsLastLineOfNumbersNamesFileAndLine) {
  struct Case {
    const char* file;
    int line;  // the line to cut; 0: the last line holding anything
    std::function<void(TextReader&)> read;
  };
  const Case cases[] = {
      {"motor/C6.THR", 0,
       [](TextReader& r) {
         TMotorRec motor;
         ReadThrustText(r, motor, 0.01, 45);
       }},
      {"aerodyn/MODEL.DRG", 0,
       [](TextReader& r) {
         TStageRec stage;
         ReadDragText(r, stage);
       }},
      // The direction of the top point missing: once 0, a wind from the north.
      {"wind/SHEAR.WPR", 0, [](TextReader& r) { orvane::ReadWindProfileText(r); }},
      {"projects/Model.OVD", 0,
       [](TextReader& r) {
         ProjectConfig cfg;
         ReadProjectText(r, cfg);
       }},
      // The tower's position, the one pair of numbers a range file reads as numbers.
      {"maps/CLUBFIELD.RAN", 3, [](TextReader& r) { readRangeText(r); }},
  };
  for (const Case& c : cases) {
    const std::string whole = testfiles::readFile(kData + c.file);
    ASSERT_FALSE(whole.empty()) << c.file;
    {
      SCOPED_TRACE(std::string(c.file) + " whole");
      TextReader r(whole, c.file);
      EXPECT_NO_THROW(c.read(r));
    }
    const int line = c.line ? c.line : lastDataLine(whole);
    for (bool withEnd : {true, false}) {
      SCOPED_TRACE(std::string(c.file) + (withEnd ? " cut, with its line end" : " cut, without a line end"));
      TextReader r(cutAfter(whole, line, withEnd), c.file);
      try {
        c.read(r);
        ADD_FAILURE() << "the cut line was read whole";
      } catch (const FormatError& e) {
        EXPECT_EQ(e.fileName(), c.file);
        EXPECT_EQ(e.lineNo(), line) << e.what();
        EXPECT_NE(std::string(e.what()).find("the file ends"), std::string::npos) << e.what();
      }
    }
  }
}
