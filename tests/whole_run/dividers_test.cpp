/*
 * Runs the program on plans at the edges of the divider arithmetic and compares exit status,
 * screen and image files with exact expectations. The helpers copy the example channel and change
 * a few fields; channelLine and planText make the plan from it, which must be on disk before the
 * run starts. Table cases each get their own RunDirectory, so no image of one case reaches the
 * next.
 */
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Dividers = WholeRun;

ChannelFields withFrequenciesAndStep(const std::string& tx, const std::string& rx,
                                     const std::string& step) {
  ChannelFields fields = kExampleChannel;
  fields.tx = tx;
  fields.rx = rx;
  fields.step = step;
  return fields;
}

// The two records are hex text of eight bytes without the trailer, which the test appends. Each
// byte carries four bits, lowest first: two bytes for A, three for N, three for R.
struct CompletedCase {
  const char* name;
  ChannelFields channel;
  std::string rows;
  std::string receiveRecord;
  std::string transmitRecord;
};

// R is 0.75 divided by the step: 0.75 / 10 = 0.075 rounds to 0, and 0.75 / .001 = 750, hex 2EE, is
// written 0E 0E 02. Receive subtracts 21.6 first: (146.52 - 21.6) / 10 = 12.492 gives A = 12,
// while transmit has 14.652 and A = 15.
TEST_F(Dividers, RecordsOfUnusualSteps) {
  const std::vector<CompletedCase> cases = {
      {"a blank step is 10, and R rounds to 0", withFrequenciesAndStep("146.5200", "146.5200", ""),
       screenRow({" 1 ", " 146.52 ", " 146.52 ", " 10 "}) + screenRow({" 0 ", " 0 ", " 12 "}) +
           screenRow({" 0 ", " 0 ", " 15 "}),
       "0C 00 00 00 00 00 00 00", "0F 00 00 00 00 00 00 00"},
      {"step .001: R = 750 fills the high byte of R",
       withFrequenciesAndStep("146.5200", "146.5200", ".001"),
       screenRow({" 1 ", " 146.52 ", " 146.52 ", " .001 "}) +
           screenRow({" 750 ", " 1951 ", " 56 "}) + screenRow({" 750 ", " 2289 ", " 24 "}),
       "08 03 0F 09 07 0E 0E 02", "08 01 01 0F 08 0E 0E 02"},
      {"a receive frequency of 21.6 gives N = 0 and A = 0",
       withFrequenciesAndStep("146.5200", "21.6", ".0125"),
       screenRow({" 1 ", " 146.52 ", " 21.6 ", " .0125 "}) + screenRow({" 60 ", " 0 ", " 0 "}) +
           screenRow({" 60 ", " 183 ", " 10 "}),
       "00 00 00 00 00 0C 03 00", std::string(kExampleTransmitRecord)},
  };
  for (const CompletedCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(c.channel)}));

    const ProcessResult run = runVexarIn(caseDirectory);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, c.rows + std::string(kCompletionLine));
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")),
              c.receiveRecord + " " + std::string(kTrailer));
    EXPECT_EQ(hexOf(caseDirectory.read("VexarTx.Bin")),
              c.transmitRecord + " " + std::string(kTrailer));
  }
}

// (20 - 21.6) / .0125 is -128, shown as N = -3 with A = 64, since 64 x -3 + 64 = -128. Both bytes
// of A, 00 04, are written before the negative N stops the run, so no transmit byte follows and
// the earlier tone image is kept.
TEST_F(Dividers, NegativeMainDividerStopsWithError5AtItsFirstByte) {
  directory.write("VexarPL.Bin", "OLD");
  writePlan(planText({channelLine(withFrequenciesAndStep("146.5200", "20.0", ".0125"))}));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 5));
  EXPECT_EQ(run.output, screenRow({" 1 ", " 146.52 ", " 20 ", " .0125 "}) +
                            screenRow({" 60 ", "-3 ", " 64 "}) +
                            errorReport(5, ErrorPlace::receiveRecordByte));
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), "00 04");
  EXPECT_EQ(directory.read("VexarTx.Bin"), "");
  EXPECT_EQ(directory.read("VexarPL.Bin"), "OLD");
}

// 0.75 / 2E-5 is 37500, above 32767, the largest signed 16-bit integer. The channel's own row is
// already shown when R fails, but no record byte is written.
TEST_F(Dividers, ReferenceDividerOverflowStopsBeforeAnyDividerLine) {
  writePlan(planText({channelLine(withFrequenciesAndStep("146.5200", "147.1200", "2E-5"))}));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 6));
  EXPECT_EQ(run.output, screenRow({" 1 ", " 146.52 ", " 147.12 ", " .00002 "}) +
                            errorReport(6, ErrorPlace::referenceDivider));
  EXPECT_EQ(directory.read("VexarRx.Bin"), "");
}

struct FieldOverflow {
  const char* name;
  ChannelFields channel;
  ErrorPlace place;
};

ChannelFields withField(std::string ChannelFields::*field, const std::string& text) {
  ChannelFields fields = kExampleChannel;
  fields.*field = text;
  return fields;
}

// The third line fails while it is parsed: nothing of it is shown or written,
// and the images hold the first two channels' records only.
TEST_F(Dividers, FieldTooLargeForItsWidthStopsWithError6BeforeTheLineIsShown) {
  // 1E39 is above the largest single-precision value, about 3.4E38, 1E309 above the largest
  // double, about 1.8E308, and 1E5 above 32767. The receive case is negative, so the limit is
  // tested on that side too.
  const std::vector<FieldOverflow> cases = {
      {"transmit frequency", withField(&ChannelFields::tx, "1E39"),
       ErrorPlace::transmitFrequencyField},
      {"receive frequency", withField(&ChannelFields::rx, "-1E39"),
       ErrorPlace::receiveFrequencyField},
      {"channel", withField(&ChannelFields::channel, "1E5"), ErrorPlace::channelField},
      {"step", withField(&ChannelFields::step, "1E39"), ErrorPlace::stepField},
      {"first tone", withField(&ChannelFields::firstTone, "1E309"), ErrorPlace::firstToneField},
      {"second tone", withField(&ChannelFields::secondTone, "1E309"), ErrorPlace::secondToneField},
  };
  for (const FieldOverflow& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("VexarPL.Bin", "OLD");
    caseDirectory.write("Vexar.Chn",
                        planText({channelLine(kExampleChannel), channelLine(kExampleChannel),
                                  channelLine(c.channel)}));

    const ProcessResult run = runVexarIn(caseDirectory);

    EXPECT_TRUE(endedWithStatus(run, 6));
    EXPECT_EQ(run.output, exampleChannelRows() + exampleChannelRows() + errorReport(6, c.place));
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), repeatedRecord(kExampleReceiveRecord, 2));
    EXPECT_EQ(hexOf(caseDirectory.read("VexarTx.Bin")), repeatedRecord(kExampleTransmitRecord, 2));
    EXPECT_EQ(caseDirectory.read("VexarPL.Bin"), "OLD");
  }
}

}  // namespace
}  // namespace vexar
