#pragma once
// The line rules shared by the data file readers (thrust curves, drag tables,
// wind profiles): a value line holds its number first and the rest of the
// line is ignored; a data line holds N numbers, read free-format across line
// ends when a line holds fewer, and the rest of its last line is dropped.
#include <array>
#include <cstddef>

#include "model/textreader.h"

namespace orvane {

inline double readValueLine(TextReader& reader) {
  const double v = reader.readReal();
  reader.skipLine();
  return v;
}

// `lineNo` receives the line the last number stood on, `firstLineNo` that of
// the first, for error messages.
template <std::size_t N>
std::array<double, N> readDataLine(TextReader& reader, int* lineNo = nullptr, int* firstLineNo = nullptr) {
  std::array<double, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    values[i] = reader.readReal();
    if (i == 0 && firstLineNo) *firstLineNo = reader.lineNo();
  }
  if (lineNo) *lineNo = reader.lineNo();
  reader.skipLine();
  return values;
}

}  // namespace orvane
