#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Format = WholeRun;

const std::string kHeader = "TITLE\r\nTX  RX\r\nMHz\r\n---\r\n";

// An empty plan means that no Vexar.Chn is written, and after is then not compared. errors is not
// compared when status is 2, so an empty errors in such a row says nothing about what the program
// prints.
struct FormatCase {
  const char* name;
  std::string plan;  // Vexar.Chn before
  std::vector<std::string> arguments;
  int status;
  std::string after;  // Vexar.Chn after
  std::string output;
  std::string errors;
};

TEST_F(Format, RewritesThePlanOrTellsWhatWouldChange) {
  const std::string clean = kHeader + kExampleChannelLine + "\r\n";
  const std::string messy = kHeader + "146.52    147.12\r\n" + kExampleChannelLine;
  const std::string laidOut = kHeader + "  146.52    147.12\r\n" + kExampleChannelLine + "\r\n";
  const std::vector<FormatCase> cases = {
      {"laid out already", clean, {"format"}, 0, clean,
       "Vexar.Chn: laid out already, unchanged\n", ""},
      {"laid out anew", messy, {"format"}, 0, laidOut, "Vexar.Chn: 2 of 6 lines laid out anew\n",
       ""},
      {"--check of a plan laid out already", clean, {"format", "--check"}, 0, clean, "", ""},
      {"--check lists the lines that would change", messy, {"format", "--check"}, 1, messy,
       "Vexar.Chn:5: would change\nVexar.Chn:6: would change\n", ""},
      {"--diff", messy, {"format", "--diff", "Vexar.Chn"}, 0, messy,
       "--- Vexar.Chn\n+++ Vexar.Chn\n@@ -2,5 +2,5 @@\n TX  RX\r\n MHz\r\n ---\r\n"
       "-146.52    147.12\r\n-" + kExampleChannelLine +
           "\n\\ No newline at end of file\n+  146.52    147.12\r\n+" + kExampleChannelLine +
           "\r\n",
       ""},
      {"--diff shows the bytes of the lines and of the dropped text escaped",
       kHeader + "146.52\x1B]\r\n", {"format", "--diff"}, 0, kHeader + "146.52\x1B]\r\n",
       "--- Vexar.Chn\n+++ Vexar.Chn\n@@ -2,4 +2,4 @@\n TX  RX\r\n MHz\r\n ---\r\n"
       "-146.52\\x1B]\r\n+  146.52\r\n",
       "Vexar.Chn:5:1: note: \"\\x1B]\", after the transmit frequency in its columns, is not read "
       "and is dropped\nVexar.Chn: note: the diff is of escaped text (a tab shown as \\t, a CR "
       "within a line as \\r, another byte that is not printable as \\x and its hex digits, a "
       "backslash as \\\\), so it does not apply as a patch\n"},
      {"--snap", kHeader + "146.5200  147.1200                  .0125\r\n", {"format", "--snap"}, 0,
       kHeader + " 146.525   147.125                  .0125\r\n", "Vexar.Chn: 1 of 5 lines laid out anew\n", ""},
      {"--snap where the made frequency's text would change the records",
       kHeader + "144.0050                            .0125\r\n", {"format", "--snap", "--check"}, 0,
       kHeader + "144.0050                            .0125\r\n",
       "",
       "Vexar.Chn:5:1: warning: the transmit frequency \"144.0050\" stays: \"144\", the frequency "
       "it makes, would give N = 179, A = 64 in place of N = 180, A = 0\n"},
      {"a missing plan", "", {"format", "other.chn"}, 1, "",
       "", "vexar format: cannot read other.chn: file not found (error 53)\n"},
      {"two plans", clean, {"format", "a", "b"}, 2, clean, "", ""},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    if (!c.plan.empty()) caseDirectory.write("Vexar.Chn", c.plan);
    const std::vector<std::string> entries = caseDirectory.entries();
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(run.output, c.output);
    if (c.status != 2) {
      EXPECT_EQ(run.errors, c.errors);
    }
    if (!c.plan.empty()) {
      EXPECT_EQ(caseDirectory.read("Vexar.Chn"), c.after);
    }
    EXPECT_EQ(caseDirectory.entries(), entries);
  }
}

// A plan that format cannot replace stays as it is, and no copy is left.
TEST_F(Format, LeavesAPlanItCannotReplaceAsItWas) {
  struct Case {
    const char* name;
    std::function<void(RunDirectory&)> prepare;
    bool onWindows;  // Wine shows a Windows program a link as its target
  };
  // The field starts in the first column, so format has something to change. With a plan laid out
  // already there would be nothing to write and no refusal to test.
  const std::string plan = kHeader + "146.52\r\n";
  const std::vector<Case> cases = {
      {"a link in the place of the plan",
       [&plan](RunDirectory& folder) {
         folder.write("target", plan);
         folder.makeSymlink("Vexar.Chn", "target");
       },
       false},
      {"a plan of two names",
       [&plan](RunDirectory& folder) {
         folder.write("Vexar.Chn", plan);
         // A second hard link to the same file. Putting a new file in the place of Vexar.Chn would
         // part the two names and leave the old text under the other one.
         EXPECT_EQ(::link(folder.pathOf("Vexar.Chn").c_str(), folder.pathOf("other").c_str()), 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (vexarIsWindowsProgram() && !c.onWindows) continue;
    RunDirectory caseDirectory;
    c.prepare(caseDirectory);
    // Read after prepare has filled the folder, so the comparison covers both names.
    const auto before = caseDirectory.contents();
    RunOptions options;
    options.arguments = {"format"};

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 1));
    EXPECT_EQ(run.errors, "vexar format: cannot write Vexar.Chn: permission denied (error 75)\n"
                          "vexar format: nothing written\n");
    EXPECT_EQ(caseDirectory.contents(), before);
  }
}

// The status is compared along with the bytes, so a plan on which the run stops must still stop
// with the same status once it is laid out anew.
struct Images {
  int status;
  std::string receive;
  std::string transmit;
  std::string tone;
  bool operator==(const Images& other) const {
    return status == other.status && receive == other.receive && transmit == other.transmit &&
           tone == other.tone;
  }
};

// What the real run makes of the plan, in a folder of its own.
Images imagesOf(const std::string& plan) {
  RunDirectory folder;
  folder.write("Vexar.Chn", plan);
  RunOptions options;
  options.arguments = {"--no-wait", "--plain"};
  const ProcessResult run = runVexarIn(folder, options);
  // An absent image reads as the word missing, which tells it apart from an empty one.
  const auto read = [&folder](const char* name) {
    return folder.exists(name) ? folder.read(name) : std::string("missing");
  };
  return {run.exitStatus, read("VexarRx.Bin"), read("VexarTx.Bin"), read("VexarPL.Bin")};
}

// Over the shipped examples and generated plans: --check is 1 exactly when
// format then changes the file, and the real run makes the same images of
// the plan before and after.
TEST_F(Format, KeepsTheImagesOfExampleAndGeneratedPlans) {
  std::vector<std::string> plans = {examplePlan(), sourceFile("examples/mistakes/Vexar.Chn")};
  // One list for each of the six fields, in the order channelLine takes them. The number of lists
  // must match the size of fieldText, which the loop below fills by index.
  const std::vector<std::vector<std::string>> fields = {
      {"146.525", "146.52", "20.0", "1E39", "&H10", "abc", "", "144.005"},
      {"147.125", "147.12", "21.6", ""},
      {"1", "0", "127", "128", "-1", "", "x"},
      {".0125", ".005", "0", "", ".0062"},
      {"100.0", "67", "141.4", ""},
      {"88.5", "71.9", ""}};
  // The seed is fixed and the draws go through %, not through a standard distribution, so the same
  // 12 plans come out with any standard library. An added or moved draw changes the plans that
  // follow.
  std::mt19937 random(20261222);
  for (int plan = 0; plan < 12; ++plan) {
    std::string text = kHeader;
    for (int line = 0; line < 3; ++line) {
      std::string fieldText[6];
      for (std::size_t f = 0; f < fields.size(); ++f) {
        fieldText[f] = fields[f][random() % fields[f].size()];
      }
      // All six drawn fields can be empty. If only spaces are left, find_first_not_of returns npos
      // and the erase below empties the line.
      std::string channel = channelLine({fieldText[0], fieldText[1], fieldText[2], fieldText[3],
                                         fieldText[4], fieldText[5]});
      // Some fields left-aligned, a note at the end.
      if (random() % 2 == 0) channel.erase(0, channel.find_first_not_of(' '));
      if (random() % 3 == 0) channel += "   note\t" + std::to_string(plan);
      text += channel + (random() % 4 == 0 ? "\r" : "\r\n");
    }
    plans.push_back(text);
  }
  for (const std::string& plan : plans) {
    SCOPED_TRACE(plan);
    RunDirectory folder;
    folder.write("Vexar.Chn", plan);
    RunOptions options;
    options.arguments = {"format", "--check"};
    // This has to run before format rewrites the file. Its status is kept and judged later, when
    // the new text shows whether the bytes changed.
    const ProcessResult checked = runVexarIn(folder, options);
    options.arguments = {"format"};
    EXPECT_TRUE(endedWithStatus(runVexarIn(folder, options), 0));
    const std::string formatted = folder.read("Vexar.Chn");
    EXPECT_TRUE(endedWithStatus(checked, formatted == plan ? 0 : 1));
    EXPECT_TRUE(imagesOf(formatted) == imagesOf(plan));
    options.arguments = {"format", "--check"};
    // A second --check must find nothing to do: laying out a plan twice gives the same text as
    // doing it once.
    EXPECT_TRUE(endedWithStatus(runVexarIn(folder, options), 0));
  }
}

}  // namespace
}  // namespace vexar
