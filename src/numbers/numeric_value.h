#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbers/extended.h"

namespace vexar {

// The number at the start of a text, after blanks (space, tab, line feed):
// "&H", "&O", "&Q", "&B" or "&" with octal digits give a 16-bit two's
// complement value; otherwise a decimal number with an optional sign, point
// and exponent (E, e, D or d), of which 18 significant digits count. Text
// that is not a number gives 0, and whatever follows the number is ignored.
// Never fails; the result may be infinite only for an exponent near the
// format's limit.
Extended numericValue(std::string_view text);

// The number at the start of a text as written, before it becomes a value.
struct NumericText {
  std::size_t length = 0;  // the characters it takes, the blanks before it included
  bool radix = false;      // the "&" form, whose value is radixValue
  std::int32_t radixValue = 0;
  bool negative = false;
  std::uint64_t digits = 0;  // the first significant digits of the mantissa, at most 18
  int significant = 0;       // every significant digit, also those dropped
  int scale = 0;             // the digits before the point, or minus the zeros after it
  int exponent = 0;          // after E, e, D or d; its magnitude stops at 9999
};

// What numericValue reads of the text; its value is that of numericValue.
NumericText scanNumericText(std::string_view text);

}  // namespace vexar
