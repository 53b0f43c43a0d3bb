#include "plan/channel_line_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/channel_line.h"

namespace vexar {
namespace {

TEST(ChannelLineLayout, EachTextEndsAtTheLastColumnOfItsField) {
  struct LayoutCase {
    ChannelFieldTexts texts;
    std::string line;
  };
  const std::vector<LayoutCase> cases = {
      {{"146.525", "147.125", "1", ".0125", "100.0", "88.5"},
       " 146.525   147.125     1            .0125        100.0       88.5"},
      {{"1240.013", "1240.013", "127", "0.025", "", ""},
       "1240.013  1240.013   127            0.025"},
      {{"146.52", "", "", "", "", "67"}, "  146.52                                                       67"},
      {{"", "", "", "", "", ""}, ""},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(layOutChannelLine(c.texts), c.line);
  }
}

// The run reads back what was laid out, field by field.
TEST(ChannelLineLayout, TheRunReadsEachTextInItsField) {
  const ChannelFieldTexts texts = {"146.525", "147.125", "12", ".0125", "100.0", "88.5"};
  const std::string line = layOutChannelLine(texts);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(kChannelFields[i].name);
    const std::string_view field = columnText(line, kChannelFields[i]);
    EXPECT_EQ(field.substr(field.size() - texts[i].size()), texts[i]);
    EXPECT_EQ(field.find_first_not_of(' '), field.size() - texts[i].size());
  }
  const ChannelRecord record = parseChannelLine(line);
  EXPECT_EQ(record.txFrequency, 146.525f);
  EXPECT_EQ(record.channel, 12);
  EXPECT_EQ(record.secondTone, 88.5);
}

TEST(ChannelLineLayout, AFieldsTextIsWrittenKeepingEveryOtherByte) {
  struct FieldCase {
    std::string line;
    FieldIndex field;
    std::string text;
    std::string written;
  };
  const std::vector<FieldCase> cases = {
      // A short line is filled with blanks up to the field's last column.
      {"", kChannelNumberField, "7", "                       7"},
      {"146.5250", kStepField, ".0125", "146.5250                            .0125"},
      // A shorter text leaves blanks where the longer one stood.
      {"146.5250  147.1250", kReceiveField, "147.1", "146.5250     147.1"},
      // Tabs between the fields and text past the last one stay as they were.
      {"146.5250	 147.1250 x   1            .0125        100.0       88.5  keep",
       kFirstToneField, "67",
       "146.5250	 147.1250 x   1            .0125           67       88.5  keep"},
      {"146.5250", kTransmitField, "", "        "},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(withFieldText(c.line, kChannelFields[c.field], c.text), c.written);
  }
}

TEST(ChannelLineLayout, HeaderLinesStandOverTheFields) {
  const std::string header = planHeaderLines("VEXAR CHANNEL PLAN - FROM radio.csv");
  EXPECT_EQ(header,
            "VEXAR CHANNEL PLAN - FROM radio.csv\r\n"
            "TX FREQ   RX FREQ    CH             STEP         TONE 1     TONE 2\r\n"
            "MHz       MHz                       MHz          Hz         Hz\r\n"
            "--------  --------   ---            -----        -----      -----\r\n");
}

}  // namespace
}  // namespace vexar
