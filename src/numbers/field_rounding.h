#pragma once

#include <cstdint>
#include <optional>

#include "numbers/extended.h"
#include "errors/run_error.h"

namespace vexar {

// An extended value stored into a field of narrower width, rounded to
// nearest, ties to even. A value too large for the field stops the run with
// the overflow error raised at place; a value too small for a float's normal
// range becomes subnormal or zero.
std::int16_t roundToInt16(Extended value, ErrorPlace place);
// The same rounding to 16 bits; none where the value lies beyond them.
std::optional<std::int16_t> tryRoundToInt16(Extended value);
float roundToFloat32(Extended value, ErrorPlace place);
double roundToFloat64(Extended value, ErrorPlace place);

}  // namespace vexar
