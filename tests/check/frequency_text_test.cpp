#include "check/frequency_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/channel_line_layout.h"

namespace vexar {
namespace {

ChannelRecord recordWithStep(const std::string& step) {
  ChannelFieldTexts texts;
  texts[kStepField] = step;
  return parseChannelLine(layOutChannelLine(texts));
}

// The text a frequency field is written with, and why.
TEST(FrequencyText, EachFrequencyGetsTheTextThatMakesIt) {
  struct Case {
    std::int64_t hz;
    std::string step;
    Synthesizer synthesizer;
    std::string text;  // empty: none makes it
    bool rounded;
    bool wayOut;
    bool swallowKept;
  };
  const std::vector<Case> cases = {
      {146520000, ".005", Synthesizer::transmit, "146.52", false, false, false},
      {146000000, ".025", Synthesizer::transmit, "146", false, false, false},
      {462562500, ".0125", Synthesizer::receive, "462.5625", false, false, false},
      // The decimal needs 9 columns: the nearest of 8 that the dividers make it from.
      {1240012500, ".0125", Synthesizer::transmit, "1240.013", true, false, false},
      // 162.4 at 25 kHz gives A = 64 for receive; a little higher gives N + 1, A = 0.
      {162400000, ".025", Synthesizer::receive, "162.4001", false, true, false},
      {144000000, ".0125", Synthesizer::transmit, "144.0001", false, true, false},
      // Off the grid, below the receive offset, negative: nothing makes them.
      {146521000, ".0125", Synthesizer::transmit, "", false, false, false},
      {10000000, ".0125", Synthesizer::receive, "", false, false, false},
      {-1, ".0125", Synthesizer::transmit, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " at " + c.step);
    const std::optional<FrequencyText> chosen =
        chooseFrequencyText(c.hz, recordWithStep(c.step), c.synthesizer);
    if (c.text.empty()) {
      EXPECT_FALSE(chosen) << chosen->text;
      continue;
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->text, c.text);
    EXPECT_EQ(chosen->rounded, c.rounded);
    EXPECT_EQ(chosen->wayOut, c.wayOut);
    EXPECT_EQ(chosen->swallowKept, c.swallowKept);
    const std::optional<DividerSet> dividers =
        dividersOfFrequencyText(chosen->text, recordWithStep(c.step), c.synthesizer);
    ASSERT_TRUE(dividers);
    EXPECT_TRUE(makesFrequency(*dividers, c.hz, c.synthesizer));
  }
}

}  // namespace
}  // namespace vexar
