/*
 * Checks how a channel line of fixed columns becomes a ChannelRecord. The helper channelLine
 * builds a 65-column line from six texts, and the tests parse it whole, cut short, with noise
 * between the fields or with values out of range. They fix the rounding, the replacement of a zero
 * step and the place named by an overflow error.
 */
#include "plan/channel_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "errors/run_error.h"

namespace vexar {
namespace {

// A channel line with each text placed at its field's first column.
std::string channelLine(const std::string& tx, const std::string& rx, const std::string& channel,
                        const std::string& step, const std::string& firstTone,
                        const std::string& secondTone) {
  std::string line(65, ' ');
  // Columns count from 1 as in the layout. The text overwrites as many characters as it has, so
  // one wider than its field would spill into the columns after it.
  const auto put = [&line](std::size_t column, const std::string& text) {
    line.replace(column - 1, text.size(), text);
  };
  put(1, tx);
  put(11, rx);
  put(22, channel);
  put(37, step);
  put(50, firstTone);
  put(61, secondTone);
  return line;
}

// Comparing bits demands the very same float, where == would also accept 0 for -0.
std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The column counts from 1, and a field running past the end of the line is cut there: column 5 of
// six characters gives two, and column 7 gives none.
TEST(ColumnText, CutsTheFieldFromTheLine) {
  EXPECT_EQ(columnText("abcdef", 2, 3), "bcd");
  EXPECT_EQ(columnText("abcdef", 5, 3), "ef");
  EXPECT_EQ(columnText("abcdef", 6, 3), "f");
  EXPECT_EQ(columnText("abcdef", 7, 3), "");
  EXPECT_EQ(columnText("", 1, 8), "");
}

TEST(ParseChannelLine, ReadsEveryFieldAtItsWidth) {
  const ChannelRecord record =
      parseChannelLine(channelLine("146.5200", "147.1200", "  1", ".0125", "100.0", " 88.5"));
  EXPECT_EQ(bitsOf(record.txFrequency), bitsOf(146.52f));
  EXPECT_EQ(bitsOf(record.rxFrequency), bitsOf(147.12f));
  EXPECT_EQ(record.channel, 1);
  EXPECT_EQ(bitsOf(record.step), 0x3C4CCCCDu);  // 0.012500000186264515
  EXPECT_EQ(record.firstTone, 100.0);
  EXPECT_EQ(record.secondTone, 88.5);
}

TEST(ParseChannelLine, ColumnsOutsideTheFieldsAreNotRead) {
  std::string line = channelLine("146.52", "147.12", "  7", ".0125", "67.0", "71.9");
  // A field read one column too wide would pick up a 9: the channel "  7" would become 79.
  for (const std::size_t column : {9u, 10u, 19u, 20u, 21u, 25u, 36u, 42u, 49u, 55u, 60u}) line[column - 1] = '9';
  line += "999";
  const ChannelRecord record = parseChannelLine(line);
  EXPECT_EQ(record.txFrequency, 146.52f);
  EXPECT_EQ(record.rxFrequency, 147.12f);
  EXPECT_EQ(record.channel, 7);
  EXPECT_EQ(record.step, 0.0125f);
  EXPECT_EQ(record.firstTone, 67.0);
  EXPECT_EQ(record.secondTone, 71.9);
}

// A missing or blank field reads as 0, and a step of 0 then becomes 10.
TEST(ParseChannelLine, ShortLinesGiveThePartsPresent) {
  const ChannelRecord empty = parseChannelLine("");
  EXPECT_EQ(empty.txFrequency, 0);
  EXPECT_EQ(empty.rxFrequency, 0);
  EXPECT_EQ(empty.channel, 0);
  EXPECT_EQ(empty.step, 10);
  EXPECT_EQ(empty.firstTone, 0);

  // The step starts at column 37, so 40 columns leave four of its characters, "1.23".
  const ChannelRecord forty = parseChannelLine(channelLine("1", "2", "3", "1.2345", "67", "67").substr(0, 40));
  EXPECT_EQ(forty.step, 1.23f);
  EXPECT_EQ(forty.firstTone, 0);
  EXPECT_EQ(forty.secondTone, 0);

  // The receive frequency starts at column 11, so 15 columns leave "147.1" of "147.12".
  const ChannelRecord fifteen = parseChannelLine(channelLine("1", "147.12", "3", ".5", "", "").substr(0, 15));
  EXPECT_EQ(fifteen.rxFrequency, 147.1f);
  EXPECT_EQ(fifteen.channel, 0);
  EXPECT_EQ(fifteen.step, 10);
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Text that is no number gives
// 0, and &H introduces hexadecimal digits.
TEST(ParseChannelLine, ChannelIsRoundedToSixteenBitsTiesToEven) {
  const std::vector<std::pair<std::string, std::int16_t>> cases = {
      {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"1E2", 100}, {"&HF", 15},
      {"-1", -1}, {"abc", 0}, {"", 0},      {".49", 0},   {"999", 999},
  };
  for (const auto& [text, channel] : cases) {
    EXPECT_EQ(parseChannelLine(channelLine("", "", text, "", "", "")).channel, channel) << text;
  }
}

// The test for zero comes after the conversion to float: 1E-50 is too small for a float and
// becomes 0, hence 10, while 1E-40 survives as a subnormal and is kept.
TEST(ParseChannelLine, StepOfZeroBecomesTen) {
  for (const std::string step : {"0", "0.000", "-0", "     ", "1E-50"}) {
    EXPECT_EQ(parseChannelLine(channelLine("", "", "", step, "", "")).step, 10) << step;
  }
  const float subnormal = parseChannelLine(channelLine("", "", "", "1E-40", "", "")).step;
  EXPECT_EQ(std::fpclassify(subnormal), FP_SUBNORMAL);
  EXPECT_EQ(bitsOf(subnormal), 0x000116C2u);
}

TEST(ParseChannelLine, HugeFieldsStopTheRunAtThatField) {
  struct Case {
    std::string line;
    ErrorPlace place;
  };
  // Each value is just or far beyond its type: a float ends near 3.4E38, a 16-bit channel at 32767
  // and a double near 1.8E308.
  const std::vector<Case> cases = {
      {channelLine("1E39", "", "", "", "", ""), ErrorPlace::transmitFrequencyField},
      {channelLine("", "-1E39", "", "", "", ""), ErrorPlace::receiveFrequencyField},
      {channelLine("", "", "1E5", "", "", ""), ErrorPlace::channelField},
      {channelLine("", "", "9E9", "", "", ""), ErrorPlace::channelField},
      {channelLine("", "", "", "9E99", "", ""), ErrorPlace::stepField},
      {channelLine("", "", "", "", "1E309", ""), ErrorPlace::firstToneField},
      {channelLine("", "", "", "", "", "1E400"), ErrorPlace::secondToneField},
      // A failing field is met before any later one.
      {channelLine("1E39", "", "1E5", "", "", ""), ErrorPlace::transmitFrequencyField},
  };
  for (const Case& c : cases) {
    try {
      parseChannelLine(c.line);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const RunError& failure) {
      EXPECT_EQ(failure.number, error::kOverflow) << c.line;
      EXPECT_EQ(failure.place, c.place) << c.line;
    }
  }
}

// Unlike 1E39, which is an overflow, this exponent raises no error and yields 2 to the 127th with
// the sign of the text.
TEST(ParseChannelLine, LargestDecimalGivesTwoToThe127th) {
  const ChannelRecord record = parseChannelLine(channelLine("1E4932", "-1E4932", "", "", "", ""));
  EXPECT_EQ(record.txFrequency, std::ldexp(1.0f, 127));
  EXPECT_EQ(record.rxFrequency, -std::ldexp(1.0f, 127));
}

}  // namespace
}  // namespace vexar
