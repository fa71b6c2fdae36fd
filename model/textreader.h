#pragma once
// Reading the program's own text files the way they were always read:
// numbers free-format across line ends, the rest of a line as text. CR LF, LF
// and a lone CR each end a line. A token that is not a number, or a number
// asked for after the end of the file, raises a FormatError naming file and
// line; the word is quoted short and with its control bytes escaped.
#include <string>
#include <string_view>

namespace orvane {

class TextReader {
 public:
  // Reads the whole file; throws FileError when it cannot be opened or read,
  // or names a folder, a device, a pipe or a socket.
  static TextReader fromFile(const std::string& path);
  // A UTF-8 byte-order mark at the start of content is passed over.
  TextReader(std::string content, std::string fileName);

  double readReal();
  int readInteger();
  // The rest of the current line (without its line end); moves to the next line.
  std::string readLine();
  // Moves to the start of the next line, dropping the rest of this one.
  void skipLine();
  // True when only white space is left: a trailing blank line is no data.
  bool atEnd() const;
  // True when the reader stands at the very end of the text.
  bool atEof() const { return pos_ >= text_.size(); }

  int lineNo() const { return line_; }
  const std::string& fileName() const { return name_; }

  // Raise a FormatError at the current line.
  [[noreturn]] void fail(const std::string& what) const;
  // Raise the FormatError of a number asked for after the end of the text.
  [[noreturn]] void failAtEnd() const;

 private:
  // Moves past blanks and line ends, counting the lines.
  void skipBlanks();
  // Moves past the rest of the line and its end; returns where the line's
  // text ended.
  size_t passLine();
  // The next blank-separated token, a view into the text; empty at the end
  // of the file.
  std::string_view nextToken();

  std::string text_;
  std::string name_;
  size_t pos_ = 0;
  int line_ = 1;
};

// A word of a file as an error message shows it, in single quotes: at most 40
// characters (then "..."), control bytes and bytes that are no UTF-8 as \xNN,
// so that a binary or UTF-16 file neither fills nor cuts the message.
std::string quoteWord(const std::string& word);

// What a reader says of a file that is no regular file, or too large to hold.
inline constexpr const char* kNotRegularFile = "is not a regular file (a device, a pipe or a socket)";
inline constexpr const char* kFileTooLarge = "cannot be read: there is not enough memory to hold it";

}  // namespace orvane
