#pragma once
// Reading the default real form back: the trajectory log and every data file
// the program writes hold their numbers in it, and most of what the readers
// take is of this one shape.
namespace orvane {

// The form after its sign: one digit, point, 14 digits, "E", sign and four
// exponent digits ("1.00000000000000E+0003").
inline constexpr int kRealFormDigitsLength = 22;

// True when the 22 characters at p (of a text that ends at end) are exactly
// that form and its value is surely the nearest double of the decimal: the
// 15 digits make an integer below 2^53, and a power of ten of at most 22 is
// a double too, so one correctly rounded multiplication or division gives
// what std::from_chars gives. False for anything else, the caller's general
// path decides then; value is untouched.
bool scanRealFormDigits(const char* p, const char* end, double& value);

}  // namespace orvane
