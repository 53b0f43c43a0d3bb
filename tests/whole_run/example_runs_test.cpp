/*
 * Runs the program on ordinary plans that must succeed, and compares the images and the screen
 * with values written out in the tests. Each test writes its plan into the fixture's directory,
 * runs once and then reads the files back. The expected screen has three rows for each channel,
 * namely the plan's values, the receive dividers and the transmit dividers, and one completion
 * line at the end.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "example_images.h"
#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using ExampleRuns = WholeRun;

// Receive: (147.12 - 21.6) / .0125 = 10041.6 rounds to 10042 = 64 x 156 + 58. Transmit: 146.52 /
// .0125 = 11721.6 rounds to 11722 = 64 x 183 + 10. The screen is spelled out here instead of built
// with screenRow, so the column spacing is checked independently of that helper.
TEST_F(ExampleRuns, OneChannelGivesItsRecordsTonesAndScreen) {
  writePlan(planText({channelLine(kExampleChannel)}));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_TRUE(holdsExampleImages(directory));
  EXPECT_EQ(run.output,
            " 1             146.52        147.12        .0125 \n"
            " 60            156           58 \n"
            " 60            183           10 \n"
            "Completed - Hit Any Key to Continue\n");
  EXPECT_EQ(directory.entries(),
            (std::vector<std::string>{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
}

struct ShownChannel {
  ChannelFields fields;
  std::string rows;
  std::string receiveRecord;
  std::string transmitRecord;
};

// For channel 1, R = 0.75 / .005 = 150 and the receive ratio is 124.92 / .005 = 24984 = 64 x 390 +
// 24. The record holds 24, hex 18, as 08 01, then 390, hex 186, as 06 08 01, then 150, hex 96, as
// 06 09 00.
TEST_F(ExampleRuns, ThreeChannelsWithDifferentSteps) {
  const std::vector<ShownChannel> channels = {
      {{"146.5200", "146.5200", "1", "0.005", "", ""},
       screenRow({" 1 ", " 146.52 ", " 146.52 ", " .005 "}) +
           screenRow({" 150 ", " 390 ", " 24 "}) + screenRow({" 150 ", " 457 ", " 56 "}),
       "08 01 06 08 01 06 09 00",
       "08 03 09 0C 01 06 09 00"},
      // The transmit ratio lies just below 64 x 180: N = 179 with A = 64.
      {{"144.0000", "144.6000", "2", ".0125", "", ""},
       screenRow({" 2 ", " 144 ", " 144.6 ", " .0125 "}) + screenRow({" 60 ", " 153 ", " 48 "}) +
           screenRow({" 60 ", " 179 ", " 64 "}),
       "00 03 09 09 00 0C 03 00",
       "00 04 03 0B 00 0C 03 00"},
      {{"450.0000", "455.0000", "3", "0.025", "", ""},
       screenRow({" 3 ", " 450 ", " 455 ", " .025 "}) + screenRow({" 30 ", " 270 ", " 56 "}) +
           screenRow({" 30 ", " 281 ", " 16 "}),
       "08 03 0E 00 01 0E 01 00",
       "00 01 09 01 01 0E 01 00"},
  };
  std::vector<std::string> lines;
  std::string rows;
  std::string receiveImage;
  std::string transmitImage;
  for (const ShownChannel& channel : channels) {
    lines.push_back(channelLine(channel.fields));
    rows += channel.rows;
    receiveImage += channel.receiveRecord + " ";
    transmitImage += channel.transmitRecord + " ";
  }
  writePlan(planText(lines));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), receiveImage + std::string(kTrailer));
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), transmitImage + std::string(kTrailer));
  // All tone fields are blank, so no code is written; the tone image has no trailer either.
  EXPECT_EQ(directory.read("VexarPL.Bin"), "");
  EXPECT_EQ(run.output, rows + std::string(kCompletionLine));
}

TEST_F(ExampleRuns, ShippedExamplePlan) {
  writePlan(examplePlan());

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  // Each frequency on its step's grid: (64 N + A) x 0.75 / R, plus 21.6 MHz
  // for receive, is the frequency written; no A is 64 or above N.
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")),
            "0A 03 0C 09 00 0C 03 00 04 03 05 08 01 06 09 00 08 03 0D 09 00 0C 03 00 "
            "08 03 0A 09 00 0C 03 00 08 01 06 08 01 06 09 00 08 03 0E 00 01 0E 01 00 "
            "04 01 08 00 01 0E 01 00 0D 01 0D 02 02 0C 03 00 00 FF FF");
  // The last channel's ratio, 462.5625 / .0125 = 37005, is above 32767, but its parts N = 578 and
  // A = 13 are small. A change that keeps the whole ratio in a signed 16-bit integer would break
  // this record.
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")),
            "0A 00 07 0B 00 0C 03 00 0C 00 0B 0C 01 06 09 00 08 00 08 0B 00 0C 03 00 "
            "08 03 05 0B 00 0C 03 00 08 03 09 0C 01 06 09 00 00 01 09 01 01 0E 01 00 "
            "0C 03 08 01 01 0E 01 00 0D 00 02 04 02 0C 03 00 00 FF FF");
  // First tones of channels 1 to 8, then second tones of 1, 3, 5, 6, 8.
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), "2C 14 3F 3C 04 0E 18 38 1C 3F 3E 00 38");
  // Eight channels of three lines each, then the completion line.
  const std::string lastRows = screenRow({" 8 ", " 462.5625 ", " 467.5625 ", " .0125 "}) +
                               screenRow({" 60 ", " 557 ", " 29 "}) +
                               screenRow({" 60 ", " 578 ", " 13 "}) + std::string(kCompletionLine);
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 25);
  // This must stop the test when the output is too short: the unsigned subtraction below would
  // wrap and substr would throw.
  ASSERT_GE(run.output.size(), lastRows.size());
  EXPECT_EQ(run.output.substr(run.output.size() - lastRows.size()), lastRows);
}

// Ten channels give 31 lines, more than the 24 rows of a terminal's window, and the output must
// still hold every one.
TEST_F(ExampleRuns, TenChannelsShowAllTheirLines) {
  std::vector<std::string> lines;
  std::string rows;
  for (int channel = 1; channel <= 10; ++channel) {
    ChannelFields fields = kExampleChannel;
    fields.channel = std::to_string(channel);
    lines.push_back(channelLine(fields));
    rows += screenRow({" " + std::to_string(channel) + " ", " 146.52 ", " 147.12 ", " .0125 "}) +
            screenRow({" 60 ", " 156 ", " 58 "}) + screenRow({" 60 ", " 183 ", " 10 "});
  }
  writePlan(planText(lines));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, rows + std::string(kCompletionLine));
  // The channel number is not part of a record, so the ten records are equal.
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), exampleReceiveImage(10));
}

}  // namespace
}  // namespace vexar
