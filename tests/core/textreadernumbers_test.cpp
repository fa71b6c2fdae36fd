// The reader takes most numbers in one pass straight from the text; every
// token must still read as the number grammar says, with the same error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/errors.h"
#include "model/textformat.h"
#include "model/textreader.h"

using namespace orvane;

TEST(TextReaderNumbers, EveryTokenReadsAsTheGrammarSays) {
  // The strings with a null byte are given their length, since building them from the bare literal
  // would stop at the null and test a shorter token.
  const std::string tokens[] = {
      std::string("8\0", 2),
      std::string("1.5\0e3", 6),
      std::string("\0", 1),
      "1",
      "-2.5",
      "+3",
      "1.",
      ".5",
      "-.5e-3",
      "+.5",
      "1E3",
      "1e-2",
      "1.e5",
      "0.00000000000000E+0000",
      "-0",
      "-0.0e0",
      " 1.00000000000000E+0003",
      "-2.50000000000000E-0001",
      "00012.500",
      "1e-400",
      "-1e-400",
      "0e999999",
      "1e400",
      "-1e400",
      "123456789012345678901234567890e-30",
      "1,5",
      "inf",
      "-inf",
      "nan",
      "infinity",
      "0x10",
      "0x1p3",
      "",
      "-",
      "+",
      "+-5",
      "--5",
      "1e",
      "1e+",
      "1.5e",
      "1e5e5",
      "1.5x",
      "abc",
      "1.0.0",
      ".",
      ".e5",
      "e5",
      "1..5",
      "5-",
      "1e5.5",
      "1d5",
      "12345678901234567890123456789012345678901234567890",
      // Near the program's own form, which is read on a path of its own.
      "1.0000000000000E+0003",
      "1.000000000000000E+0003",
      "1.00000000000000e+0003",
      "1.00000000000000E+003",
      "1.00000000000000E0003",
      "1.00000000000000E+00031",
      "1.0000000000000xE+0003",
      "1.00000000000000E+000x",
      "1,00000000000000E+0003",
      "1.00000000000000E*0003",
      "9.99999999999999E+0036",
      "1.00000000000000E+0037",
      "-1.00000000000000E-0008",
      "1.00000000000000E-0009",
      "1.00000000000000E+9999",
      "1.00000000000000E-9999",
      ".00000000000000E+00003",
      "1.00000000000000E+0003.",
      "+1.00000000000000E+0003",
      // The bytes just beside the digits, in each group of them.
      "1.00:00000000000E+0003",
      "1.0000000/000000E+0003",
      "1.000000000?0000E+0003",
      "1.0000000000000/E+0003",
      "1.00000000000000E+00:3",
      "1.00000000000000E+/003",
      "1.00000000000000E+000?",
      ":.00000000000000E+0003",
  };
  for (const std::string& tok : tokens) {
    for (const char* after : {"\r\n7", "\r7", "\t7", " 7", ""}) {
      SCOPED_TRACE(quoteWord(tok) + " then " + quoteWord(after));
      const std::string text = "first\r\n  " + tok + after;
      TextReader r(text, "t.txt");
      r.skipLine();
      double want = 0;
      // The reader skips blanks before a number but parseReal refuses them, so they are cut off
      // before the two are compared.
      const std::string trimmed = tok.substr(
          tok.find_first_not_of(' ') == std::string::npos ? tok.size() : tok.find_first_not_of(' '));
      // With no token left, the reader goes on to the next number, which is the 7 behind the
      // separator, or meets the end of the text.
      if (trimmed.empty()) {
        if (*after == '\0') {
          EXPECT_THROW(r.readReal(), FormatError);  // after the end of the file
        } else {
          EXPECT_EQ(r.readReal(), 7.0);
        }
        continue;
      }
      if (parseReal(trimmed, want)) {
        const double got = r.readReal();
        // Zero and negative zero compare equal, so a lost minus in "-0" would show only in the
        // sign bit.
        EXPECT_EQ(std::signbit(got), std::signbit(want));
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.lineNo(), 2);
        // A second read shows that the first one stopped exactly at the token's end, neither
        // leaving a character behind nor swallowing the 7.
        if (*after)
          EXPECT_EQ(r.readReal(), 7.0);
        else
          EXPECT_THROW(r.readReal(), FormatError);
      } else {
        try {
          r.readReal();
          ADD_FAILURE() << "read as a number";
        } catch (const FormatError& e) {
          // The message must quote the whole token, not just the part up to the first bad
          // character.
          EXPECT_EQ(std::string(e.what()), "t.txt, line 2: " + quoteWord(trimmed) + " is not a number");
        }
      }
    }
  }
}
