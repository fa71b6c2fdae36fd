#pragma once
// The one check of every numeric edit field: is Text a number of the named
// kind ("Integer" or "Real", exactly) with Min <= value <= Max?
#include <string>

namespace orvane {

struct ValidationResult {
  bool ok = true;
  std::string message;  // the text of the error box when !ok
};

// Decides and builds the message; the windows show it (ValidateNumber in
// ui/messages.h shows the box).
ValidationResult CheckNumber(const std::string& typeName, const std::string& text, double max, double min);

// The value of an "Integer" text: leading blanks, an optional sign, then
// decimal digits, or hex digits after "$" or "0x"; false for any other text.
bool IntegerValue(const std::string& text, long long& value);

// The range text of the "Value out of Range " message: Min and Max in the
// 23-character form, joined by " ... ".
std::string RangeText(double min, double max);

}  // namespace orvane
