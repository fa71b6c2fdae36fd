#pragma once
// One line of a range file as every reader of the format sees it: its token
// (text up to and including the first colon, so a keyword counts only at the
// line's start), the name after a keyword, and the two value tokens of a
// value line, parted by blanks or tabs. The line "End:" alone ends the map;
// "End:" going on is a value line. A value token that is not wholly a number
// reads as 0.
#include <string>
#include <string_view>
#include <vector>

struct TMapRef;

namespace orvane {
class TextReader;

enum class RangeLineClass {
  Blank,    // nothing but blanks and tabs: no token, no values
  Keyword,  // an element keyword, or "Reference:"
  Tower,    // "Tower:"
  End,      // exactly "End:"
  Value,    // everything else, a colon word that is no keyword included
};

struct RangeLine {
  RangeLineClass lineClass = RangeLineClass::Blank;
  int kind = 0;       // Keyword: the kind of its first entry (1..10, 50)
  std::string name;   // Keyword and Tower: from the second character after the colon
  std::string first;  // the first and second word, blanks or tabs between ("" when missing)
  std::string second;
};

// The line's text up to and including its first colon, or the whole line.
std::string_view rangeLineToken(std::string_view line);
// The kind a keyword token gives its element's first entry; 0 for "Tower:"
// and for a token that is no keyword.
int rangeKeywordKind(std::string_view token);
// The keyword of a kind (1..10, 50); empty for any other kind.
const char* rangeKeyword(int kind);
// Whether an element of this kind takes a name number.
bool rangeKindTakesName(int kind);

RangeLine classifyRangeLine(std::string_view line);

// A value token as a number: 0 when it is not wholly one.
double rangeValue(const std::string& token);
// Both value tokens of a line wholly numbers.
bool rangeTwoNumbers(const RangeLine& line, double& x, double& y);

// The number form of a grid cell: any leading blanks, then a complete number.
bool readsAsNumber(std::string_view text, double& value);

// Skips the lines before the first "Tower:" line and reads the tower position
// after it, two numbers free-format; the rest of that line is dropped. A file
// without "Tower:" or without anything after it raises a FormatError.
void readRangeTower(TextReader& reader, double& towerX, double& towerY);

struct NumberedRangeLine {
  int lineNo = 0;
  RangeLine line;
};

// The lines after the tower position up to "End:" (not included) or the end
// of the file; blank lines are left out.
std::vector<NumberedRangeLine> readRangeElements(TextReader& reader);

// For a "Reference:" at lines[at]: the two lines after it must each hold two
// numbers, the point's X and Y and its longitude and latitude; otherwise a
// FormatError naming the line.
void readRangeReference(const std::vector<NumberedRangeLine>& lines, size_t at, const std::string& fileName,
                        TMapRef& ref);

}  // namespace orvane
