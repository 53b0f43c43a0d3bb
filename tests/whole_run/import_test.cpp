#include <map>
#include <string>
#include <vector>

#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Import = WholeRun;

const std::string kList = "Location,Name,Frequency,Duplex,Offset\r\n1,Hilltop,147.12,+,0.6\r\n";
const std::string kPlan =
    "VEXAR CHANNEL PLAN - IMPORTED FROM radio.csv\r\n"
    "TX FREQ   RX FREQ    CH             STEP         TONE 1     TONE 2\r\n"
    "MHz       MHz                       MHz          Hz         Hz\r\n"
    "--------  --------   ---            -----        -----      -----\r\n"
    "  147.72    147.12     1             .005\r\n";

ProcessResult importIn(const RunDirectory& directory, std::vector<std::string> words) {
  words.insert(words.begin(), "import");
  RunOptions options;
  options.arguments = words;
  return runVexarIn(directory, options);
}

TEST_F(Import, WritesThePlanAndItsSummary) {
  directory.write("radio.csv", kList);
  const ProcessResult result = importIn(directory, {"radio.csv"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.output,
            "radio.csv: note: the Name column is not kept: the plan has no field for it\n"
            "wrote Vexar.Chn: 1 channel from radio.csv; names not kept\n");
  EXPECT_EQ(directory.read("Vexar.Chn"), kPlan);
  // Upper case sorts before lower case here, so Vexar.Chn comes first; a working file left behind
  // would show as a third entry.
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"Vexar.Chn", "radio.csv"}));
}

// Each refusal leaves the folder as it was, with no copy beside the plan.
TEST_F(Import, ChangesNothingWhenItRefuses) {
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> words;
    bool planExists;
    int status;
    std::string output;
    std::string errors;
  };
  const std::vector<Case> cases = {
      {"an existing plan without --force", kList, {"radio.csv"}, true, 1, "",
       "vexar import: Vexar.Chn exists; --force replaces it\n"},
      {"a row that cannot be held", "Location,Frequency\r\n1,146.52\r\n1,146.54\r\n",
       {"radio.csv", "--force"}, true, 1,
       "radio.csv:3: error: channel 1 is on the row of line 2 too: their tone slots would "
       "overwrite each other\nvexar import: nothing written\n",
       ""},
      {"tones that need --first-tone", "Location,Frequency,Tone\r\n1,146.52,Tone\r\n",
       {"radio.csv"}, false, 2, "",
       "vexar import: radio.csv:2: the transmit tone and the receive tone differ; say which one "
       "is the plan's first tone (slot channel) with --first-tone transmit or --first-tone "
       "receive\n"},
      {"a missing list", "", {"none.csv"}, false, 1, "",
       "vexar import: cannot read none.csv: file not found (error 53)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    folder.write("radio.csv", c.list);
    if (c.planExists) folder.write("Vexar.Chn", "my own plan\r\n");
    const std::map<std::string, std::string> before = folder.snapshot();
    const ProcessResult result = importIn(folder, c.words);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(folder.snapshot(), before);
  }
}

TEST_F(Import, ForceReplacesAPlanAndOutputNamesAnother) {
  directory.write("radio.csv", kList);
  directory.write("Vexar.Chn", "my own plan\r\n");
  // Needs no --force although Vexar.Chn exists, because -o sends the plan to another name. The
  // older plan must survive this run, so that the forced run below has something to replace.
  ProcessResult result = importIn(directory, {"radio.csv", "-o", "Other.Chn"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(directory.read("Other.Chn"), kPlan);
  EXPECT_EQ(directory.read("Vexar.Chn"), "my own plan\r\n");
  result = importIn(directory, {"--force", "radio.csv"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(directory.read("Vexar.Chn"), kPlan);
  EXPECT_EQ(directory.entries(),
            (std::vector<std::string>{"Other.Chn", "Vexar.Chn", "radio.csv"}));
}

// With --skip-refused the rows that can be held are written, and the status
// is still 1 so that a script notices the rows left out.
TEST_F(Import, SkipRefusedWritesTheOtherRows) {
  directory.write("radio.csv", "Location,Frequency,Duplex,Offset\r\n1,147.12,+,0.6\r\n"
                               "1,146.52,,0\r\n2,146.52,off,0\r\n");
  const ProcessResult result = importIn(directory, {"radio.csv", "--skip-refused"});
  EXPECT_EQ(result.exitStatus, 1) << result.errors;
  EXPECT_EQ(result.output,
            "radio.csv:3: error: channel 1 is on the row of line 2 too: their tone slots would "
            "overwrite each other\n"
            "radio.csv:4: error: Duplex off: the plan has no channel that does not transmit\n"
            "wrote Vexar.Chn: 1 channel from radio.csv; 2 rows left out, at lines 3 and 4\n");
  EXPECT_EQ(directory.read("Vexar.Chn"), kPlan);
}

// Each example plan goes through plan --csv and import to the same records:
// its CSV lists the same, and diff finds the same images.
TEST_F(Import, TheExamplesComeBackFromTheirOwnCsv) {
  for (const char* example : {"examples/Vexar.Chn", "examples/mistakes/Vexar.Chn"}) {
    SCOPED_TRACE(example);
    RunDirectory folder;
    const std::string plan = sourceFile(example);
    folder.write("Vexar.Chn", plan);
    RunOptions options;
    options.arguments = {"plan", "--csv"};
    const ProcessResult listed = runVexarIn(folder, options);
    ASSERT_NE(listed.output, "");
    folder.write("p.csv", listed.output);
    const ProcessResult imported = importIn(folder, {"p.csv", "-o", "back.chn"});
    ASSERT_EQ(imported.exitStatus, 0) << imported.output << imported.errors;
    RunDirectory back;
    back.write("Vexar.Chn", folder.read("back.chn"));
    EXPECT_EQ(runVexarIn(back, options).output, listed.output);
    if (listed.exitStatus == 0) {
      EXPECT_EQ(folder.read("back.chn"), plan);
      options.arguments = {"diff", "Vexar.Chn", "back.chn"};
      EXPECT_EQ(runVexarIn(folder, options).exitStatus, 0);
    }
  }
}

// The plan never replaces the list it is read from, by whatever name the
// two reach the one file.
TEST_F(Import, RefusesToWriteThePlanOverItsOwnList) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    const char* plan;
    const char* list;
    bool onWindows;  // Wine shows a Windows program a link as its target
  };
  const std::vector<Case> cases = {
      {"the same name", {"radio.csv", "-o", "radio.csv", "--force"}, "radio.csv", "radio.csv",
       true},
      {"another spelling of its path", {"radio.csv", "-o", "./radio.csv", "--force"},
       "./radio.csv", "radio.csv", true},
      {"the list through a link", {"link.csv", "-o", "radio.csv", "--force"}, "radio.csv",
       "link.csv", false},
      {"the plan through a link", {"radio.csv", "-o", "link.csv", "--force"}, "link.csv",
       "radio.csv", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (vexarIsWindowsProgram() && !c.onWindows) continue;
    RunDirectory folder;
    folder.write("radio.csv", kList);
    if (!c.onWindows) folder.makeSymlink("link.csv", "radio.csv");
    const std::map<std::string, std::string> before = folder.contents();
    const ProcessResult result = importIn(folder, c.words);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, std::string("vexar import: the plan ") + c.plan +
                                 " would replace the list " + c.list +
                                 " itself (the same file); write the plan to another file\n");
    EXPECT_EQ(folder.contents(), before);
  }
}

// A name the user gives is taken as it is written: a plan of the name in
// other letter case is another file.
TEST_F(Import, TakesTheNameOfTheOutputAsItIsWritten) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "Windows finds every name in any letter case";
  directory.write("radio.csv", kList);
  directory.write("SITE.CHN", "my own plan\r\n");
  const ProcessResult result = importIn(directory, {"radio.csv", "-o", "site.chn", "--force"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(directory.read("SITE.CHN"), "my own plan\r\n");
  EXPECT_EQ(directory.read("site.chn"), kPlan);
}

// Names the user gives are shown escaped: a control byte in a name never
// reaches the terminal.
TEST_F(Import, ShowsTheNamesItIsGivenEscaped) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "Windows names hold no control bytes";
  directory.write("radio.csv", kList);
  const ProcessResult written = importIn(directory, {"radio.csv", "-o", "a\x1b]0;b\x07.chn"});
  EXPECT_EQ(written.exitStatus, 0) << written.errors;
  EXPECT_NE(written.output.find("wrote a\\x1B]0;b\\x07.chn: "), std::string::npos)
      << written.output;
  const ProcessResult missing = importIn(directory, {"lost\rlist.csv", "-o", "other.chn"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.errors,
            "vexar import: cannot read lost\\rlist.csv: file not found (error 53)\n");
}

TEST_F(Import, SaysAFolderIsNoList) {
  directory.makeSubdirectory("d");
  const ProcessResult result = importIn(directory, {"d"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.errors, "vexar import: cannot read d: a folder, not a file (error 75)\n");
  EXPECT_EQ(directory.entries(), std::vector<std::string>{"d"});
}

TEST_F(Import, RefusesALinkedPlanEvenWithForce) {
  if (vexarIsWindowsProgram()) {
    GTEST_SKIP() << "Wine shows a Windows program the link's target, not the link";
  }
  directory.write("radio.csv", kList);
  directory.write("target.Chn", "my own plan\r\n");
  directory.makeSymlink("Vexar.Chn", "target.Chn");
  const std::map<std::string, std::string> before = directory.contents();
  const ProcessResult result = importIn(directory, {"radio.csv", "--force"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.errors, "vexar import: Vexar.Chn is a symbolic link; links are refused, as "
                           "the file renamed into its place would replace the link, not the "
                           "file it points to\n");
  EXPECT_EQ(directory.contents(), before);
}

// What a real run shows of lists that once crashed it or sent their bytes
// to the terminal raw.
TEST_F(Import, ShowsEachListsFindingsEscapedAndEndsWithItsStatus) {
  struct Case {
    const char* name;
    std::string list;
    int status;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"a frequency of a million MHz with a fraction", "Location,Frequency\n1,1200004.6\n", 1,
       "radio.csv:2: error: Frequency 1200004.6 is too high for the field: written in kHz or "
       "Hz?\nvexar import: nothing written\n"},
      {"control bytes in a cell", "Location,Frequency\n1,146.5\x1b]0;pwned\x07\n", 1,
       "radio.csv:2: error: Frequency \"146.5\\x1B]0;pwned\\x07\" is not a number\n"
       "vexar import: nothing written\n"},
      {"CR line ends", "Location,Frequency\r1,147.72\r", 0,
       "wrote Vexar.Chn: 1 channel from radio.csv\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    folder.write("radio.csv", c.list);
    const ProcessResult result = importIn(folder, {"radio.csv"});
    EXPECT_EQ(result.exitStatus, c.status) << result.errors;
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.errors, "");
  }
}

TEST_F(Import, WritesTheListsNameEscapedIntoThePlansFirstLine) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a Windows name holds no CR";
  directory.write("a\rb.csv", kList);
  const ProcessResult result = importIn(directory, {"a\rb.csv"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.output,
            "a\\rb.csv: note: the Name column is not kept: the plan has no field for it\n"
            "wrote Vexar.Chn: 1 channel from a\\rb.csv; names not kept\n");
  const std::string plan = directory.read("Vexar.Chn");
  EXPECT_EQ(plan.substr(0, plan.find("\r\n")), "VEXAR CHANNEL PLAN - IMPORTED FROM a\\rb.csv");
  RunOptions check;
  check.arguments = {"check"};
  EXPECT_EQ(runVexarIn(directory, check).exitStatus, 0);
}

}  // namespace
}  // namespace vexar
