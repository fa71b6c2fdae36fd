/*
 * Each constructor composes the whole message for what() and keeps the file name, and any line
 * number, for separate access.
 */
#include "model/errors.h"

namespace orvane {

FileError::FileError(const std::string& fileName, const std::string& what)
    : OrvaneError(fileName + ": " + what), fileName_(fileName) {}

FormatError::FormatError(const std::string& fileName, int lineNo, const std::string& what)
    : OrvaneError(fileName + ", line " + std::to_string(lineNo) + ": " + what),
      fileName_(fileName),
      lineNo_(lineNo) {}

}  // namespace orvane
