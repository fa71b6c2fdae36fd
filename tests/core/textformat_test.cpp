/*
 * Checks the conversion of doubles to text and back, then the reader that takes numbers and lines
 * out of a longer text. Written forms are compared character by character, and the grammar cases
 * cover tokens that parseReal must take or refuse. The two directions meet in the largest doubles,
 * whose written form lies beyond the range and must still be read. The locale test switches the
 * locale of the whole process, so it has to put "C" back before it ends.
 */
#include "model/textformat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/errors.h"
#include "model/textreader.h"

using namespace orvane;

// The 23 places are a sign or blank, one digit, the point, 14 digits, E, the exponent's sign and
// four exponent digits. Negative zero gets the blank, not a minus. The last case has 16 digits, so
// rounding to 15 carries it to 10 and raises the exponent to 1.
TEST(TextFormat, RealFormIsTwentyThreeCharacters) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {1000.0, " 1.00000000000000E+0003"},
      {-0.25, "-2.50000000000000E-0001"},
      {0.0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      {1.0e-300, " 1.00000000000000E-0300"},
      {-1.7976931348623157e308, "-1.79769313486232E+0308"},
      {60.0, " 6.00000000000000E+0001"},
      {0.01, " 1.00000000000000E-0002"},
      {9.999999999999999, " 1.00000000000000E+0001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatReal(c.x), c.text) << c.x;
    EXPECT_EQ(formatReal(c.x).size(), 23u);
  }
}

TEST(TextFormat, RealFormOfANonFiniteValueKeepsTheWidthAndDoesNotReadBack) {
  // A diverging flight must not overrun the 23 characters of a log column.
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {HUGE_VAL, "                   +Inf"},
      {-HUGE_VAL, "                   -Inf"},
      {std::nan(""), "                    Nan"},
  };
  for (const auto& c : cases) {
    char buf[kRealWidth + 1];
    // The mark sits just past the 23 characters. It must survive, so formatRealTo may write
    // neither a 24th character nor a closing null, and its caller has to use the returned end.
    buf[kRealWidth] = '#';
    EXPECT_EQ(formatRealTo(buf, c.x), buf + kRealWidth);
    EXPECT_EQ(buf[kRealWidth], '#');
    EXPECT_EQ(formatReal(c.x), c.text);
    TextReader r(formatReal(c.x) + "\r\n", "log");
    EXPECT_THROW(r.readReal(), FormatError);
  }
}

// The width is a minimum: 123456.5 asked for in 4 places still comes out whole in 8. With no
// decimals 2.5 gives 2, since the tie goes to the even digit.
TEST(TextFormat, FixedFormRightAlignsAndWidens) {
  struct Case {
    double x;
    int w, d;
    const char* text;
  } cases[] = {
      {3.14159, 8, 2, "    3.14"}, {-3.14159, 8, 2, "   -3.14"}, {123456.5, 4, 1, "123456.5"},
      {2.5, 5, 0, "    2"},        {0.0, 6, 3, " 0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFixed(c.x, c.w, c.d), c.text);
}

TEST(TextFormat, PointWhateverTheLocale) {
  // A comma locale must not leak into the files.
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"};
  bool found = false;
  // Once a comma locale is found, the short circuit keeps setlocale from being called again, so
  // that locale stays active for the checks below.
  for (const char* name : commaLocales)
    found = found ||
            (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",");
  if (!found) {
    std::setlocale(LC_ALL, "C");
    // The test command generates one (scripts/deps.sh); there a skip would hide the check.
    if (std::getenv("ORVANE_NEED_COMMA_LOCALE") != nullptr)
      FAIL() << "no comma locale installed; scripts/deps.sh generates de_DE.UTF-8";
    GTEST_SKIP() << "no comma locale installed";
  }
  EXPECT_EQ(formatFixed(1.5, 4, 1), " 1.5");
  EXPECT_EQ(formatFixed(-1234.5678, 10, 3), " -1234.568");
  double v = 0;
  EXPECT_TRUE(parseReal("1.5", v));
  EXPECT_EQ(v, 1.5);
  // The checks above are EXPECTs, which go on after a failure, so this line is reached and later
  // tests in the process see the "C" locale.
  std::setlocale(LC_ALL, "C");
}

// A leading blank is refused here although formatReal writes one for positive numbers; whoever
// passes such text must strip it first. A value too large for a double, such as 1e400, is refused
// too.
TEST(TextFormat, NumberGrammar) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1", true, 1},      {"-2.5", true, -2.5}, {"+3", true, 3},      {"1.", true, 1},
      {".5", true, 0.5},   {"1E3", true, 1000},  {"1e-2", true, 0.01}, {" 1.0E+0003", false, 0},
      {"1,5", false, 0},   {"inf", false, 0},    {"nan", false, 0},    {"0x10", false, 0},
      {"1e400", false, 0}, {"", false, 0},       {"-", false, 0},      {"1e", false, 0},
      {"abc", false, 0},   {"1.0.0", false, 0},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(parseReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(TextFormat, TheLargestDoublesReadBackFromTheirWrittenForm) {
  // Their 15 digits round up past the range; a project holding one must open
  // again once saved.
  for (double x : {DBL_MAX, -DBL_MAX}) {
    std::string token = formatReal(x);
    if (token[0] == ' ') token.erase(0, 1);  // the sign blank separates numbers
    double v = 0;
    ASSERT_TRUE(parseReal(token, v)) << token;
    EXPECT_EQ(v, std::copysign(DBL_MAX, x));
  }
  // One unit more in the 15th digit than the written form of DBL_MAX is already out of range. A
  // refused token leaves the caller's variable as it was.
  double v = -99;
  EXPECT_FALSE(parseReal("1.79769313486233E+0308", v));
  EXPECT_FALSE(parseReal("1.8e308", v));
  EXPECT_EQ(v, -99);
}

// Numbers are found across blanks and line ends, while readLine returns what is left of the
// current line. After the 4 that is " rest of line", with its blank, because reading a number
// stops right behind its last character.
TEST(TextReader, FreeFormatAcrossLineEnds) {
  TextReader r("comment line\r\n 1.5  2\r\n\r\n  -3E1\n4 rest of line\nlast", "t.txt");
  EXPECT_EQ(r.readLine(), "comment line");
  EXPECT_EQ(r.readReal(), 1.5);
  EXPECT_EQ(r.readInteger(), 2);
  EXPECT_EQ(r.readReal(), -30.0);
  EXPECT_EQ(r.readInteger(), 4);
  EXPECT_EQ(r.readLine(), " rest of line");
  EXPECT_FALSE(r.atEnd());
  EXPECT_EQ(r.readLine(), "last");
  EXPECT_TRUE(r.atEnd());
  // Past the end of the file a number is an error, named by the last line.
  for (int asInteger : {0, 1}) {
    try {
      if (asInteger)
        r.readInteger();
      else
        r.readReal();
      ADD_FAILURE() << "a number read past the end of the file";
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), "t.txt, line 6: the file ends where a number is expected");
    }
  }
}

TEST(TextReader, TrailingWhiteSpaceIsTheEnd) {
  TextReader r("1 2\r\n   \r\n\r\n", "t.txt");
  r.readReal();
  r.readReal();
  EXPECT_TRUE(r.atEnd());
}

TEST(TextReader, BadTokenNamesFileLineAndToken) {
  TextReader r("x\n1\n2 1,5\n", "motor.thr");
  r.readLine();
  r.readReal();
  r.readReal();
  try {
    r.readReal();
    FAIL() << "no error";
  } catch (const FormatError& e) {
    EXPECT_EQ(e.lineNo(), 3);
    EXPECT_STREQ(e.what(), "motor.thr, line 3: '1,5' is not a number");
  }
  TextReader ints("2.5", "p.ovd");
  EXPECT_THROW(ints.readInteger(), FormatError);
}

TEST(TextReader, MissingFileIsAFileError) {
  EXPECT_THROW(TextReader::fromFile("/nonexistent/dir/x.thr"), FileError);
}
