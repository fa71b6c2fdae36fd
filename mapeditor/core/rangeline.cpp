/*
 * Sorts the lines of a range file into classes and turns their words into names and numbers. A
 * caller runs readRangeTower first, which leaves the reader on the line after the tower position,
 * then readRangeElements for the rest, and readRangeReference on the list that gives. The classes
 * rest on one keyword table, used in both directions.
 */
#include "mapeditor/core/rangeline.h"

#include <algorithm>

#include "model/errors.h"
#include "model/rangemap.h"
#include "model/textformat.h"
#include "model/textreader.h"

namespace orvane {

namespace {

struct KeywordKind {
  const char* keyword;
  int kind;
};

constexpr KeywordKind kKeywords[] = {
    {"Border:", kKindBorder}, {"Road:", kKindRoad},           {"Structure:", kKindStructure},
    {"Water:", kKindWater},   {"Point:", kKindPoint},         {"Trace:", kKindTrace},
    {"$MCT:", kKindMCTrace},  {"$MCP:", kKindMCImpact},       {"Sector:", kKindSector},
    {"Mark:", kKindMark},     {"Reference:", kKindReference},
};

// Blanks and tabs part the words of a line, as they part the numbers of the
// tower line that is read free-format.
constexpr const char* kWordGaps = " \t";

// The next run of characters other than blanks and tabs, from pos on.
std::string_view nextWord(std::string_view line, size_t& pos) {
  // min turns npos into the line's length, so past the last word the result is empty and pos stays
  // valid for substr. In "12  34" the first call leaves pos at 2 and the second finds its word at
  // 4.
  pos = std::min(line.find_first_not_of(kWordGaps, pos), line.size());
  const size_t start = pos;
  pos = std::min(line.find_first_of(kWordGaps, pos), line.size());
  return line.substr(start, pos - start);
}

}  // namespace

std::string_view rangeLineToken(std::string_view line) {
  const size_t colon = line.find(':');
  // "Road:A5" gives "Road:", but a blank before the word stays in the token, and " Road:" matches
  // no keyword.
  return colon == std::string_view::npos ? line : line.substr(0, colon + 1);
}

int rangeKeywordKind(std::string_view token) {
  for (const auto& k : kKeywords)
    if (token == k.keyword) return k.kind;
  return 0;
}

const char* rangeKeyword(int kind) {
  for (const auto& k : kKeywords)
    if (kind == k.kind) return k.keyword;
  return "";
}

bool rangeKindTakesName(int kind) {
  // The last test turns away kinds outside the table, for which rangeKeyword gives an empty
  // string.
  return kind != kKindMCTrace && kind != kKindMCImpact && kind != kKindReference &&
         rangeKeyword(kind)[0] != '\0';
}

RangeLine classifyRangeLine(std::string_view line) {
  RangeLine r;
  if (line.find_first_not_of(kWordGaps) == std::string_view::npos) return r;
  size_t pos = 0;
  r.first = std::string(nextWord(line, pos));
  r.second = std::string(nextWord(line, pos));
  // The whole line is compared, so "End: " with a trailing blank is a value line.
  if (line == "End:") {
    r.lineClass = RangeLineClass::End;
    return r;
  }
  const std::string_view token = rangeLineToken(line);
  const bool tower = token == "Tower:";
  const int kind = tower ? 0 : rangeKeywordKind(token);
  if (tower || kind != 0) {
    r.lineClass = tower ? RangeLineClass::Tower : RangeLineClass::Keyword;
    r.kind = kind;
    // The writer puts one blank after the colon; a shorter line has no name.
    if (token.size() + 1 < line.size()) r.name = std::string(line.substr(token.size() + 1));
    return r;
  }
  r.lineClass = RangeLineClass::Value;
  return r;
}

double rangeValue(const std::string& token) {
  double v = 0;
  return parseReal(token, v) ? v : 0.0;
}

bool rangeTwoNumbers(const RangeLine& line, double& x, double& y) {
  return line.lineClass == RangeLineClass::Value && parseReal(line.first, x) && parseReal(line.second, y);
}

bool readsAsNumber(std::string_view text, double& value) {
  // Leading blanks alone are dropped; tabs and trailing blanks go on to parseReal. An empty cell
  // is no number.
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  return parseReal(std::string(text.substr(start)), value);
}

void readRangeTower(TextReader& reader, double& towerX, double& towerY) {
  int lastLine = 1;
  while (!reader.atEof()) {
    // Noted before the line is read, so an error names the "Tower:" line itself.
    lastLine = reader.lineNo();
    const std::string line = reader.readLine();
    if (rangeLineToken(line) != "Tower:") continue;
    if (reader.atEnd()) throw FormatError(reader.fileName(), lastLine, "no tower position after \"Tower:\"");
    towerX = reader.readReal();
    towerY = reader.readReal();
    reader.skipLine();
    return;
  }
  throw FormatError(reader.fileName(), lastLine, "no \"Tower:\" line: this is not a range file");
}

std::vector<NumberedRangeLine> readRangeElements(TextReader& reader) {
  std::vector<NumberedRangeLine> lines;
  while (!reader.atEof()) {
    const int lineNo = reader.lineNo();
    RangeLine line = classifyRangeLine(reader.readLine());
    if (line.lineClass == RangeLineClass::End) break;
    // Blank lines shift the list against the file, so each entry carries its own line number for
    // messages.
    if (line.lineClass != RangeLineClass::Blank) lines.push_back({lineNo, std::move(line)});
  }
  return lines;
}

void readRangeReference(const std::vector<NumberedRangeLine>& lines, size_t at, const std::string& fileName,
                        TMapRef& ref) {
  double v[4] = {};
  // k = 1 fills v[0] and v[1], k = 2 fills v[2] and v[3].
  for (size_t k = 1; k <= 2; ++k) {
    const size_t i = at + k;
    if (i >= lines.size() || !rangeTwoNumbers(lines[i].line, v[2 * k - 2], v[2 * k - 1])) {
      // When the list ends too early there is no line to name, so the keyword's own is given.
      const int lineNo = i < lines.size() ? lines[i].lineNo : lines[at].lineNo;
      throw FormatError(fileName, lineNo,
                        k == 1 ? "\"Reference:\" needs the reference point's X and Y on the next line"
                               : "\"Reference:\" needs the longitude and latitude on its second line");
    }
  }
  // Reached only when both lines are good, so a throw leaves ref as it was.
  ref.X = v[0];
  ref.Y = v[1];
  ref.Longitude = v[2];
  ref.Latitude = v[3];
  ref.Defined = true;
}

}  // namespace orvane
