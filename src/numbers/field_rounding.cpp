#include "numbers/field_rounding.h"

namespace vexar {

std::int16_t roundToInt16(Extended value, ErrorPlace place) {
  // Converted once: every channel line rounds several values.
  static const Extended lowest = Extended::fromInt(-32768);
  static const Extended highest = Extended::fromInt(32767);
  const Extended rounded = value.roundToIntegral();
  if (!(rounded >= lowest && rounded <= highest)) {
    raiseRunError(error::kOverflow, place);
  }
  return static_cast<std::int16_t>(rounded.toInt64());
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
