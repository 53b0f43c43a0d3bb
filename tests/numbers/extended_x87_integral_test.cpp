// The x87 form's integral roundings and its integer conversion, which go
// through rint, checked bit for bit against the library's floor, trunc,
// nearbyint and the truncating conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numbers/extended.h"
#include "numbers/extended_native.h"
#include "numbers/extended_hex.h"

namespace vexar {
namespace {

// The 80-bit format stores its leading significand bit instead of implying it, so bit 63 must be
// set in a normal number. Clearing it under a nonzero exponent makes an encoding the unit refuses.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint16_t kBias = 16383;

// Halves, ties and the last fractional bits around every power of two that
// an integer below 2^66 can have, both signs; zeros, infinities, NaNs,
// subnormals and encodings the unit refuses.
std::vector<Extended> boundaryValues() {
  // Only non-negative encodings are listed here, since the last loop adds the negative twin of
  // each one.
  std::vector<Extended> values = {
      Extended::fromBits(0x0000, 0),                   Extended::fromBits(0x7FFF, kIntegerBit),
      Extended::fromBits(0x7FFF, 0xC000000000000000),  Extended::fromBits(0x7FFF, 0xA000000000000000),
      Extended::fromBits(0x0000, 1),                   Extended::fromBits(0x0001, kIntegerBit),
      Extended::fromBits(0x3FFE, kIntegerBit),         // 0.5
      Extended::fromBits(0x3FFD, 0xCCCCCCCCCCCCCCCD),  // 0.3
      Extended::fromBits(0x4000, 0x3000000000000000),  // an unnormal
      Extended::fromBits(0x7FFF, 0x4000000000000000),  // a pseudo-NaN
      Extended::fromBits(0x7532, 0xEFB7941C199CC911),  // 1E4100
  };
  // At power 62 the lowest significand bit weighs one half, and from 63 on no fraction bit is
  // left. There kIntegerBit | 1 is 2^62 + 0.5, kIntegerBit | 3 is 2^62 + 1.5, and all ones is 2^63
  // - 0.5, which rounds up into the next power of two.
  for (int power = -2; power <= 66; ++power) {
    const auto exponent = static_cast<std::uint16_t>(kBias + power);
    for (const std::uint64_t significand :
         {kIntegerBit, kIntegerBit | 1, kIntegerBit | 2, kIntegerBit | 3, ~std::uint64_t{0},
          ~std::uint64_t{0} - 1, 0xC000000000000000, 0xA000000000000000}) {
      values.push_back(Extended::fromBits(exponent, significand));
    }
  }
  // The count is taken before the loop because push_back grows the vector, and a live size would
  // never let the loop end.
  const std::size_t positives = values.size();
  for (std::size_t i = 0; i < positives; ++i) {
    values.push_back(Extended::fromBits(static_cast<std::uint16_t>(values[i].signExponent() | 0x8000),
                                        values[i].significand()));
  }
  return values;
}

// Mostly values whose integral part and fraction both matter, some of any
// exponent, some without the integer bit.
std::vector<Extended> randomValues() {
  std::mt19937_64 random(0x5EED0F87);
  std::vector<Extended> values;
  for (int i = 0; i < 200000; ++i) {
    // One draw decides the integer bit, the exponent and the sign. A multiple of 16 is also a
    // multiple of 8, so a significand whose top bit is left to chance goes with an exponent from
    // the full range.
    const std::uint64_t draw = random();
    std::uint64_t significand = random();
    if (draw % 16 != 0) significand |= kIntegerBit;
    // The usual branch gives powers from 2^-4 to 2^67, from pure fractions to numbers too large to
    // have a fraction.
    auto exponent = static_cast<std::uint16_t>(draw % 8 == 0 ? (draw >> 8) & 0x7FFF
                                                             : kBias - 4 + (draw >> 8) % 72);
    if ((draw >> 40) & 1) exponent = static_cast<std::uint16_t>(exponent | 0x8000);
    values.push_back(Extended::fromBits(exponent, significand));
  }
  return values;
}

// Pairs a member function with its library counterpart. The library side is filled by captureless
// lambdas, which convert to plain function pointers and settle which overload is called.
struct Rounding {
  const char* name;
  Extended (Extended::*rounded)() const;
  long double (*library)(long double);
};

TEST(ExtendedX87Integral, RoundingsMatchTheLibraryOnEveryEncoding) {
  const Rounding roundings[] = {
      {"floor", &Extended::floor, [](long double x) { return std::floor(x); }},
      {"trunc", &Extended::trunc, [](long double x) { return std::trunc(x); }},
      {"roundToIntegral", &Extended::roundToIntegral, [](long double x) { return std::nearbyint(x); }},
  };
  std::vector<Extended> values = boundaryValues();
  const std::vector<Extended> random = randomValues();
  values.insert(values.end(), random.begin(), random.end());
  for (const Rounding& rounding : roundings) {
    int mismatches = 0;
    for (const Extended value : values) {
      // Comparing the hex texts makes the sign of a zero and the payload of a NaN count, which a
      // floating-point comparison would ignore.
      const std::string result = hex((value.*rounding.rounded)());
      const std::string expected = hex(fromNative(rounding.library(toNative(value))));
      if (result != expected && ++mismatches <= 5) {
        ADD_FAILURE() << rounding.name << "(" << hex(value) << ") = " << result << ", not " << expected;
      }
    }
    EXPECT_EQ(mismatches, 0) << rounding.name;
  }
}

TEST(ExtendedX87Integral, IntegralValuesConvertAsTruncationDoes) {
  std::vector<Extended> values = boundaryValues();
  const std::vector<Extended> random = randomValues();
  values.insert(values.end(), random.begin(), random.end());
  int mismatches = 0;
  for (const Extended value : values) {
    const long double integral = std::trunc(toNative(value));
    // Written as a negation so that a NaN, which fails every ordering, is skipped along with
    // infinities and magnitudes from 2^63 up. The cast below is undefined for those.
    if (!(std::fabs(integral) < 0x1p63L)) continue;
    const auto expected = static_cast<std::int64_t>(integral);
    const std::int64_t result = fromNative(integral).toInt64();
    if (result != expected && ++mismatches <= 5) {
      ADD_FAILURE() << hex(fromNative(integral)) << " gives " << result << ", not " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vexar
