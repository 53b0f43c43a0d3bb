/*
 * Checks how a run splits the plan into lines and where it takes the plan to end, judged by exit
 * status, screen output and the three image files. CR LF and CR alone end a line, LF alone does
 * not, and Ctrl-Z ends the plan. Four header lines must be there before any channel line counts.
 * The table tests use a fresh folder for each plan; the others write into the fixture's directory,
 * some with an older tone image to show whether the run cuts or keeps it.
 */
#include <string>
#include <string_view>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using PlanLines = WholeRun;

TEST_F(PlanLines, FourLinesGiveTrailersOnlyAndCutTheToneImage) {
  writePlan("HEADER 1\r\nHEADER 2\r\nHEADER 3\r\nHEADER 4\r\n");
  // Without older bytes here, the empty tone image expected below would not show that the run cuts
  // the file.
  directory.write("VexarPL.Bin", "tone image of an earlier run");

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), kTrailer);
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), kTrailer);
  EXPECT_EQ(directory.read("VexarPL.Bin"), "");
  EXPECT_EQ(run.output, kCompletionLine);
}

struct ShortPlan {
  const char* name;
  std::string text;
};

TEST_F(PlanLines, FewerThanFourLinesStopAtTheMissingHeader) {
  // A last line without a line end still counts as a line, so the fifth plan lacks only its fourth
  // header. In the sixth, H4 stands behind the Ctrl-Z and is not read.
  const std::vector<ShortPlan> plans = {
      {"no line", ""},
      {"one line", "HEADER 1\r\n"},
      {"two lines", "HEADER 1\r\nHEADER 2\r\n"},
      {"three lines", "HEADER 1\r\nHEADER 2\r\nHEADER 3\r\n"},
      {"three lines, the last without a line end", "HEADER 1\r\nHEADER 2\r\nHEADER 3"},
      {"three lines, then a Ctrl-Z before a fourth", "H1\r\nH2\r\nH3\r\n\x1AH4\r\n"},
      {"line feeds only: one line",
       "HEADER 1\nHEADER 2\nHEADER 3\nHEADER 4\n" + channelLine(kExampleChannel) + "\n"},
  };
  for (const ShortPlan& plan : plans) {
    SCOPED_TRACE(plan.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", plan.text);

    const ProcessResult run = runVexarIn(caseDirectory);

    EXPECT_TRUE(endedWithStatus(run, 62));
    EXPECT_EQ(run.output, errorReport(62, ErrorPlace::planPastEnd));
    EXPECT_EQ(caseDirectory.read("VexarRx.Bin"), "");
    EXPECT_EQ(caseDirectory.read("VexarTx.Bin"), "");
    EXPECT_EQ(caseDirectory.read("VexarPL.Bin"), "");
  }
}

// Plans that read as the header and the example channel line.
struct ExamplePlanForm {
  const char* name;
  std::string text;
  // Written as hex text, like the result of hexOf; it is the one expected result that differs
  // between the forms.
  std::string toneImage;
};

TEST_F(PlanLines, LineEndsAndPlanEndsThatReadAsTheExample) {
  const std::string line = channelLine(kExampleChannel);
  const std::string header = "H1\r\nH2\r\nH3\r\nH4\r\n";
  // The first tone ends at column 54, so a Ctrl-Z after 54 characters keeps the frequencies,
  // channel, step and first tone but loses the second tone: the image holds 2C alone. The copy of
  // the line after a Ctrl-Z would show as a second channel if it were read.
  const std::vector<ExamplePlanForm> forms = {
      {"CR LF", planText({line}, {"\r\n"}), std::string(kExampleToneImage)},
      {"CR alone", planText({line}, {"\r"}), std::string(kExampleToneImage)},
      {"CR LF and CR alone mixed", planText({line}, {"\r", "\r\n"}), std::string(kExampleToneImage)},
      {"no line end after the last line", header + line, std::string(kExampleToneImage)},
      {"a Ctrl-Z after the last line end", header + line + "\r\n\x1A" + line + "\r\n", std::string(kExampleToneImage)},
      // The line ends after its first tone, and the plan with it.
      {"a Ctrl-Z inside the line",
       header + line.substr(0, 54) + "\x1A" + line.substr(54) + "\r\n" + line + "\r\n", "2C"},
  };
  for (const ExamplePlanForm& form : forms) {
    SCOPED_TRACE(form.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", form.text);

    const ProcessResult run = runVexarIn(caseDirectory);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), exampleReceiveImage());
    EXPECT_EQ(hexOf(caseDirectory.read("VexarTx.Bin")), exampleTransmitImage());
    EXPECT_EQ(hexOf(caseDirectory.read("VexarPL.Bin")), form.toneImage);
  }
}

TEST_F(PlanLines, CrLfSplitBetweenTwoReadBlocksIsOneLineEnd) {
  // The plan is read in blocks of 128 bytes: four headers of 3 bytes and a
  // first channel line of 115 put its CR last in the first block.
  ChannelFields second = kExampleChannel;
  second.channel = "2";
  second.step = "0.005";
  const std::string first = channelLine(kExampleChannel) + std::string(50, ' ');
  writePlan("H\r\nH\r\nH\r\nH\r\n" + first + "\r\n" + channelLine(second) + "\r\n");

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, exampleChannelRows() +
                            screenRow({" 2 ", " 146.52 ", " 147.12 ", " .005 "}) +
                            screenRow({" 150 ", " 392 ", " 16 "}) +
                            screenRow({" 150 ", " 457 ", " 56 "}) + std::string(kCompletionLine));
  // The second record holds the row 150, 392, 16 from right to left, one hex digit to a byte and
  // the lowest digit first: 16 is 0x10, so 00 01; 392 is 0x188, so 08 08 01; 150 is 0x096, so 06
  // 09 00.
  EXPECT_EQ(
      hexOf(directory.read("VexarRx.Bin")),
      std::string(kExampleReceiveRecord) + " 00 01 08 08 01 06 09 00 " + std::string(kTrailer));
  // The first tones of both channels come before the second tones.
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), "2C 2C 1C 1C");
}

TEST_F(PlanLines, EmptyLineAfterTheLastChannelStopsInItsReceiveRecord) {
  directory.write("VexarPL.Bin", "OLD");
  // CR CR LF: a line end, then an empty line.
  writePlan(planText({channelLine(kExampleChannel)}, {"\r\n"}) + "\r\n");

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 5));
  EXPECT_EQ(run.output, exampleChannelRows() + screenRow({" 0 ", " 0 ", " 0 ", " 10 "}) +
                            screenRow({" 0 ", "-1 ", " 62 "}) +
                            errorReport(5, ErrorPlace::receiveRecordByte));
  // The empty line's 62 is 0x3E and goes out as 0E 03; the -1 that follows it stops the run. The
  // transmit image therefore has no second record, and the older tone image is still untouched.
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), std::string(kExampleReceiveRecord) + " 0E 03");
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), kExampleTransmitRecord);
  EXPECT_EQ(directory.read("VexarPL.Bin"), "OLD");
}

}  // namespace
}  // namespace vexar
