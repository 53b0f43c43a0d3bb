#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "expected_output.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using NewPlan = WholeRun;

// Just the four header lines, each with its CR LF, so a channel line can be appended directly
// after them.
const std::string kNewPlan =
    "Channel plan, begun by vexar new\r\n"
    "TX FREQ   RX FREQ    CH             STEP         TONE 1     TONE 2\r\n"
    "MHz       MHz                       MHz          Hz         Hz\r\n"
    "--------  --------   ---            -----        -----      -----\r\n";

// The columns count from 1 and are those of the dashes in the fourth line of kNewPlan: eight
// dashes are columns 1-8, two blanks follow, and the next eight are 11-18. A change to one of the
// two texts needs the same change in the other.
const std::string kFieldGuide =
    "Each line after the four header lines is one channel; write each field right-aligned in "
    "its columns:\n"
    "  transmit frequency  columns 1-8\n"
    "  receive frequency   columns 11-18\n"
    "  channel             columns 22-24\n"
    "  step                columns 37-41\n"
    "  first tone          columns 50-54\n"
    "  second tone         columns 61-65\n";

struct NewCase {
  const char* name;
  std::function<void(RunDirectory&)> prepare;
  std::vector<std::string> arguments;
  int status;
  std::map<std::string, std::string> written;  // the files it makes or replaces
  std::string output;
  std::string errors;
  // Wine shows a Windows program a link as its target, and Windows finds
  // every name in any letter case.
  bool onWindows = true;
};

// new writes a plan, refuses one that exists unless forced, and leaves no
// file of its own behind when it cannot write.
TEST_F(NewPlan, WritesAPlanToStartFromAndReplacesOneOnlyWhenForced) {
  const auto nothing = [](RunDirectory&) {};
  const auto plan = [](RunDirectory& folder) { folder.write("Vexar.Chn", "my plan\r\n"); };
  const std::string refused = "vexar new: Vexar.Chn exists; --force replaces it\n"
                              "vexar new: nothing written\n";
  const std::string folderRefused = "vexar new: Vexar.Chn is a folder; a folder is never replaced\n"
                                    "vexar new: nothing written\n";
  const auto notes = [](RunDirectory& folder) { folder.write("NOTES.TXT", "keep\n"); };
  const std::vector<NewCase> cases = {
      {"into an empty folder", nothing, {"new"}, 0, {{"Vexar.Chn", kNewPlan}},
       "wrote Vexar.Chn: the header lines, no channel\n" + kFieldGuide, ""},
      {"a plan that exists", plan, {"new"}, 1, {}, "", refused},
      {"a plan that exists in another letter case",
       [](RunDirectory& folder) { folder.write("VEXAR.CHN", "my plan\r\n"); }, {"new"}, 1, {}, "",
       refused},
      {"a plan that exists, forced", plan, {"new", "--force"}, 0, {{"Vexar.Chn", kNewPlan}},
       "wrote Vexar.Chn: the header lines, no channel\n" + kFieldGuide, ""},
      {"another name", plan, {"new", "-o", "site2.chn"}, 0, {{"site2.chn", kNewPlan}},
       "wrote site2.chn: the header lines, no channel\n" + kFieldGuide, ""},
      {"a link in the place of the plan, forced",
       [](RunDirectory& folder) {
         folder.write("target", "the link's file");
         folder.makeSymlink("Vexar.Chn", "target");
       },
       {"new", "--force"}, 1, {}, "",
       "vexar new: Vexar.Chn is a symbolic link; links are refused, as the file renamed into its "
       "place would replace the link, not the file it points to\n"
       "vexar new: nothing written\n", false},
      {"a plan of two names, forced",
       [](RunDirectory& folder) {
         folder.write("Vexar.Chn", "my plan\r\n");
         EXPECT_EQ(::link(folder.pathOf("Vexar.Chn").c_str(), folder.pathOf("other").c_str()), 0);
       },
       {"new", "--force"}, 1, {}, "",
       "vexar new: Vexar.Chn has other names too (hard links); it is refused, as those names "
       "would keep the old bytes\n"
       "vexar new: nothing written\n"},
      {"a folder in the place of the plan, forced",
       [](RunDirectory& folder) { folder.makeSubdirectory("Vexar.Chn"); }, {"new", "--force"}, 1,
       {}, "", folderRefused},
      {"a folder in the place of the plan, not forced",
       [](RunDirectory& folder) { folder.makeSubdirectory("Vexar.Chn"); }, {"new"}, 1, {}, "",
       folderRefused},
      // Only the run's own names are found in any letter case.
      {"a file of the name in other letter case, forced", notes,
       {"new", "-o", "notes.txt", "--force"}, 0, {{"notes.txt", kNewPlan}},
       "wrote notes.txt: the header lines, no channel\n" + kFieldGuide, "", false},
      {"a file of the name in other letter case", notes, {"new", "-o", "notes.txt"}, 0,
       {{"notes.txt", kNewPlan}}, "wrote notes.txt: the header lines, no channel\n" + kFieldGuide,
       "", false},
      {"into a folder that is missing", nothing, {"new", "-o", "x/y.chn"}, 1, {}, "",
       "vexar new: cannot write x/y.chn: path not found (error 76)\n"
       "vexar new: nothing written\n"},
      {"every name of the copy taken by copies left behind",
       [](RunDirectory& folder) {
         folder.write("site.chn.vexar-new", "left");
         for (int i = 2; i <= 100; ++i) {
           folder.write("site.chn.vexar-new-" + std::to_string(i), "left");
         }
       },
       {"new", "-o", "site.chn"}, 1, {}, "",
       "vexar new: cannot write site.chn: the names site.chn.vexar-new to "
       "site.chn.vexar-new-100 of its copy are all taken; copies may be left by an ended run "
       "(error 75)\n"
       "vexar new: nothing written\n"},
      {"a stray word", nothing, {"new", "site2.chn"}, 2, {}, "",
       "The following argument was not expected: site2.chn"},
  };
  for (const NewCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (vexarIsWindowsProgram() && !c.onWindows) continue;
    RunDirectory caseDirectory;
    c.prepare(caseDirectory);
    std::map<std::string, std::string> expected = caseDirectory.contents();
    for (const auto& [name, bytes] : c.written) expected[name] = hexOf(bytes);
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(run.output, c.output);
    if (c.status == 2) {
      EXPECT_NE(run.errors.find(c.errors), std::string::npos) << run.errors;
    } else {
      EXPECT_EQ(run.errors, c.errors);
    }
    EXPECT_EQ(caseDirectory.contents(), expected);
  }
}

// A write past the process's file size limit is told as that, not as a full
// disk, and leaves no copy behind.
TEST_F(NewPlan, TellsAFileSizeLimitApartFromAFullDisk) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "Windows has no file size limit";
  RunOptions options;
  options.arguments = {"new", "-o", "site.chn"};
  options.fileSizeLimit = 100;

  const ProcessResult run = runVexar(options);

  // A coverage build cannot write its counters under the limit either, and
  // says so at its end; those lines are its, not vexar's.
  std::string errors;
  for (std::size_t at = 0; at < run.errors.size();) {
    const std::size_t end = std::min(run.errors.find('\n', at), run.errors.size() - 1) + 1;
    const std::string line = run.errors.substr(at, end - at);
    if (line.rfind("libgcov profiling error:", 0) != 0) errors += line;
    at = end;
  }
  EXPECT_TRUE(endedWithStatus(run, 1));
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(errors,
            "vexar new: cannot write site.chn: the file size limit was reached (error 61)\n"
            "vexar new: nothing written\n");
  EXPECT_TRUE(directory.entries().empty());
}

// The new plan runs: no channel, two trailers and an empty tone image.
TEST_F(NewPlan, RunsToTwoTrailersAndAnEmptyToneImage) {
  RunOptions options;
  options.arguments = {"new"};
  // Stops the test on failure, because the run below needs the plan that this one makes.
  ASSERT_TRUE(endedWithStatus(runVexar(options), 0));
  options.arguments = {"--no-wait", "--plain"};
  EXPECT_TRUE(endedWithStatus(runVexar(options), 0));
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), kTrailer);
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), kTrailer);
  EXPECT_EQ(directory.read("VexarPL.Bin"), "");
}

}  // namespace
}  // namespace vexar
