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

}  // namespace vexar
