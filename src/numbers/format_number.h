#pragma once

#include <cstdint>
#include <string>

namespace vexar {

// The text of a shown number: a sign position ("-" or a blank), at most seven
// significant digits in whole, point or exponent form, and one trailing blank.
// Formatted from the exact value, so a 16-bit integer gives the same text as
// the same number held as a float. The float must be finite.
std::string formatNumber(std::int16_t value);
std::string formatNumber(float value);

// A float that holds an integer, such as the main divider N: in whole digits
// where a 64-bit integer holds it, else as the screen shows it without its
// blanks ("1.063382E+37").
std::string wholeNumberText(float value);

}  // namespace vexar
