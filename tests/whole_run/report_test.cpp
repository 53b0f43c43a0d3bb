#include <map>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

const std::string kOnGrid = channelLine({"146.5250", "147.1250", "1", ".0125", "100.0", "88.5"});
// The second tone is left blank. The table uses this line for the plan that stops the run.
const std::string kNoTone = channelLine({"146.5250", "147.1250", "2", ".0125", "141.4", ""});

// The texts are matched differently: outputHas must start the standard output, while sheetHas and
// errorHas may stand anywhere in theirs. Where written is nullptr, sheetHas is not looked at.
struct ReportCase {
  const char* name;
  std::map<std::string, std::string> files;  // before the run; "sub/" makes a folder
  std::vector<std::string> arguments;
  int status;
  const char* written;  // the sheet's path, nullptr when nothing is written
  std::vector<std::string> sheetHas;
  const char* outputHas;  // nullptr: nothing on standard output
  const char* errorHas;   // nullptr: nothing on standard error
};

// The map hands out its names sorted, so a folder "out/" is made before a file "out/x" in it.
// Names must not be empty, because back() needs a character.
void writeFiles(const RunDirectory& directory, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    if (name.back() == '/') {
      directory.makeSubdirectory(name.substr(0, name.size() - 1));
    } else {
      directory.write(name, bytes);
    }
  }
}

using Report = WholeRun;

TEST_F(Report, WritesTheSheetBesideThePlanAndChangesNothingElse) {
  const std::string plan = planText({kOnGrid});
  const std::vector<ReportCase> cases = {
      {"the plan's sheet",
       {{"Vexar.Chn", plan}},
       {"report"},
       0,
       "Vexar.html",
       {"<!DOCTYPE html>", "<title>1E39     HEADER LINES ARE NOT CHANNELS</title>",
        "Plan Vexar.Chn: " + std::to_string(plan.size()) + " bytes"},
       "Vexar.html: the sheet of Vexar.Chn, 1 channel line\n",
       nullptr},
      {"another name, in a folder, with a date and a chip, -C after the command",
       {{"Vexar.Chn", plan}, {"out/", ""}},
       {"report", "-o", "out/sheet.htm", "--date", "2026-03-01", "--chip", "27c64", "--fill",
        "00", "-C", "."},
       0,
       "out/sheet.htm",
       {"sheet of 2026-03-01.", "On a 27C64 filled with 00"},
       "out/sheet.htm: the sheet of Vexar.Chn, 1 channel line\n",
       nullptr},
      {"a leap day",
       {{"Vexar.Chn", plan}},
       {"report", "--date", "2024-02-29"},
       0,
       "Vexar.html",
       {"sheet of 2024-02-29."},
       "Vexar.html: ",
       nullptr},
      {"an existing sheet replaced with --force",
       {{"Vexar.Chn", plan}, {"Vexar.html", "old sheet"}},
       {"report", "--force"},
       0,
       "Vexar.html",
       {"<!DOCTYPE html>"},
       "Vexar.html: ",
       nullptr},
      {"a plan that stops the run: the sheet says so, the status is the error's",
       {{"Vexar.Chn", planText({kOnGrid, kNoTone, kOnGrid})}},
       {"report"},
       9,
       "Vexar.html",
       {"This plan stops the run at plan line 6 with error 9"},
       "Vexar.html: the sheet of Vexar.Chn, 2 channel lines, up to the run's stop with error 9\n",
       nullptr},
      {"an existing sheet kept without --force",
       {{"Vexar.Chn", plan}, {"Vexar.html", "old sheet"}},
       {"report"},
       1,
       nullptr,
       {},
       nullptr,
       "vexar report: Vexar.html exists; --force replaces it\nvexar report: nothing written\n"},
      {"a folder in the sheet's place, even with --force",
       {{"Vexar.Chn", plan}, {"Vexar.html/", ""}},
       {"report", "--force"},
       1,
       nullptr,
       {},
       nullptr,
       "vexar report: cannot write Vexar.html: "},
      {"no plan",
       {},
       {"report"},
       53,
       nullptr,
       {},
       nullptr,
       "vexar report: Vexar.Chn cannot be read: file not found (error 53)\n"
       "vexar report: nothing written\n"},
      {"a date that is no day", {{"Vexar.Chn", plan}}, {"report", "--date", "2026-02-30"}, 2,
       nullptr, {}, nullptr,
       "vexar: --date: the date 2026-02-30 does not exist: month 02 of 2026 has 28 days\n"},
      {"a fill without a chip", {{"Vexar.Chn", plan}}, {"report", "--fill", "00"}, 2, nullptr, {},
       nullptr, "vexar: --fill requires --chip\n"},
      {"an unknown chip", {{"Vexar.Chn", plan}}, {"report", "--chip", "2817"}, 2, nullptr, {},
       nullptr, "27C010"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    writeFiles(caseDirectory, c.files);
    const std::map<std::string, std::string> before = caseDirectory.snapshot();
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    std::map<std::string, std::string> after = caseDirectory.snapshot();
    if (c.written != nullptr) {
      ASSERT_EQ(after.count(c.written), 1u);
      const std::string sheet = after[c.written];
      for (const std::string& part : c.sheetHas) {
        EXPECT_NE(sheet.find(part), std::string::npos) << part;
      }
      EXPECT_EQ(sheet.substr(sheet.size() - 8), "</html>\n");
      after.erase(c.written);
      std::map<std::string, std::string> others = before;
      others.erase(c.written);
      EXPECT_EQ(after, others);
    } else {
      EXPECT_EQ(after, before);
      // No copy is left behind either.
      EXPECT_EQ(caseDirectory.entries().size(), c.files.size());
    }
    if (c.outputHas == nullptr) {
      EXPECT_EQ(run.output, "");
    } else {
      EXPECT_EQ(run.output.rfind(c.outputHas, 0), 0u) << run.output;
    }
    if (c.errorHas == nullptr) {
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_NE(run.errors.find(c.errorHas), std::string::npos) << run.errors;
    }
  }
}

// The sheet of a plan is the same whenever and wherever it is made: a date
// only when one is given, and then as written.
TEST_F(Report, TheSameSheetForTheSamePlan) {
  writePlan(examplePlan());
  RunOptions first;
  first.arguments = {"report"};
  ASSERT_TRUE(endedWithStatus(runVexar(first), 0));
  const std::string sheet = directory.read("Vexar.html");
  RunOptions again;
  // The first sheet is still there, so the second run needs --force to replace it.
  again.arguments = {"report", "--force"};
  ASSERT_TRUE(endedWithStatus(runVexar(again), 0));
  EXPECT_EQ(directory.read("Vexar.html"), sheet);
  RunOptions dated;
  dated.arguments = {"report", "-o", "dated.html", "--date", "1999-12-31"};
  ASSERT_TRUE(endedWithStatus(runVexar(dated), 0));
  std::string withDate = directory.read("dated.html");
  const std::string dateText = "; sheet of 1999-12-31";
  const std::size_t at = withDate.find(dateText);
  ASSERT_NE(at, std::string::npos);
  // Taking the date text out must give back the undated sheet byte for byte, which shows that the
  // date changes nothing else.
  EXPECT_EQ(withDate.erase(at, dateText.size()), sheet);
}

}  // namespace
}  // namespace vexar
