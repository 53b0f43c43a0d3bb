#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include <optional>
#include <string>
#include <vector>

#include "example_images.h"
#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using StandardStreams = WholeRun;

struct InputCase {
  const char* name;
  RunOptions options;
};

RunOptions pipeInput(const std::string& bytes, bool staysOpen) {
  RunOptions options;
  options.input = InputKind::pipe;
  options.pipedBytes = bytes;
  options.pipeStaysOpen = staysOpen;
  return options;
}

RunOptions closedInput() {
  RunOptions options;
  options.input = InputKind::closed;
  return options;
}

// A hung wait fails by the time limit of the run.
TEST_F(StandardStreams, OneByteOrTheEndOfTheInputEndsTheKeyWait) {
  const std::vector<InputCase> cases = {
      {"/dev/null", RunOptions{}},
      {"an empty pipe that is closed", pipeInput("", false)},
      {"a key in a pipe that stays open", pipeInput("k", true)},
      {"standard input not open", closedInput()},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));

    const ProcessResult run = runVexarIn(caseDirectory, c.options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
    EXPECT_TRUE(holdsExampleImages(caseDirectory));
  }
}

// Another program can leave a shared input non-blocking; the key wait still
// waits for its byte. Once the run has shown its last line it has two seconds
// to end of itself, which a run that takes "no byte yet" for an end does at
// once, and is then killed: a slow machine only lengthens the run before it.
TEST_F(StandardStreams, NonBlockingInputStillWaitsForItsKey) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "O_NONBLOCK means nothing to a Windows program";
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions waiting = pipeInput("", true);
  waiting.inputNonBlocking = true;
  bool watched = false;
  waiting.cue = RunCue{
      [](const ProcessResult& sofar) {
        return sofar.output.find(kCompletionLine) != std::string::npos;
      },
      [&watched](pid_t vexar) {
        const int ending = static_cast<int>(::syscall(SYS_pidfd_open, vexar, 0));
        if (ending >= 0) {
          pollfd ended = {ending, POLLIN, 0};
          watched = ::poll(&ended, 1, 2000) >= 0;
          ::close(ending);
        }
        ::kill(vexar, SIGKILL);
      }};

  const ProcessResult stillWaiting = runVexar(waiting);

  EXPECT_TRUE(watched) << "the end of the run could not be watched for";
  EXPECT_TRUE(endedBySignal(stillWaiting, SIGKILL)) << "vexar " << describe(stillWaiting);
  EXPECT_EQ(stillWaiting.output, exampleChannelRows() + std::string(kCompletionLine));

  RunOptions keyed = pipeInput("k", true);
  keyed.inputNonBlocking = true;
  EXPECT_TRUE(endedWithStatus(runVexar(keyed), 0));
}

TEST_F(StandardStreams, KeyWaitTakesExactlyOneByteOfTheInput) {
  directory.write("keys", "abc");
  writePlan(planText({channelLine(kExampleChannel)}));
  const int keys = ::open(directory.pathOf("keys").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(keys, 0);
  RunOptions options;
  options.input = InputKind::descriptor;
  options.inputDescriptor = keys;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  // vexar shares the read position of the open file with this process.
  EXPECT_EQ(::lseek(keys, 0, SEEK_CUR), 1);
  ::close(keys);
}

// An image file opened in the place of the missing standard output would
// receive the screen text.
TEST_F(StandardStreams, ClosedOutputKeepsTheScreenOutOfTheImages) {
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  options.outputClosed = true;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_TRUE(holdsExampleImages(directory));
}

// A reader of the screen that has gone away costs the screen, not the images.
TEST_F(StandardStreams, OutputWithoutReaderKeepsTheRunGoing) {
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  options.outputReaderGone = true;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_TRUE(holdsExampleImages(directory));
}

// `vexar > log.txt` on a terminal: the screen goes to the file, and the
// terminal itself shows the completion message while the run waits for the
// key there, so that the wait can be seen.
TEST_F(StandardStreams, KeyWaitOnATerminalIsShownThereWhenTheScreenGoesElsewhere) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string onTerminal;
  } cases[] = {
      {"the key wait", {}, terminalLines(kCompletionLine)},
      {"no key wait", {"--no-wait"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    const PseudoTerminal terminal(TerminalOutput{80, 25}, PseudoTerminal::Mode::shell);
    const termios shellMode = terminal.mode();
    RunOptions options;
    options.arguments = c.arguments;
    options.sharedTerminal = &terminal;
    options.outputFile = caseDirectory.pathOf("log.txt");
    bool keyTyped = false;
    options.cue = RunCue{[&](const ProcessResult& sofar) {
                           return sofar.output == c.onTerminal && !c.onTerminal.empty() &&
                                  !sameMode(terminal.mode(), shellMode);
                         },
                         [&](pid_t) {
                           terminal.type("x");
                           keyTyped = true;
                         }};

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, c.onTerminal);
    EXPECT_EQ(keyTyped, !c.onTerminal.empty()) << "the run waited for its key";
    EXPECT_EQ(caseDirectory.read("log.txt"), exampleChannelRows() + std::string(kCompletionLine));
    EXPECT_TRUE(sameMode(terminal.mode(), shellMode));
    EXPECT_EQ(terminal.unreadInput(), 0);
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), exampleReceiveImage());
  }
}

struct OutputCase {
  const char* name;
  std::optional<std::string> plan;  // none: the folder holds no plan
  bool images;                      // the images of a run of the plan, made first
  std::vector<std::string> arguments;
  int status;  // as always, also when the reader of the output has gone away
  int statusWhenFull;
  // The version is printed before the closed pipe's signal is ignored; a
  // reader that goes away ends vexar there as it ends most programs.
  bool readerGoneToo = true;
};

// Standard output on a full disk: what was to be shown is lost, which the
// end of the run says on standard error, with status 3 unless a run-time
// error gives its own. Everything else is as in a run whose output went
// through: the status, standard error before that line, every file.
TEST_F(StandardStreams, OutputThatCannotBeWrittenIsReportedAtTheEnd) {
  const std::string stoppingPlan = [] {
    ChannelFields fields = kExampleChannel;
    fields.firstTone = "141.4";
    return planText({channelLine(fields)});
  }();
  const std::string offGridPlan = planText({channelLine(kExampleChannel)});
  const std::vector<OutputCase> cases = {
      {"the run", examplePlan(), false, {"--no-wait", "--plain"}, 0, 3},
      {"the run without --plain", examplePlan(), false, {"--no-wait"}, 0, 3},
      {"the run without a plan", std::nullopt, false, {"--no-wait"}, 53, 53},
      {"the run stopped by a tone", stoppingPlan, false, {"--no-wait"}, 9, 9},
      {"check with warnings", offGridPlan, false, {"check"}, 1, 3},
      {"check of a plan that stops the run", stoppingPlan, false, {"check"}, 9, 9},
      {"decode", examplePlan(), true, {"decode"}, 0, 3},
      {"decode as CSV", examplePlan(), true, {"decode", "--csv"}, 0, 3},
      {"decode as JSON", examplePlan(), true, {"decode", "--json"}, 0, 3},
      {"verify", examplePlan(), true, {"verify", "VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"}, 0, 3},
      {"verify as JSON", examplePlan(), true,
       {"verify", "VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin", "--json"}, 0, 3},
      {"export", examplePlan(), true, {"export", "--chip", "2764"}, 0, 3},
      {"recover", examplePlan(), true, {"recover", "--no-tones", "-o", "Back.Chn"}, 0, 3},
      {"the version", examplePlan(), false, {"--version"}, 0, 3, false},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    struct Ending {
      const char* name;
      RunOptions options;
      int status;
      std::string lastError;
      RunDirectory directory;
    };
    RunOptions collected;
    RunOptions readerGone;
    readerGone.outputReaderGone = true;
    RunOptions full;
    full.outputFile = "/dev/full";
    Ending endings[] = {
        {"collected", collected, c.status, "", {}},
        {"reader gone", readerGone, c.status, "", {}},
        {"full", full, c.statusWhenFull, "vexar: standard output: No space left on device\n", {}},
    };
    std::string errorsCollected;
    for (Ending& ending : endings) {
      SCOPED_TRACE(ending.name);
      if (ending.options.outputReaderGone && !c.readerGoneToo) continue;
      if (c.plan) ending.directory.write("Vexar.Chn", *c.plan);
      if (c.images) {
        RunOptions noWait;
        noWait.arguments = {"--no-wait"};
        ASSERT_TRUE(endedWithStatus(runVexarIn(ending.directory, noWait), 0));
      }
      ending.options.arguments = c.arguments;

      const ProcessResult run = runVexarIn(ending.directory, ending.options);

      EXPECT_TRUE(endedWithStatus(run, ending.status));
      if (&ending == &endings[0]) errorsCollected = run.errors;
      EXPECT_EQ(run.errors, errorsCollected + ending.lastError);
      EXPECT_EQ(ending.directory.snapshot(), endings[0].directory.snapshot());
    }
  }
}

}  // namespace
}  // namespace vexar
