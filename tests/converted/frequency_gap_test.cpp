#include "converted/frequency_gap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vexar {
namespace {

// The gap between the written and the made frequency is exact: R = 30000
// makes a 25 Hz step, so 1 Hz and 2 Hz gaps can be written.
TEST(FrequencyGap, IsExactToTheHertz) {
  struct Case {
    const char* text;
    DividerSet dividers;
    Synthesizer synthesizer;
    std::optional<std::string> made;  // MHz; nothing when no gap is told
    std::string gap;                  // kHz, written less made
    bool beyondOneHz;
  };
  const std::vector<Case> cases = {
      {"146.525", {60, 183, 10}, Synthesizer::transmit, "146.525", "0", false},
      {"146.5200", {60, 183, 10}, Synthesizer::transmit, "146.525", "-5", true},
      {"147.125", {60, 156, 58}, Synthesizer::receive, "147.125", "0", false},
      {"1.4712E2", {60, 156, 58}, Synthesizer::receive, "147.125", "-5", true},
      {".000026", {30000, 0, 1}, Synthesizer::transmit, "0.000025", "0.001", false},
      {".000027", {30000, 0, 1}, Synthesizer::transmit, "0.000025", "0.002", true},
      {"-.000024", {30000, 0, 1}, Synthesizer::transmit, "0.000025", "-0.049", true},
      // R = 32 makes 23437.5 Hz a count: the half Hz of the made one goes to the even Hz.
      {".0703125", {32, 0, 3}, Synthesizer::transmit, "0.070312", "0", false},
      {".0234375", {32, 0, 1}, Synthesizer::transmit, "0.023438", "0", false},
      {"&H92", {60, 183, 10}, Synthesizer::transmit, std::nullopt, "", false},
      {"146.525", {0, 183, 10}, Synthesizer::transmit, std::nullopt, "", false},
      {"20", {60, -3, 64}, Synthesizer::receive, std::nullopt, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<FrequencyGap> gap = frequencyGap(c.text, c.dividers, c.synthesizer);
    ASSERT_EQ(gap.has_value(), c.made.has_value());
    if (!gap) continue;
    EXPECT_EQ(decimalText(gap->madeHz, 6), *c.made);
    EXPECT_EQ(decimalText(gap->gapHz, 3), c.gap);
    EXPECT_EQ(gap->beyondOneHz, c.beyondOneHz);
  }
}

TEST(DecimalText, WritesTheDecimalsWithoutTrailingZeros) {
  const struct {
    std::int64_t value;
    int places;
    const char* text;
  } cases[] = {{1200005, 0, "1200005"}, {-7, 0, "-7"},        {146520000, 6, "146.52"},
               {144000000, 6, "144"},   {-600000, 6, "-0.6"}, {5, 3, "0.005"}};
  for (const auto& c : cases) EXPECT_EQ(decimalText(c.value, c.places), c.text) << c.text;
}

}  // namespace
}  // namespace vexar
