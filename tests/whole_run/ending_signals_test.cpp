#include <signal.h>

#include <map>
#include <string>
#include <vector>

#include "earlier_image.h"
#include "expected_output.h"
#include "plan_text.h"
#include "plan_through_pipe.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

class EndingSignals : public WholeRun {
 protected:
  void SetUp() override {
    if (vexarIsWindowsProgram()) {
      GTEST_SKIP() << "Wine ends a Windows program at a POSIX signal without calling any "
                      "handler of it";
    }
    if (vexarIsNodeScript()) {
      GTEST_SKIP() << "Node.js calls a script's signal handler only between its tasks, and "
                      "vexar.js runs as one task, so nothing can remove the copies or put the "
                      "screen back";
    }
  }
};

// What the directory holds after a run that was ended once the example
// channel's records were written: an atomic run changes nothing, a normal
// one leaves that channel's records at the start of its images.
std::map<std::string, std::string> afterTheFirstChannel(std::map<std::string, std::string> before,
                                                        bool atomic) {
  if (atomic) return before;
  before["VexarRx.Bin"].replace(0, 8, bytesFromHex(kExampleReceiveRecord));
  before["VexarTx.Bin"] = bytesFromHex(kExampleTransmitRecord);
  return before;
}

// A signal while the run waits for more of its plan, on a terminal: the
// screen put back after the rows shown, the terminal's mode as before, no
// copies left, and the end that the signal itself gives.
TEST_F(EndingSignals, WhileThePlanIsReadTheCopiesGoAndTheTerminalIsPutBack) {
  for (const bool atomic : {false, true}) {
    for (const NamedSignal& sent : kEndingSignals) {
      SCOPED_TRACE(std::string(sent.name) + (atomic ? ", atomic" : ""));
      RunDirectory caseDirectory;
      caseDirectory.write("VexarRx.Bin", earlierImage(40));
      caseDirectory.write("VexarPL.Bin", earlierImage(10));
      PlanThroughPipe plan(caseDirectory);
      ASSERT_TRUE(plan.ready());
      const auto before = caseDirectory.snapshot();
      const PseudoTerminal terminal(TerminalOutput{80, 25}, PseudoTerminal::Mode::shell);
      const termios shellMode = terminal.mode();
      RunOptions options;
      options.sharedTerminal = &terminal;
      if (atomic) options.arguments = {"--atomic"};
      const int number = sent.number;
      options.cue = RunCue{
          transmitRecordWritten(caseDirectory, atomic ? "VexarTx.Bin.vexar-new" : "VexarTx.Bin"),
          [number](pid_t vexar) { ::kill(vexar, number); }};

      const ProcessResult run = runVexarIn(caseDirectory, options);

      EXPECT_TRUE(endedBySignal(run, sent.number));
      EXPECT_EQ(run.output, exampleTerminalScreen() + screenPutBack());
      EXPECT_TRUE(sameMode(terminal.mode(), shellMode));
      EXPECT_EQ(caseDirectory.snapshot(), afterTheFirstChannel(before, atomic));
    }
  }
}

// `ulimit -St 1`: the run converts a plan that never ends until its second
// of processor time is used up, however long that takes.
TEST_F(EndingSignals, ProcessorTimeLimitRemovesTheCopies) {
  directory.write("VexarRx.Bin", earlierImage(40));
  directory.write("VexarPL.Bin", earlierImage(10));
  PlanThroughPipe plan(directory);
  ASSERT_TRUE(plan.ready());
  const auto before = directory.snapshot();
  plan.feedWithoutEnd();
  RunOptions options;
  options.arguments = {"--atomic", "--no-wait"};
  options.processorTimeLimit = 1;
  // A second of processor time on a machine shared with other work.
  options.timeLimit = std::chrono::seconds(90);

  const ProcessResult run = runVexar(options);
  plan.close();

  EXPECT_TRUE(endedBySignal(run, SIGXCPU));
  EXPECT_EQ(directory.snapshot(), before);
}

}  // namespace
}  // namespace vexar
