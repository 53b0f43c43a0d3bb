#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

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
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), exampleReceiveImage());
    EXPECT_EQ(hexOf(caseDirectory.read("VexarPL.Bin")), "2C 1C");
  }
}

// Another program can leave a shared input non-blocking; the key wait still
// waits for its byte.
TEST_F(StandardStreams, NonBlockingInputStillWaitsForItsKey) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "O_NONBLOCK means nothing to a Windows program";
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions waiting = pipeInput("", true);
  waiting.inputNonBlocking = true;
  waiting.timeLimit = std::chrono::seconds(3);

  const ProcessResult stillWaiting = runVexar(waiting);

  EXPECT_TRUE(stillWaiting.timedOut) << "vexar " << describe(stillWaiting);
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
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), exampleReceiveImage());
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), exampleTransmitImage());
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), "2C 1C");
}

// A reader of the screen that has gone away costs the screen, not the images.
TEST_F(StandardStreams, OutputWithoutReaderKeepsTheRunGoing) {
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  options.outputReaderGone = true;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), exampleReceiveImage());
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), exampleTransmitImage());
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), "2C 1C");
}

}  // namespace
}  // namespace vexar
