/*
 * Runs vexar with its output on a pseudo-terminal of a given size and compares what it wrote,
 * control sequences included, with a string built in the same order. One test varies the size to
 * cover both layouts and the scroll region; the other runs without a plan, so that the screen ends
 * in an error report. The comparison is exact: a sequence added, dropped or moved fails it.
 */
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Terminal = WholeRun;

struct TerminalCase {
  const char* name;
  TerminalOutput size;
  bool narrow;       // the 40-column layout
  bool scrollRegion;  // tall enough to keep row 25 out of scrolling
};

TEST_F(Terminal, LayoutFollowsTheKnownWidthAndUnknownIsEightyColumns) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
  // Width and height count separately: 79 columns already gives the narrow layout and 25 rows are
  // enough for the region, so 40 by 25 has both and 79 by 24 has no region.
  const std::vector<TerminalCase> cases = {
      {"size unknown, as under script", {0, 0}, false, false},
      {"80 by 25", {80, 25}, false, true},
      {"132 by 50", {132, 50}, false, true},
      {"79 by 24", {79, 24}, true, false},
      {"40 by 25", {40, 25}, true, true},
  };
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    RunOptions options;
    options.terminal = c.size;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    std::string expected = std::string(kColour) + std::string(kClear);
    if (c.scrollRegion) expected += kWindowRegion;
    expected += terminalLines((c.narrow ? exampleChannelRowsAt40Columns() : exampleChannelRows()) +
                              std::string(kCompletionLine));
    if (c.scrollRegion) expected += kWholeScreenRegion;
    expected += kNormalAttributes;
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), exampleReceiveImage());
  }
}

TEST_F(Terminal, ErrorReportIsShownBeforeTheAttributesAreReset) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
  RunOptions options;
  // With 24 rows no scroll region is set, so the expected text sets and resets none.
  options.terminal = TerminalOutput{80, 24};

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, error::kFileNotFound));
  EXPECT_EQ(run.output, std::string(kColour) + std::string(kClear) + terminalLines(errorReport(error::kFileNotFound,
                                                                        ErrorPlace::openChannelPlan)) +
                            std::string(kNormalAttributes));
}

}  // namespace
}  // namespace vexar
