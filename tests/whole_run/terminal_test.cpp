#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Terminal = WholeRun;

constexpr std::string_view kClear = "\x1b[0;37;40m\x1b[2J\x1b[H";
constexpr std::string_view kWindowRegion = "\x1b[1;24r\x1b[H";
constexpr std::string_view kWholeScreenRegion = "\x1b" "7\x1b[r\x1b" "8";
constexpr std::string_view kNormalAttributes = "\x1b[0m";

// Plain rows as a terminal gets them: every line end a CR LF.
std::string terminalLines(const std::string& rows) {
  std::string lines;
  for (const char c : rows) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

// The example channel on a 40-column display: every line takes two rows.
std::string exampleChannelRowsAt40Columns() {
  return screenRow({" 1 ", " 146.52 "}) + screenRow({" 147.12 ", " .0125 "}) +
         screenRow({" 60 ", " 156 "}) + screenRow({" 58 "}) + screenRow({" 60 ", " 183 "}) +
         screenRow({" 10 "});
}

struct TerminalCase {
  const char* name;
  TerminalOutput size;
  bool narrow;       // the 40-column layout
  bool scrollRegion;  // tall enough to keep row 25 out of scrolling
};

TEST_F(Terminal, LayoutFollowsTheKnownWidthAndUnknownIsEightyColumns) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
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
    std::string expected(kClear);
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
  options.terminal = TerminalOutput{80, 24};

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, error::kFileNotFound));
  EXPECT_EQ(run.output, std::string(kClear) + terminalLines(errorReport(error::kFileNotFound,
                                                                        ErrorPlace::openChannelPlan)) +
                            std::string(kNormalAttributes));
}

}  // namespace
}  // namespace vexar
