#pragma once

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

}  // namespace vexar
