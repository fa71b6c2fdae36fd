/*
 * Checks CheckNumber, which tests a typed text against a type name and two bounds and returns ok
 * with a message. The table runs accepted and refused texts through it; bounds that do not fit the
 * integer type are the one case here that throws.
 */
#include "model/validatenumber.h"

#include <gtest/gtest.h>

#include "model/errors.h"

using orvane::CheckNumber;

TEST(ValidateNumber, Cases) {
  const std::string range001to90 = "Value out of Range  1.00000000000000E-0002 ...  9.00000000000000E+0001";
  // The upper bound comes before the lower one, as in the call. A real too large to hold, 1e400,
  // counts as out of range, but an integer too long, 99999999999, as a format error. Leading
  // blanks pass and trailing ones do not. The type name is case-sensitive.
  struct Case {
    const char* type;
    const char* text;
    double max, min;
    bool ok;
    std::string message;
  } cases[] = {
      {"Real", "80", 90, 0.01, true, ""},
      {"Real", "90.5", 90, 0.01, false, range001to90},
      {"Real", "90", 90, 0.01, true, ""},
      {"Real", "0.01", 90, 0.01, true, ""},
      {"Real", "1,5", 10, 0, false, "Invalid Floating Point Format "},
      {"Real", "", 10, 0, false, "Invalid Floating Point Format "},
      {"Real", "-", 10, 0, false, "Invalid Floating Point Format "},
      {"Real", "  2.5e1", 100, 0, true, ""},
      {"Real", "2.5 ", 100, 0, false, "Invalid Floating Point Format "},
      {"Real", ".", 100, 0, true, ""},
      {"Real", "1e400", 100, 0, false,
       "Value out of Range  0.00000000000000E+0000 ...  1.00000000000000E+0002"},
      {"Real", "inf", 100, 0, false, "Invalid Floating Point Format "},
      {"Integer", "10", 100, 2, true, ""},
      {"Integer", "10.0", 100, 2, false, "Invalid Integer Format "},
      {"Integer", "  -3", 0, -5, true, ""},
      {"Integer", "$1F", 100, 0, true, ""},
      {"Integer", "0x10", 100, 0, true, ""},
      {"Integer", "0x", 100, 0, false, "Invalid Integer Format "},
      {"Integer", "10 ", 100, 0, false, "Invalid Integer Format "},
      {"Integer", "", 100, 0, false, "Invalid Integer Format "},
      {"Integer", "99999999999", 100, 0, false, "Invalid Integer Format "},
      {"Integer", "101", 100, 0, false,
       "Value out of Range  0.00000000000000E+0000 ...  1.00000000000000E+0002"},
      // bounds are rounded half to even before the integer check: 2.5 -> 2
      {"Integer", "2", 2.5, 0, true, ""},
      {"integer", "10", 100, 2, false, "Invalid Type Detection "},
  };
  for (const auto& c : cases) {
    const auto r = CheckNumber(c.type, c.text, c.max, c.min);
    EXPECT_EQ(r.ok, c.ok) << c.type << " '" << c.text << "'";
    // Compared to the last character, so the blank that ends the format messages counts.
    EXPECT_EQ(r.message, c.message) << c.type << " '" << c.text << "'";
  }
}

// The text 1 would pass; it is the bound of 1e12 that cannot become a 32-bit integer.
TEST(ValidateNumber, IntegerBoundOutsideThirtyTwoBitsIsARangeError) {
  EXPECT_THROW(CheckNumber("Integer", "1", 1e12, 0), orvane::RangeError);
}
