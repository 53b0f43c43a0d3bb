#include "format/format_plan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "converted/plan_images.h"
#include "format/plan_text.h"
#include "platform/memory_file_system.h"
#include "support/example_channel.h"

namespace vexar {
namespace {

const std::string kHeader = "TITLE\r\nTX\tRX\r\n MHz \r\n----\r\n";

// One plan before and after; changed holds line numbers counted from 1, and notes holds the full
// text of the messages.
struct LayoutCase {
  const char* name;
  std::string before;
  std::string after;
  std::vector<int> changed;
  std::string notes;
};

// Each case laid out gives its bytes, changed lines and notes, and the
// images made in memory of the plan before (with CR LF ends where it has
// no CR) and after are the same.
void expectLaidOut(const std::vector<LayoutCase>& cases, bool snap) {
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FormattedPlan formatted = layOutPlan(c.before, "p", snap);
    // The plan reader ends a line at CR, not at LF alone, so a plan with LF ends would be read as
    // one long line. It is compared as what layOutPlan takes it for, a plan with CR LF ends.
    std::string meant = c.before;
    if (meant.find('\r') == std::string::npos) {
      // The search goes on 2 further, past the CR LF just put in; at + 1 would find the same LF
      // again and never finish. In "T\nA" the LF at 1 becomes CR LF at 1 and 2, and the search
      // resumes at 3.
      for (std::size_t at = meant.find('\n'); at != std::string::npos; at = meant.find('\n', at + 2)) {
        meant.replace(at, 1, "\r\n");
      }
    }
    EXPECT_EQ(formatted.bytes, c.after);
    EXPECT_EQ(formatted.changedLines, c.changed);
    EXPECT_EQ(formatted.notes, c.notes);
    // What layOutPlan itself found to differ; the comparisons below check the same without relying
    // on it.
    EXPECT_EQ(formatted.imageChanges, "");
    const PlanImages before = computePlanImagesOf(meant);
    const PlanImages after = computePlanImagesOf(formatted.bytes);
    EXPECT_EQ(after.receive, before.receive);
    EXPECT_EQ(after.transmit, before.transmit);
    EXPECT_EQ(after.tone, before.tone);
  }
}

TEST(LayOutPlan, RightAlignsEachNumberAndKeepsWhatNoFieldReads) {
  const std::string example = kExampleChannelLine + "\r\n";
  const std::vector<LayoutCase> cases = {
      {"laid out already", kHeader + example, kHeader + example, {}, ""},
      {"numbers at the left of their fields", kHeader + "146.52    147.12     1              .0125        100        88.5\r\n",
       kHeader + "  146.52    147.12     1            .0125          100       88.5\r\n", {5}, ""},
      {"a tab before a field is a blank of the field",
       kHeader + "146.5200  \t147.120     1\r\n",
       kHeader + "146.5200   147.120     1\r\n", {5}, ""},
      {"a tab where no field reads becomes a blank; notes from column 66 stay byte for byte",
       kHeader + "146.5200 \t147.1200     1\t           .0125        100.0       88.5 \tnote\t \r\n",
       kHeader + "146.5200  147.1200     1            .0125        100.0       88.5 \tnote\t \r\n", {5}, ""},
      {"text in the columns between fields stays where it is",
       kHeader + "146.5200  147.1200      3           .0125\r\n",
       kHeader + "146.5200  147.1200      3           .0125\r\n", {}, ""},
      {"text after a number in its field is dropped, with a note",
       kHeader + "146.52xy  147.1200     1\r\n", kHeader + "  146.52  147.1200     1\r\n", {5},
       "p:5:1: note: \"xy\", after the transmit frequency in its columns, is not read and is "
       "dropped\n"},
      {"a dropped text is shown escaped", kHeader + "146.5\x1B\t]  147.1200     1\r\n",
       kHeader + "   146.5  147.1200     1\r\n", {5},
       "p:5:1: note: \"\\x1B\\t]\", after the transmit frequency in its columns, is not read and "
       "is dropped\n"},
      {"a field without a number becomes blank", kHeader + "146.5200  147.1200   abc\r\n",
       kHeader + "146.5200  147.1200\r\n", {5},
       "p:5:22: note: \"abc\", after the channel in its columns, is not read and is dropped\n"},
      {"the header stays, LF ends become CR LF",
       "T \t\nA\nB\nC\n146.52\n", "T \t\r\nA\r\nB\r\nC\r\n  146.52\r\n", {1, 2, 3, 4, 5}, ""},
      {"a CR alone becomes CR LF", "T\rA\rB\rC\r" + example, kHeader.substr(0, 0) + "T\r\nA\r\nB\r\nC\r\n" + example, {1, 2, 3, 4}, ""},
      {"in a plan with CRs an LF alone is a byte of its line",
       kHeader + "146.5200  147.1200     1                                                 x\ny\r\n",
       kHeader + "146.5200  147.1200     1                                                 x\ny\r\n", {}, ""},
      {"the last line gets its line end; from the Ctrl-Z on all stays",
       kHeader + "146.52\x1A" "146.52\r\n\x1A", kHeader + "  146.52\r\n\x1A" "146.52\r\n\x1A", {5}, ""},
      {"a plan of fewer than four lines", "T\r\nA", "T\r\nA\r\n", {2}, ""},
      {"an empty plan", "", "", {}, ""},
      {"a line that stops the run is laid out alike",
       kHeader + "146.5200  147.1200     1            .0125        141.4\r\n  146.5\r\n",
       kHeader + "146.5200  147.1200     1            .0125        141.4\r\n   146.5\r\n", {6}, ""},
      {"an empty channel line stays empty", kHeader + "\r\n", kHeader + "\r\n", {}, ""},
      {"a sign, an exponent and the radix form are kept as written",
       kHeader + "1.4652E2  &H93        -1            1E-2\r\n",
       kHeader + "1.4652E2      &H93    -1             1E-2\r\n", {5}, ""},
  };
  expectLaidOut(cases, false);
}

// The plan's name in a finding is escaped as the dropped text is: no byte of
// either reaches the terminal as a control.
TEST(LayOutPlan, FindingsShowThePlansNameEscaped) {
  const FormattedPlan formatted =
      layOutPlan(kHeader + "146.52\x1B  147.1200     1\r\n", "p\x1B[2J\\q", false);
  EXPECT_EQ(formatted.notes,
            "p\\x1B[2J\\\\q:5:1: note: \"\\x1B\", after the transmit frequency in its columns, "
            "is not read and is dropped\n");
}

TEST(LayOutPlan, SnapWritesTheMadeFrequencyWhereTheRecordsStay) {
  // With a step of .0125, 146.5200 is 11721.6 steps and becomes 11722 steps, 146.525. In the third
  // case 144.0050 makes 144, which is 11520 steps: N = 180, A = 0 and N = 179, A = 64 both give 64
  // * N + A = 11520, but the records would differ, so the text stays and a warning says why. In
  // the last case even the transmit frequency, which could be snapped, is left alone.
  const std::vector<LayoutCase> cases = {
      {"both frequencies off the grid",
       kHeader + "146.5200  147.1200     1            .0125\r\n",
       kHeader + " 146.525   147.125     1            .0125\r\n", {5}, ""},
      {"a frequency made already stays", kHeader + kExampleChannelLine.substr(0, 8) + "\r\n",
       kHeader + kExampleChannelLine.substr(0, 8) + "\r\n", {}, ""},
      {"the made frequency's own text gives A = 64",
       kHeader + "144.0050  144.0000                  .0125\r\n",
       kHeader + "144.0050  144.0000                  .0125\r\n", {},
       "p:5:1: warning: the transmit frequency \"144.0050\" stays: \"144\", the frequency it "
       "makes, would give N = 179, A = 64 in place of N = 180, A = 0\n"},
      {"the made frequency needs more than 8 columns",
       kHeader + "1240.013  147.1250                  .0125\r\n",
       kHeader + "1240.013  147.1250                  .0125\r\n", {},
       "p:5:1: warning: the transmit frequency \"1240.013\" stays: the 1240.0125 MHz it makes "
       "needs 9 columns, and its field holds 8\n"},
      {"a line whose values stop the run is not snapped",
       kHeader + "146.5200      1E39     1            .0125\r\n",
       kHeader + "146.5200      1E39     1            .0125\r\n", {}, ""},
  };
  expectLaidOut(cases, true);
}

// Plans of random field texts at random places in and around their fields,
// random blanks, tabs and line ends: laid out, they give the same images
// (layOutPlan finds no change of them), and laid out again nothing changes.
TEST(LayOutPlan, GeneratedPlansKeepTheirImages) {
  const std::vector<std::string> texts = {"146.525", "147.1200", "144.005", "1240.013", "1",
                                          "127",     "-1",       ".0125",   "0.005",    "",
                                          "100.0",   "88.5",     "141.4",   "&HF",      "1E39",
                                          "x",       "\t",       "abc 7",   "2.5",      "67"};
  const std::vector<std::string> ends = {"\r\n", "\r\n", "\r\n", "\r", "\n"};
  std::mt19937 random(20261222);
  for (int plan = 0; plan < 300; ++plan) {
    std::string bytes = kHeader;
    const int lines = static_cast<int>(random() % 6);
    for (int line = 0; line < lines; ++line) {
      std::string text;
      for (int piece = static_cast<int>(random() % 8); piece > 0; --piece) {
        text.append(random() % 9, random() % 4 == 0 ? '\t' : ' ');
        text += texts[random() % texts.size()];
      }
      bytes += text + ends[random() % ends.size()];
    }
    if (random() % 5 == 0) bytes += "\x1Atail\r\n";
    SCOPED_TRACE(bytes);
    for (const bool snap : {false, true}) {
      const FormattedPlan formatted = layOutPlan(bytes, "p", snap);
      EXPECT_EQ(formatted.imageChanges, "");
      // The new bytes are the old ones exactly when no line changes.
      EXPECT_EQ(formatted.changedLines.empty(), formatted.bytes == bytes);
      EXPECT_EQ(formatted.lines, static_cast<int>(splitPlanText(bytes).lines.size()));
      // Without its new bytes, the layout finds the same, also past a line
      // that stops the run.
      const FormattedPlan unkept = layOutPlan(bytes, "p", snap, false);
      EXPECT_EQ(unkept.bytes, "");
      EXPECT_EQ(unkept.changedLines, formatted.changedLines);
      EXPECT_EQ(unkept.notes, formatted.notes);
      EXPECT_EQ(unkept.imageChanges, formatted.imageChanges);
      EXPECT_EQ(unkept.lines, formatted.lines);
      const FormattedPlan again = layOutPlan(formatted.bytes, "p", snap);
      EXPECT_EQ(again.bytes, formatted.bytes);
      EXPECT_TRUE(again.changedLines.empty());
    }
  }
}

// format --check opens the plan once, also when a line of it stops the run.
TEST(FormatPlan, CheckOpensThePlanOnce) {
  const std::string badTone = "146.5200  147.1200     2            .0125        101.0       88.5";
  for (const std::string& lines : {kExampleChannelLine + "\r\n",
                                   kExampleChannelLine + "\r\n" + badTone + "\r\n"}) {
    MemoryFileSystem files;
    files.put("p.chn", layOutPlan(kHeader + lines, "p.chn", false).bytes);
    FormatSettings settings;
    settings.plan = "p.chn";
    settings.check = true;
    EXPECT_EQ(formatPlan(files, settings), 0);
    std::size_t opens = 0;
    for (const MemoryFileSystem::LoggedOperation& operation : files.operations) {
      if (operation.kind == MemoryFileSystem::Operation::open) ++opens;
    }
    EXPECT_EQ(opens, 1U);
  }
}

}  // namespace
}  // namespace vexar
