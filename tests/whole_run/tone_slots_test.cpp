/*
 * Checks how the tones of a plan's channels become the tone image. Channel n has slot n for its
 * first tone and slot n + 128 for its second, and the image holds the codes of the filled slots in
 * slot order, with no byte for an empty one. Each case writes a plan into a directory of its own,
 * runs vexar there and compares the image files. The first test has plans that convert, the second
 * plans that stop with error 9.
 */
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using ToneSlots = WholeRun;

struct ToneImageCase {
  const char* name;
  std::vector<ChannelFields> channels;
  std::string toneImage;
};

// The other fields stay those of kExampleChannel, so each line still gives the example records,
// whatever its channel number and tones.
ChannelFields withTones(const std::string& channel, const std::string& firstTone,
                        const std::string& secondTone) {
  ChannelFields fields = kExampleChannel;
  fields.channel = channel;
  fields.firstTone = firstTone;
  fields.secondTone = secondTone;
  return fields;
}

TEST_F(ToneSlots, SlotsOfTheChannelsGiveTheToneImage) {
  // In the case with several texts, slots 1 to 5 give 3F 3F 3F 3E 00, then slots 130 and 132 give
  // 3E 1F. The tone -0 adds no byte, as if blank, while the 00 of 250.3 is a code like the others.
  // In the last case &H3 is channel 3, 1E0 is 1 and 2.5 goes to 2, so the codes follow the slots
  // and not the lines.
  const std::vector<ToneImageCase> cases = {
      {"channel 0: its first tone is never written, its second is slot 128",
       {withTones("0", "100.0", "67.0"), withTones("1", "", "88.5")},
       "3F 1C"},
      {"channel 127: its second tone is slot 255, the last",
       {withTones("127", "67.0", "71.9"), withTones("1", "74.4", "")},
       "1F 3F 3E"},
      {"the same channel twice: the later line's tones",
       {withTones("1", "67.0", "71.9"), withTones("1", "74.4", "77.0")},
       "1F 3C"},
      {"the same channel twice: blank tones empty both slots",
       {withTones("1", "67.0", "71.9"), withTones("2", "82.5", ""), withTones("1", "", "")},
       "1E"},
      {"texts of the same tone",
       {withTones("1", "67", "-0"), withTones("2", "67.0", "71.90"), withTones("3", "67.00", ""),
        withTones("4", "071.9", "+74.4"), withTones("5", "250.3", "")},
       "3F 3F 3F 3E 00 3E 1F"},
      {"channel numbers in other notations",
       {withTones("&H3", "67.0", ""), withTones("1E0", "71.9", ""), withTones("2.5", "74.4", "")},
       "3E 1F 3F"},
  };
  for (const ToneImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    std::vector<std::string> lines;
    for (const ChannelFields& fields : c.channels) lines.push_back(channelLine(fields));
    caseDirectory.write("Vexar.Chn", planText(lines));

    const ProcessResult run = runVexarIn(caseDirectory);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(hexOf(caseDirectory.read("VexarPL.Bin")), c.toneImage);
    // A record is written for each plan line, so a channel given twice counts twice here although
    // its slots are shared.
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")),
              exampleReceiveImage(static_cast<int>(c.channels.size())));
  }
}

struct ToneFailure {
  const char* name;
  ChannelFields channel;
  std::string channelRow;
  ErrorPlace place;
};

// The channel's lines are shown and its records appended; the tone image is
// not written and keeps what it held.
TEST_F(ToneSlots, ToneWithoutRowOrSlotOutOfRangeStopsWithError9) {
  // The last slot is 255, and the second tone of channel 128 would need 128 + 128 = 256. A tone
  // has to equal a row of the table: 71.8 is not taken for 71.9.
  const std::vector<ToneFailure> cases = {
      {"a first tone of no row", withTones("1", "71.8", "88.5"), " 1 ", ErrorPlace::toneWithoutRow},
      {"a second tone of no row", withTones("1", "100.0", "1000"), " 1 ",
       ErrorPlace::toneWithoutRow},
      {"channel 128: its second tone has no slot", withTones("128", "67.0", "71.9"), " 128 ",
       ErrorPlace::toneSlotOutOfRange},
      {"channel 300: its first tone has no slot", withTones("300", "67.0", ""), " 300 ",
       ErrorPlace::toneSlotOutOfRange},
      {"channel -1: no slot, even without tones", withTones("-1", "", ""), "-1 ",
       ErrorPlace::toneSlotOutOfRange},
      {"channel 300: the tone is looked up before the slot", withTones("300", "71.8", ""), " 300 ",
       ErrorPlace::toneWithoutRow},
  };
  for (const ToneFailure& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("VexarPL.Bin", "tone image of an earlier run");
    caseDirectory.write("Vexar.Chn", planText({channelLine(c.channel)}));

    const ProcessResult run = runVexarIn(caseDirectory);

    EXPECT_TRUE(endedWithStatus(run, 9));
    EXPECT_EQ(run.output, screenRow({c.channelRow, " 146.52 ", " 147.12 ", " .0125 "}) +
                              screenRow({" 60 ", " 156 ", " 58 "}) +
                              screenRow({" 60 ", " 183 ", " 10 "}) + errorReport(9, c.place));
    // The record alone: the run stops before the trailer that ends a complete receive image.
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), kExampleReceiveRecord);
    EXPECT_EQ(hexOf(caseDirectory.read("VexarTx.Bin")), kExampleTransmitRecord);
    EXPECT_EQ(caseDirectory.read("VexarPL.Bin"), "tone image of an earlier run");
  }
}

}  // namespace
}  // namespace vexar
