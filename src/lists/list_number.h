#pragma once

#include <cstdint>
#include <string_view>

namespace vexar {

// A list's number field read as a whole count of 10^-decimals.
struct ListNumber {
  enum class Kind {
    number,      // units holds it
    negative,    // a number with a minus sign
    tooLarge,    // more than the largest asked for
    finer,       // nonzero digits beyond the decimals
    notANumber,  // anything else
  };
  Kind kind = Kind::notANumber;
  std::int64_t units = 0;
};

// Reads text, digits with at most one decimal point: any one of points.
// largest bounds the units (at most 10^17), so that no reading overflows.
ListNumber readListNumber(std::string_view text, int decimals, std::string_view points,
                          std::int64_t largest);

}  // namespace vexar
