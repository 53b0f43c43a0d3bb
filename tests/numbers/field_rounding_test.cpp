#include "numbers/field_rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "errors/raised_error.h"
#include "errors/run_error.h"
#include "numbers/numeric_value.h"

namespace vexar {
namespace {

// The edges of the 16-bit range, where ties go to the even neighbour: half a
// unit past either end is out of range only where the even neighbour is.
TEST(FieldRounding, SixteenBitEdgesRoundTiesToEvenBeforeTheRangeCheck) {
  const struct {
    const char* text;
    std::optional<std::int16_t> stored;  // empty: the overflow error
  } cases[] = {
      {"32767", 32767},   {"32766.5", 32766}, {"32767.4999", 32767}, {"32767.5", std::nullopt},
      {"32768", std::nullopt}, {"-32768", -32768}, {"-32767.5", -32768}, {"-32768.5", -32768},
      {"-32768.5001", std::nullopt}, {"-32769", std::nullopt},
  };
  for (const auto& c : cases) {
    const Extended value = numericValue(c.text);
    if (c.stored) {
      EXPECT_EQ(roundToInt16(value, ErrorPlace::channelField), *c.stored) << c.text;
    } else {
      const RunError failure = raisedError([&] { roundToInt16(value, ErrorPlace::channelField); });
      EXPECT_EQ(failure.number, error::kOverflow) << c.text;
      EXPECT_EQ(failure.place, ErrorPlace::channelField) << c.text;
    }
  }
}

}  // namespace
}  // namespace vexar
