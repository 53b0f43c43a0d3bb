/*
 * Narrows extended values to 16-bit, float and double fields, where a value that does not fit
 * either gives none or raises the overflow error at the caller's place.
 */
#include "numbers/field_rounding.h"

namespace vexar {

std::optional<std::int16_t> tryRoundToInt16(Extended value) {
  // Converted once: every channel line rounds several values.
  static const Extended lowest = Extended::fromInt(-32768);
  static const Extended highest = Extended::fromInt(32767);
  // Rounds before the range test, so 32767.4 still fits as 32767, while 32767.5 goes to the even
  // 32768 and is refused.
  const Extended rounded = value.roundToIntegral();
  // Written as a negated "in range" because a NaN fails both comparisons and so gives none as
  // well.
  if (!(rounded >= lowest && rounded <= highest)) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded.toInt64());
}

std::int16_t roundToInt16(Extended value, ErrorPlace place) {
  const std::optional<std::int16_t> rounded = tryRoundToInt16(value);
  if (!rounded) raiseRunError(error::kOverflow, place);
  return *rounded;
}

float roundToFloat32(Extended value, ErrorPlace place) {
  const auto rounded = value.toFloat32();
  if (!rounded) raiseRunError(error::kOverflow, place);
  return *rounded;
}

double roundToFloat64(Extended value, ErrorPlace place) {
  const auto rounded = value.toFloat64();
  if (!rounded) raiseRunError(error::kOverflow, place);
  return *rounded;
}

}  // namespace vexar
