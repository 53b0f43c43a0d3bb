#include <string>
#include <vector>

#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Diff = WholeRun;

// The example plan with its first tone on line 7 changed from 67.0 to 71.9 Hz.
std::string changedExample() {
  std::string plan = examplePlan();
  const std::string line7 = "147.3000  147.9000     3            .0125         67.0       67.0";
  const std::size_t at = plan.find(line7);
  EXPECT_NE(at, std::string::npos);
  plan.replace(at + 50, 4, "71.9");
  return plan;
}

// What decode prints of the image in the folder: "67 bytes, sum 0x..., CRC-32 0x...".
std::string decodedFigures(const RunDirectory& folder, const std::string& image) {
  RunOptions options;
  options.arguments = {"decode", "--pl", image};
  const ProcessResult decoded = runVexarIn(folder, options);
  const std::string start = image + ": tone image, ";
  const std::size_t at = decoded.output.find(start);
  if (at == std::string::npos) return "not decoded: " + decoded.output;
  const std::size_t from = at + start.size();
  return decoded.output.substr(from, decoded.output.find(" (the sum", from) - from);
}

// The chips to burn again carry the figures that decode tells of the images
// that a real run of the new plan writes; diff itself writes nothing.
TEST_F(Diff, TellsTheChangeAndTheFiguresDecodeGives) {
  directory.write("old.Chn", examplePlan());
  directory.write("new.Chn", changedExample());
  directory.makeSubdirectory("site");
  directory.write("site/Vexar.Chn", changedExample());
  RunOptions run;
  run.arguments = {"-C", "site", "--no-wait", "--plain"};
  ASSERT_TRUE(endedWithStatus(runVexar(run), 0));
  const std::string figures = decodedFigures(directory, "site/VexarPL.Bin");
  const auto before = directory.snapshot();

  RunOptions options;
  options.arguments = {"diff", "old.Chn", "new.Chn"};
  const ProcessResult diff = runVexar(options);

  EXPECT_TRUE(endedWithStatus(diff, 1));
  EXPECT_EQ(diff.output,
            "line 7 (channel 3): first tone 67.0 -> 71.9 Hz, slot 3\n"
            "VexarRx.Bin: unchanged\n"
            "VexarTx.Bin: unchanged\n"
            "VexarPL.Bin: 1 byte at 0x0002 (code 3)\n"
            "burn again: VexarPL.Bin (" + figures + ")\n");
  EXPECT_EQ(diff.errors, "");
  EXPECT_EQ(directory.snapshot(), before) << "diff changed the folder";
}

// 0 for the same images, 1 for others, the new plan's run-time error
// whatever the old plan does, 2 for a usage error.
TEST_F(Diff, ExitStatuses) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* errorsHave;
  };
  directory.write("example.Chn", examplePlan());
  directory.write("changed.Chn", changedExample());
  directory.write("copy.Chn", examplePlan());
  directory.write("mistakes.Chn", sourceFile("examples/mistakes/Vexar.Chn"));
  const std::vector<Case> cases = {
      {"the same images", {"diff", "example.Chn", "copy.Chn"}, 0, ""},
      {"other images", {"diff", "example.Chn", "changed.Chn"}, 1, ""},
      {"the new plan stops the run", {"diff", "example.Chn", "mistakes.Chn"}, 9, ""},
      {"the new plan cannot be read", {"diff", "mistakes.Chn", "missing.Chn"}, 53,
       "vexar diff: cannot read missing.Chn: file not found (error 53)\n"},
      {"the old plan stops the run", {"diff", "mistakes.Chn", "example.Chn"}, 1, ""},
      {"as CSV, the stop on standard error", {"diff", "--csv", "example.Chn", "mistakes.Chn"}, 9,
       "mistakes.Chn:9:50: error:"},
      {"one plan only", {"diff", "example.Chn"}, 2, "NEW is required"},
  };
  const auto before = directory.snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.arguments = c.arguments;
    const ProcessResult diff = runVexar(options);
    EXPECT_TRUE(endedWithStatus(diff, c.status)) << diff.output << diff.errors;
    if (*c.errorsHave == '\0') {
      EXPECT_EQ(diff.errors, "");
    } else {
      EXPECT_NE(diff.errors.find(c.errorsHave), std::string::npos) << diff.errors;
    }
  }
  EXPECT_EQ(directory.snapshot(), before) << "diff changed the folder";
}

// A plan that cannot be read, the old one as the new one, is its error
// alone: nothing is compared and nothing else is said.
TEST_F(Diff, APlanThatCannotBeReadIsAnErrorOfItsOwn) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string errors;
  };
  directory.write("example.Chn", examplePlan());
  directory.makeSubdirectory("d");
  const std::vector<Case> cases = {
      {"the old plan missing", {"diff", "typo.chn", "example.Chn"}, 53,
       "vexar diff: cannot read typo.chn: file not found (error 53)\n"},
      {"the new plan missing, as CSV", {"diff", "--csv", "example.Chn", "typo.chn"}, 53,
       "vexar diff: cannot read typo.chn: file not found (error 53)\n"},
      {"a folder twice", {"diff", "d", "d"}, 75,
       "vexar diff: cannot read d: a folder, not a file (error 75)\n"
       "vexar diff: cannot read d: a folder, not a file (error 75)\n"},
      {"the old plan missing, the new one a folder", {"diff", "typo.chn", "d"}, 53,
       "vexar diff: cannot read typo.chn: file not found (error 53)\n"
       "vexar diff: cannot read d: a folder, not a file (error 75)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.arguments = c.arguments;
    const ProcessResult diff = runVexar(options);
    EXPECT_TRUE(endedWithStatus(diff, c.status));
    EXPECT_EQ(diff.output, "");
    EXPECT_EQ(diff.errors, c.errors);
  }
}

TEST_F(Diff, HelpSaysThatAPlanThatCannotBeReadIsItsError) {
  RunOptions options;
  options.arguments = {"diff", "--help"};
  const ProcessResult help = runVexar(options);
  EXPECT_TRUE(endedWithStatus(help, 0));
  EXPECT_NE(help.output.find("  5 to 242  NEW does not convert, or OLD or NEW cannot be read (nothing\n"
                             "            compared): that run-time error\n"),
            std::string::npos)
      << help.output;
}

}  // namespace
}  // namespace vexar
