#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using CommandLine = WholeRun;

// A directory where a run would change everything: a plan and older images.
void prepareSite(const RunDirectory& directory) {
  directory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
  for (const char* image : {"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"}) {
    directory.write(image, std::string(40, '\xEE'));
  }
}

std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

struct RefusalCase {
  std::vector<std::string> arguments;
  int status;
  const char* stdoutHas;  // nullptr: nothing on standard output
  std::size_t stderrLines;
};

TEST_F(CommandLine, HelpVersionAndUsageErrorsTouchNothing) {
  const std::string helpAlias = vexarIsWindowsProgram() ? "/?" : "-h";
  const std::vector<RefusalCase> cases = {
      {{"--help"}, 0, "Usage: vexar", 0},
      {{helpAlias}, 0, "Usage: vexar", 0},
      {{"--version"}, 0, "vexar " VEXAR_VERSION "\n", 0},
      {{"--bogus"}, 2, nullptr, 2},
      {{"stray"}, 2, nullptr, 2},
      {{"--width"}, 2, nullptr, 2},
      {{"--width", "60"}, 2, nullptr, 2},
      {{"-C"}, 2, nullptr, 2},
      {{"--no-wait", "--plain", "extra"}, 2, nullptr, 2},
      {{"-C", "no-such-folder"}, 2, nullptr, 1},
      {{"-C", "Vexar.Chn"}, 2, nullptr, 1},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    RunDirectory caseDirectory;
    prepareSite(caseDirectory);
    const auto before = caseDirectory.snapshot();
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(caseDirectory.snapshot(), before) << "the directory changed";
    if (c.stdoutHas == nullptr) {
      EXPECT_EQ(run.output, "");
    } else {
      EXPECT_NE(run.output.find(c.stdoutHas), std::string::npos) << run.output;
    }
    EXPECT_EQ(lineCount(run.errors), c.stderrLines) << run.errors;
    if (c.stderrLines == 2) {
      EXPECT_NE(run.errors.find("\nRun 'vexar --help' for more.\n"), std::string::npos);
    }
  }
}

TEST_F(CommandLine, VersionIsTheWholeOutput) {
  RunOptions options;
  options.arguments = {"--version"};
  const ProcessResult run = runVexar(options);
  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, "vexar " VEXAR_VERSION "\n");
  EXPECT_TRUE(directory.entries().empty());
}

TEST_F(CommandLine, DirectoryOptionRunsThereAsIfStartedThere) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-C", "site2"}, std::vector<std::string>{"--directory=site2"}}) {
    SCOPED_TRACE(arguments.front());
    RunDirectory caseDirectory;
    caseDirectory.makeSubdirectory("site2");
    caseDirectory.write("site2/Vexar.Chn", planText({channelLine(kExampleChannel)}));
    RunOptions options;
    options.arguments = arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
    EXPECT_EQ(caseDirectory.entries(), std::vector<std::string>{"site2"});
    EXPECT_EQ(hexOf(caseDirectory.read("site2/VexarRx.Bin")), exampleReceiveImage());
    EXPECT_EQ(hexOf(caseDirectory.read("site2/VexarPL.Bin")), "2C 1C");
  }
}

TEST_F(CommandLine, NoWaitNeverReadsTheInput) {
  writePlan(planText({channelLine(kExampleChannel)}));
  directory.write("keys", "abc");
  const int keys = ::open(directory.pathOf("keys").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(keys, 0);
  RunOptions options;
  options.arguments = {"--no-wait"};
  options.input = InputKind::descriptor;
  options.inputDescriptor = keys;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
  EXPECT_EQ(::lseek(keys, 0, SEEK_CUR), 0) << "a byte of the input was taken";
  ::close(keys);
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), exampleTransmitImage());
}

TEST_F(CommandLine, WidthFortyAppliesToPlainOutputToo) {
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  options.arguments = {"--width", "40"};
  const ProcessResult run = runVexar(options);
  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, exampleChannelRowsAt40Columns() + std::string(kCompletionLine));
}

TEST_F(CommandLine, OptionsCombine) {
  directory.makeSubdirectory("site2");
  directory.write("site2/Vexar.Chn", planText({channelLine(kExampleChannel)}));
  for (const char* image : {"site2/VexarRx.Bin", "site2/VexarTx.Bin", "site2/VexarPL.Bin"}) {
    directory.write(image, std::string(100, '\xEE'));
  }
  directory.write("keys", "abc");
  const int keys = ::open(directory.pathOf("keys").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(keys, 0);
  RunOptions options;
  options.arguments = {"--atomic", "--fresh", "--no-wait", "--plain", "-C", "site2"};
  options.input = InputKind::descriptor;
  options.inputDescriptor = keys;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
  EXPECT_EQ(::lseek(keys, 0, SEEK_CUR), 0);
  ::close(keys);
  EXPECT_EQ(hexOf(directory.read("site2/VexarRx.Bin")), exampleReceiveImage());
  EXPECT_EQ(hexOf(directory.read("site2/VexarTx.Bin")), exampleTransmitImage());
  EXPECT_EQ(hexOf(directory.read("site2/VexarPL.Bin")), "2C 1C");
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"keys", "site2"}));
}

struct TerminalModeCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;
  TerminalOutput size;
  std::string expected;
};

TEST_F(CommandLine, TerminalModesFollowOptionsAndEnvironment) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
  const std::string plain = exampleChannelRows() + std::string(kCompletionLine);
  const std::string plainAt40 = exampleChannelRowsAt40Columns() + std::string(kCompletionLine);
  const std::vector<TerminalModeCase> cases = {
      {"--plain", {"--plain"}, {}, {80, 25}, plain},
      {"--plain on a narrow terminal", {"--plain"}, {}, {40, 25}, plainAt40},
      {"TERM=dumb", {}, {{"TERM", "dumb"}}, {80, 25}, plain},
      {"NO_COLOR",
       {},
       {{"NO_COLOR", "1"}},
       {80, 25},
       std::string(kClear) + std::string(kWindowRegion) + terminalLines(plain) +
           std::string(kWholeScreenRegion)},
      {"an empty NO_COLOR",
       {},
       {{"NO_COLOR", ""}},
       {80, 24},
       std::string(kColour) + std::string(kClear) + terminalLines(plain) +
           std::string(kNormalAttributes)},
      {"--width 80 on a narrow terminal",
       {"--width", "80"},
       {},
       {40, 24},
       std::string(kColour) + std::string(kClear) + terminalLines(plain) +
           std::string(kNormalAttributes)},
      {"--no-wait", {"--no-wait", "--plain"}, {}, {80, 25}, plain},
  };
  for (const TerminalModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    RunOptions options;
    options.arguments = c.arguments;
    options.environment = c.environment;
    options.terminal = c.size;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, c.expected);
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), exampleReceiveImage());
  }
}

}  // namespace
}  // namespace vexar
