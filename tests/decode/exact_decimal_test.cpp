#include "decode/exact_decimal.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexar {
namespace {

TEST(ExactDecimal, RoundsTheExactQuotientTiesToEven) {
  struct Case {
    std::uint64_t numerator, denominator;
    int decimals;
    const char* text;
  };
  const std::vector<Case> cases = {
      {1, 8, 2, "0.12"},  {3, 8, 2, "0.38"},     {5, 8, 2, "0.62"}, {1, 3, 4, "0.3333"},
      {2, 3, 4, "0.6667"}, {750, 7, 4, "107.1429"}, {9, 1, 6, "9.000000"}, {1, 2000000, 6, "0.000000"},
      {3, 2000000, 6, "0.000002"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exactDecimal(c.numerator, c.denominator, c.decimals), c.text)
        << c.numerator << "/" << c.denominator;
  }
}

TEST(ExactDecimal, StepAndFrequencyOfDividers) {
  EXPECT_EQ(stepKhz(60), "12.5000");
  EXPECT_EQ(stepKhz(750), "1.0000");
  EXPECT_EQ(stepKhz(0), std::nullopt);
  // (64 x 156 + 58) x 0.0125 = 125.525, and 21.6 above it for receive.
  EXPECT_EQ(frequencyMhz({60, 156, 58}, true), "147.125000");
  EXPECT_EQ(frequencyMhz({60, 156, 58}, false), "125.525000");
  EXPECT_EQ(frequencyMhz({0, 0, 12}, true), std::nullopt);
  // The largest N and A over an R of 7: (64 x 65535 + 255) x 3 / 28 ends in 3/7.
  EXPECT_EQ(frequencyMhz({7, 65535, 255}, false), "449410.178571");
}

}  // namespace
}  // namespace vexar
