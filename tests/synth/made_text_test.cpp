#include "synth/made_text.h"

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
      {1, 8, 2, "0.12"},
      {3, 8, 2, "0.38"},
      {5, 8, 2, "0.62"},
      {1, 3, 4, "0.3333"},
      {2, 3, 4, "0.6667"},
      {750, 7, 4, "107.1429"},
      {9, 1, 6, "9.000000"},
      {1, 2000000, 6, "0.000000"},
      {3, 2000000, 6, "0.000002"},
      {5, 2, 0, "2"},
      {7, 2, 0, "4"},
      {7, 8, 2, "0.88"},
      // A quotient whose scaled numerator passes 2^64: 2^62 x 10^6 / 3.
      {4611686018427387904ULL, 3000000, 6, "1537228672809.129301"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exactDecimal(c.numerator, c.denominator, c.decimals), c.text)
        << c.numerator << "/" << c.denominator;
  }
}

TEST(MadeText, FrequencyOfTheDividersToTheDecimalsAskedTiesToEven) {
  struct Case {
    std::int64_t r, n, a;
    Synthesizer synthesizer;
    int decimals;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      // (64 x 156 + 58) x 0.0125 = 125.525, and 21.6 above it for receive.
      {60, 156, 58, Synthesizer::receive, 6, "147.125000"},
      {60, 156, 58, Synthesizer::transmit, 6, "125.525000"},
      {60, 183, 10, Synthesizer::transmit, 6, "146.525000"},
      {60, 156, 58, Synthesizer::transmit, 2, "125.52"},  // 125.525: the tie goes to the even 2
      {60, 156, 54, Synthesizer::transmit, 2, "125.48"},  // 125.475: up to the even 8
      {60, 156, 58, Synthesizer::transmit, 0, "126"},
      // The step of .0117 gives R = 64: (64 x 780 + 28) x 0.75 / 64 = 585.328125.
      {64, 780, 28, Synthesizer::transmit, 5, "585.32812"},
      // At R = 64 the sixth decimal ties on every fourth A: 146.3203125 goes down to
      // the even 2, 146.2734375 up to the even 8; the receive side alike.
      {64, 195, 6, Synthesizer::transmit, 6, "146.320312"},
      {64, 195, 2, Synthesizer::transmit, 6, "146.273438"},
      {64, 195, 6, Synthesizer::transmit, 7, "146.3203125"},
      {64, 195, 5, Synthesizer::transmit, 6, "146.308594"},
      {64, 166, 6, Synthesizer::receive, 6, "146.170312"},
      {64, 166, 2, Synthesizer::receive, 6, "146.123438"},
      // The largest N and A over an R of 7: (64 x 65535 + 255) x 3 / 28 ends in 3/7.
      {7, 65535, 255, Synthesizer::transmit, 6, "449410.178571"},
      {0, 0, 12, Synthesizer::receive, 6, std::nullopt},
      {0, 156, 58, Synthesizer::receive, 6, std::nullopt},
      {-60, 156, 58, Synthesizer::transmit, 6, std::nullopt},
      {60, -1, 58, Synthesizer::transmit, 6, std::nullopt},
      {60, 156, -1, Synthesizer::transmit, 6, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(madeFrequencyText(c.r, c.n, c.a, c.synthesizer, c.decimals), c.text)
        << c.r << " " << c.n << " " << c.a << " to " << c.decimals;
    const DividerSet dividers{static_cast<std::int16_t>(c.r), static_cast<float>(c.n),
                              static_cast<std::int16_t>(c.a)};
    EXPECT_EQ(madeFrequencyText(dividers, c.synthesizer, c.decimals), c.text) << c.r;
  }
}

TEST(MadeText, UnitsOfTheFrequencyRoundAsItsText) {
  EXPECT_EQ(madeFrequencyUnits(64, 195, 6, Synthesizer::transmit, 6), 146320312u);
  EXPECT_EQ(madeFrequencyUnits(64, 195, 2, Synthesizer::transmit, 6), 146273438u);
  EXPECT_EQ(madeFrequencyUnits(0, 195, 5, Synthesizer::transmit, 6), std::nullopt);
}

TEST(MadeText, StepOfRToTheDecimalsAskedTiesToEven) {
  struct Case {
    std::int64_t r;
    int decimals;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {60, 4, "12.5000"},
      {750, 4, "1.0000"},
      {0, 4, std::nullopt},
      {-4, 4, std::nullopt},
      // 750 / 64 = 11.71875: the ties of the fourth and the second decimal.
      {64, 4, "11.7188"},
      {64, 5, "11.71875"},
      {64, 3, "11.719"},
      // 750 / 16 = 46.875 and 750 / 48 = 15.625: to two decimals, up to 8 and down to 2.
      {16, 2, "46.88"},
      {48, 2, "15.62"},
      {7, 4, "107.1429"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(madeStepText(c.r, c.decimals), c.text) << c.r << " to " << c.decimals;
  }
  EXPECT_EQ(madeStepUnits(48, 3), 15625u);
  EXPECT_EQ(madeStepUnits(48, 2), 1562u);
}

}  // namespace
}  // namespace vexar
