#include "model/textreader.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "model/errors.h"
#include "model/textformat.h"

namespace orvane {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
}  // namespace

TextReader TextReader::fromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path, "cannot open the file");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw FileError(path, "cannot read the file");
  return TextReader(buf.str(), path);
}

TextReader::TextReader(std::string content, std::string fileName)
    : text_(std::move(content)), name_(std::move(fileName)) {}

std::string TextReader::nextToken() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
  const size_t start = pos_;
  while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

double TextReader::readReal() {
  const std::string tok = nextToken();
  if (tok.empty()) return 0.0;
  double v = 0;
  if (!parseReal(tok, v)) fail("'" + tok + "' is not a number");
  return v;
}

int TextReader::readInteger() {
  const std::string tok = nextToken();
  if (tok.empty()) return 0;
  long long v = 0;
  if (!parseInteger(tok, v)) fail("'" + tok + "' is not a whole number");
  if (v < INT_MIN || v > INT_MAX) fail("'" + tok + "' is out of range");
  return static_cast<int>(v);
}

std::string TextReader::readLine() {
  const size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  size_t end = pos_;
  if (end > start && text_[end - 1] == '\r') --end;
  if (pos_ < text_.size()) {
    ++pos_;
    ++line_;
  }
  return text_.substr(start, end - start);
}

void TextReader::skipLine() { readLine(); }

bool TextReader::atEnd() const {
  for (size_t i = pos_; i < text_.size(); ++i)
    if (!isBlank(text_[i])) return false;
  return true;
}

void TextReader::fail(const std::string& what) const { throw FormatError(name_, line_, what); }

}  // namespace orvane
