#include "model/textreader.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

#include "model/errors.h"
#include "model/filecontent.h"
#include "model/realformscan.h"
#include "model/textformat.h"

namespace orvane {

namespace {

struct BlankTable {
  bool blank[256] = {};
  constexpr BlankTable() {
    for (char c : {' ', '\t', '\r', '\n', '\f', '\v'}) blank[static_cast<unsigned char>(c)] = true;
  }
};
constexpr BlankTable kBlanks;

inline bool isBlank(char c) { return kBlanks.blank[static_cast<unsigned char>(c)]; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr size_t kQuotedCharacters = 40;

// Length of the UTF-8 sequence at s[i], or 0 when the bytes there are none.
size_t utf8Length(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string quoteWord(const std::string& word) {
  std::string out = "'";
  size_t i = 0;
  for (size_t shown = 0; i < word.size() && shown < kQuotedCharacters; ++shown) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const size_t n = c >= 0x80 ? utf8Length(word, i) : 0; n > 0) {
      out.append(word, i, n);
      i += n;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      ++i;
    }
  }
  if (i < word.size()) out += "...";
  out += "'";
  return out;
}

TextReader TextReader::fromFile(const std::string& path) {
  // A folder opens for reading on Linux and reads as an empty file; a reader
  // would then take it for a file without data.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    throw FileError(path, std::string("cannot open the file: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw FileError(path, "is a folder, not a file");
  std::string text;
  switch (readFileContent(path, text)) {
    case FileContentResult::CannotOpen:
      throw FileError(path, std::string("cannot open the file: ") + std::strerror(errno));
    case FileContentResult::CannotRead:
      throw FileError(path, std::string("cannot read the file: ") + std::strerror(errno));
    case FileContentResult::NotRegular:
      throw FileError(path, kNotRegularFile);
    case FileContentResult::OutOfMemory:
      throw FileError(path, kFileTooLarge);
    case FileContentResult::Read:
      break;
  }
  return TextReader(std::move(text), path);
}

TextReader::TextReader(std::string content, std::string fileName)
    : text_(std::move(content)), name_(std::move(fileName)) {
  // Windows editors and some loggers start a file with a UTF-8 byte-order
  // mark; it is no part of the first line.
  if (std::string_view(text_).substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

void TextReader::skipBlanks() {
  const size_t n = text_.size();
  while (pos_ < n && text_[pos_] == ' ') ++pos_;  // the blanks between numbers, quickly
  while (pos_ < n && isBlank(text_[pos_])) {
    // A line ends at LF, and at a CR that no LF follows.
    const char c = text_[pos_];
    if (c == '\n' || (c == '\r' && (pos_ + 1 >= n || text_[pos_ + 1] != '\n'))) ++line_;
    ++pos_;
  }
}

std::string_view TextReader::nextToken() {
  skipBlanks();
  const size_t n = text_.size();
  const size_t start = pos_;
  while (pos_ < n && !isBlank(text_[pos_])) ++pos_;
  return std::string_view(text_).substr(start, pos_ - start);
}

double TextReader::readReal() {
  // The usual cases in one pass, up to a blank or the end: the program's own
  // form, then any number from_chars reads whole. from_chars reads what the
  // grammar allows once the token starts with a digit or a point after its
  // sign; anything else (an error, a number out of range) takes the token
  // and the grammar below.
  skipBlanks();
  const char* const begin = text_.data() + pos_;
  const char* const end = text_.data() + text_.size();
  if (begin == end) failAtEnd();
  const char* p = begin;
  const bool neg = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (p != end && (isDigit(*p) || *p == '.')) {
    double v = 0;
    // The program's own form first: most of what it reads, and read exactly
    // without the library's general conversion.
    if (scanRealFormDigits(p, end, v) &&
        (end - p == kRealFormDigitsLength || isBlank(p[kRealFormDigitsLength]))) {
      pos_ += static_cast<size_t>(p + kRealFormDigitsLength - begin);
      return neg ? -v : v;
    }
    const auto res = std::from_chars(p, end, v, std::chars_format::general);
    if (res.ec == std::errc() && (res.ptr == end || isBlank(*res.ptr))) {
      pos_ += static_cast<size_t>(res.ptr - begin);
      return neg ? -v : v;
    }
  }
  const std::string_view tok = nextToken();
  double v = 0;
  if (!parseReal(tok, v)) fail(quoteWord(std::string(tok)) + " is not a number");
  return v;
}

int TextReader::readInteger() {
  const std::string_view tok = nextToken();
  if (tok.empty()) failAtEnd();
  long long v = 0;
  if (!parseInteger(tok, v)) fail(quoteWord(std::string(tok)) + " is not a whole number");
  if (v < INT_MIN || v > INT_MAX) fail(quoteWord(std::string(tok)) + " is out of range");
  return static_cast<int>(v);
}

size_t TextReader::passLine() {
  const size_t n = text_.size();
  while (pos_ < n && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
  const size_t end = pos_;
  if (pos_ < n) {
    if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }
  return end;
}

std::string TextReader::readLine() {
  const size_t start = pos_;
  const size_t end = passLine();
  return text_.substr(start, end - start);
}

void TextReader::skipLine() { passLine(); }

bool TextReader::atEnd() const {
  for (size_t i = pos_; i < text_.size(); ++i)
    if (!isBlank(text_[i])) return false;
  return true;
}

void TextReader::fail(const std::string& what) const { throw FormatError(name_, line_, what); }

void TextReader::failAtEnd() const {
  // Named by the line the text ends on, not the blank lines after it: the
  // line that lacks its numbers.
  int line = line_;
  for (size_t i = text_.size(); i > 0 && isBlank(text_[i - 1]); --i) {
    const char c = text_[i - 1];
    if (c == '\n' || (c == '\r' && (i == text_.size() || text_[i] != '\n'))) --line;
  }
  throw FormatError(name_, line, "the file ends where a number is expected");
}

}  // namespace orvane
