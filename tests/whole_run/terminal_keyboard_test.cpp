#include <signal.h>

#include <functional>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

// What a run of the example plan with standard input and output on one
// terminal did to that terminal.
struct KeyWaitRun {
  ProcessResult result;
  termios shellMode{};   // as the shell left it before the run
  termios waitMode{};    // while the run waited for its key
  termios endMode{};     // after the run
  int unreadInput = -1;  // after the run
  std::vector<std::string> entries;  // of the run's directory, after the run
};

// Runs vexar on an 80 by 25 terminal in the mode that a shell leaves it.
// Once the completion message is shown and the mode has changed, the mode is
// kept and the action is done on the terminal.
KeyWaitRun runToKeyWait(const std::function<void(const PseudoTerminal&, pid_t)>& action,
                        const std::vector<std::string>& arguments = {}) {
  RunDirectory directory;
  directory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
  const PseudoTerminal terminal(TerminalOutput{80, 25}, PseudoTerminal::Mode::shell);
  KeyWaitRun run;
  run.shellMode = terminal.mode();
  RunOptions options;
  options.sharedTerminal = &terminal;
  options.arguments = arguments;
  options.cue = RunCue{[&](const ProcessResult& sofar) {
                         if (sofar.output.find(terminalLines(kCompletionLine)) == std::string::npos)
                           return false;
                         run.waitMode = terminal.mode();
                         return !sameMode(run.waitMode, run.shellMode);
                       },
                       [&](pid_t vexar) { action(terminal, vexar); }};

  run.result = runVexarIn(directory, options);
  run.endMode = terminal.mode();
  run.unreadInput = terminal.unreadInput();
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), exampleReceiveImage());
  run.entries = directory.entries();
  return run;
}

class TerminalKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    if (vexarIsWindowsProgram()) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
  }
};

TEST_F(TerminalKeyboard, KeyIsTakenWholeAndUnseenAndTheModeComesBack) {
  const struct {
    const char* name;
    std::string bytes;
  } keys[] = {
      {"a letter", "x"},
      {"Enter", "\r"},
      {"an arrow key", "\x1b[A"},
      {"a function key", "\x1b[15~"},
      {"a character of two bytes", "\xc3\xa9"},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);

    const KeyWaitRun run =
        runToKeyWait([&](const PseudoTerminal& terminal, pid_t) { terminal.type(key.bytes); });

    EXPECT_TRUE(endedWithStatus(run.result, 0));
    EXPECT_FALSE(run.waitMode.c_lflag & ECHO) << "the key is not shown";
    EXPECT_FALSE(run.waitMode.c_lflag & ICANON) << "one key ends the wait, no line is needed";
    EXPECT_EQ(run.result.output, exampleScreenAtKeyWait() + screenPutBack()) << "nothing echoed";
    EXPECT_TRUE(sameMode(run.endMode, run.shellMode)) << "the shell's mode again";
    EXPECT_EQ(run.unreadInput, 0) << "nothing of the key is left for the shell";
  }
}

// The signal's usual end, but the terminal as the shell left it, the
// screen's restore bytes last and, after an atomic run, the copies gone
// (the images are replaced before the completion message).
TEST_F(TerminalKeyboard, SignalDuringTheKeyWaitPutsTheTerminalBack) {
  if (vexarIsNodeScript()) {
    GTEST_SKIP() << "Node.js calls a script's signal handler only between its tasks, and "
                    "vexar.js waits for its key within one task, so nothing can put the screen "
                    "back or remove the copies";
  }
  struct Case {
    std::string name;
    std::function<void(const PseudoTerminal&, pid_t)> action;
    int signal;
    std::vector<std::string> arguments;
  };
  std::vector<Case> cases = {
      {"Ctrl+C typed", [](const PseudoTerminal& terminal, pid_t) { terminal.type("\x03"); },
       SIGINT, {}},
  };
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--atomic"}}) {
    for (const NamedSignal& sent : kEndingSignals) {
      const int number = sent.number;
      cases.push_back({std::string(sent.name) + " sent" + (arguments.empty() ? "" : ", atomic"),
                       [number](const PseudoTerminal&, pid_t vexar) { ::kill(vexar, number); },
                       number, arguments});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);

    const KeyWaitRun run = runToKeyWait(c.action, c.arguments);

    EXPECT_TRUE(endedBySignal(run.result, c.signal));
    EXPECT_FALSE(run.waitMode.c_lflag & ECHO);
    EXPECT_EQ(run.result.output, exampleScreenAtKeyWait() + screenPutBack());
    EXPECT_TRUE(sameMode(run.endMode, run.shellMode));
    EXPECT_EQ(run.unreadInput, 0);
    EXPECT_EQ(run.entries,
              (std::vector<std::string>{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
  }
}

}  // namespace
}  // namespace vexar
