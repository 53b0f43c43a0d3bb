#include <string>
#include <vector>

#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using MadeFrequency = WholeRun;

// At a step of .0117 the run divides the frequency by .0117 and R = 64 makes
// a 64th of 0.75 MHz per count: 146.3203 makes 146.5546875 MHz and 146.2734
// makes 146.5078125 MHz, each a tie at the sixth decimal, the one to round
// up, the other down.
std::string plan(const std::string& firstTx) {
  return planText({channelLine({firstTx, "146.3203", "1", ".0117", "", ""}),
                   channelLine({"146.2734", "146.2734", "2", ".0117", "", ""})});
}

// What a command shows: its standard output, or the file it writes.
struct Shown {
  const char* name;
  std::vector<std::string> arguments;
  const char* file;  // nullptr: standard output
};

// Every command that shows a made frequency rounds the tie to the even
// digit, the same as the others do.
TEST_F(MadeFrequency, EveryCommandShowsTheSameDigitsForATie) {
  writePlan(plan("146.3203"));
  directory.write("new.Chn", plan("146.2734"));
  RunOptions run;
  run.arguments = {"--no-wait", "--plain"};
  ASSERT_TRUE(endedWithStatus(runVexar(run), 0));

  const std::vector<Shown> commands = {
      {"plan", {"plan"}, nullptr},
      {"plan --csv", {"plan", "--csv"}, nullptr},
      {"plan --json", {"plan", "--json"}, nullptr},
      {"decode", {"decode"}, nullptr},
      {"decode --csv", {"decode", "--csv"}, nullptr},
      {"diff", {"diff", "Vexar.Chn", "new.Chn"}, nullptr},
      {"report", {"report", "--force"}, "Vexar.html"},
  };
  for (const Shown& command : commands) {
    RunOptions options;
    options.arguments = command.arguments;
    const ProcessResult result = runVexar(options);
    const std::string shown = command.file ? directory.read(command.file) : result.output;
    for (const char* even : {"146.554688", "146.507812"}) {
      EXPECT_NE(shown.find(even), std::string::npos) << command.name << " lacks " << even << "\n"
                                                     << shown << result.errors;
    }
    for (const char* odd : {"146.554687", "146.507813"}) {
      EXPECT_EQ(shown.find(odd), std::string::npos) << command.name << " shows " << odd;
    }
  }
}

}  // namespace
}  // namespace vexar
