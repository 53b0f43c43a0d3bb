#include "check/plan_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"
#include "run/run_test_support.h"

namespace vexar {
namespace {

// 146.525 / 147.125 MHz on channel 1, on the 12.5 kHz grid, tones 100.0 and 88.5 Hz.
const std::string kOnGrid = "146.5250  147.1250     1            .0125        100.0       88.5";

std::string withField(std::string line, std::size_t column, const std::string& text) {
  if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
  return line.replace(column - 1, text.size(), text);
}

// The plan's mistakes, each in a plan of its own: the first finding line
// that holds every key word, and the status of the check.
TEST(CheckPlan, TellsEachMistakeWhereItLies) {
  struct Case {
    std::vector<std::string> lines;
    std::string location;  // "Vexar.Chn:LINE:COL: severity", or "FILE: severity"
    std::vector<std::string> keyWords;
    int status;
    std::string readOnlyImage = "";
  };
  const std::vector<Case> cases = {
      {{kOnGrid}, "", {"1 channel read, 0 errors, 0 warnings, 1 note"}, 0},
      {{withField(kOnGrid, 50, "141.4")},
       "Vexar.Chn:5:50: error",
       {"141.4", "nearest: 141.3", "error 9"},
       9},
      {{withField(kOnGrid, 22, "130")},
       "Vexar.Chn:5:22: error",
       {"130", "128 up", "blank or not"},
       9},
      {{withField(kOnGrid, 22, "-1 ")}, "Vexar.Chn:5:22: error", {"-1", "no tone slot"}, 9},
      {{withField(kOnGrid, 11, " 20.0000")},
       "Vexar.Chn:5:11: error",
       {"below 21.6", "N = -3", "error 5"},
       5},
      {{withField(kOnGrid, 37, "-.012")},
       "Vexar.Chn:5:37: error",
       {"step", "negative", "R = -62"},
       5},
      {{withField(kOnGrid, 1, "60000.00")}, "Vexar.Chn:5:1: error", {"too high for N", "65535"}, 5},
      {{withField(kOnGrid, 1, "1E39    ")},
       "Vexar.Chn:5:1: error",
       {"transmit frequency", "too large"},
       6},
      {{withField(kOnGrid, 37, ".0000")},
       "Vexar.Chn:5:37: warning",
       {"10 MHz", "R = 0", "no reference"},
       1},
      {{withField(kOnGrid, 37, "     ")}, "Vexar.Chn:5:37: warning", {"blank step", "R = 0"}, 1},
      {{withField(kOnGrid, 37, "1E-5 ")}, "Vexar.Chn:5:37: error", {"32767", "error 6"}, 6},
      {{kOnGrid, ""}, "Vexar.Chn:6:1: error", {"blank line after the last channel", "error 5"}, 5},
      {{withField(kOnGrid, 1, "146.5200")},
       "Vexar.Chn:5:1: warning",
       {"146.52", "not made", "146.525 MHz", "+5 kHz"},
       1},
      {{withField(kOnGrid, 1, "146,525 ")},
       "Vexar.Chn:5:1: warning",
       {"\"146,525\"", "\"146\"", "\",525\""},
       1},
      {{withField(kOnGrid, 11, "147.1Z50")},
       "Vexar.Chn:5:11: warning",
       {"\"147.1\"", "\"Z50\" is ignored"},
       1},
      {{withField(withField(kOnGrid, 50, "     "), 55, "    67")},
       "Vexar.Chn:5:59: warning",
       {"columns 55-60", "\"67\""},
       1},
      {{withField(kOnGrid, 37, ".00625")},
       "Vexar.Chn:5:37: warning",
       {"\".00625\"", "\".0062\" is read"},
       1},
      {{withField(kOnGrid, 30, "x")}, "Vexar.Chn:5:30: warning", {"columns 25-36", "\"x\""}, 1},
      {{withField(kOnGrid, 70, "notes")}, "Vexar.Chn:5:70: warning", {"columns 66-", "notes"}, 1},
      {{withField(kOnGrid, 52, "\t")}, "Vexar.Chn:5:52: warning", {"a tab", "first tone"}, 9},
      {{kOnGrid + "\n" + kOnGrid}, "Vexar.Chn:5:66: warning", {"line feed", "one line"}, 1},
      {{kOnGrid, kOnGrid},
       "Vexar.Chn:6:22: warning",
       {"channel 1 is also on line 5", "slots 1 and 129"},
       1},
      {{withField(kOnGrid, 1, "  1.0000")},
       "Vexar.Chn:5:1: warning",
       {"transmit", "A greater than N"},
       1},
      {{withField(kOnGrid, 1, "144.0000")},
       "Vexar.Chn:5:1: warning",
       {"A = 64", "N = 179", "written \"144.0001\"", "N = 180, A = 0 for the same 144 MHz"},
       1},
      {{withField(kOnGrid, 1, "146.4000")},
       "Vexar.Chn:5:1: warning",
       {"A = 64", "written \"146.4001\"", "N = 183, A = 0 for the same 146.4 MHz"},
       1},
      {{withField(kOnGrid, 11, "146.4000")},
       "Vexar.Chn:5:11: warning",
       {"receive", "A = 64", "written \"146.4001\"", "N = 156, A = 0 for the same 146.4 MHz"},
       1},
      {{withField(kOnGrid, 1, "144.8000")}, "", {"1 channel read, 0 errors, 0 warnings, 1 note"}, 0},
      {{withField(withField(kOnGrid, 1, "1296.000"), 37, ".001 ")},
       "Vexar.Chn:5:1: warning",
       {"A = 64", "N = 20249",
        "no text of at most 8 columns gives N = 20250, A = 0 for the same 1296 MHz"},
       1},
      {{withField(kOnGrid, 1, "144.0001")},
       "Vexar.Chn:5:1: note",
       {"\"144.0001\" lies 0.1 kHz above the 144 MHz", "N = 180, A = 0",
        "written \"144\", the frequency would give N = 179, A = 64"},
       0},
      {{withField(kOnGrid, 1, "144.0001")},
       "",
       {"1 channel read, 0 errors, 0 warnings, 2 notes"},
       0},
      {{withField(kOnGrid, 50, "141.4")},
       "Vexar.Chn:5:1: error",
       {"VexarTx.Bin is read-only", "error 75"},
       75,
       "VexarTx.Bin"},
      {{withField(kOnGrid, 50, "141.4")},
       "Vexar.Chn:5:50: error",
       {"141.4", "on its own", "first, at line 5"},
       75,
       "VexarTx.Bin"},
      {{}, "VexarRx.Bin: error", {"read-only", "error 75"}, 75, "VexarRx.Bin"},
      {{withField(kOnGrid, 22, "  2")},
       "Vexar.Chn:5:50: note",
       {"packed", "slot 1 is empty", "offset 0"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location + (c.lines.empty() ? "" : " " + c.lines.front()));
    MemoryFileSystem files;
    putPlan(files, c.lines);
    if (!c.readOnlyImage.empty()) files.file(c.readOnlyImage).readOnly = true;
    std::string output;
    const int status = checkPlan(files, false, [&](std::string_view text) { output += text; });
    EXPECT_EQ(status, c.status) << output;
    bool found = false;
    const std::string prefix = c.location.empty() ? "" : c.location + ": ";
    for (std::size_t start = 0; !found && start < output.size();) {
      const std::size_t end = std::min(output.find('\n', start), output.size());
      const std::string line = output.substr(start, end - start);
      start = end + 1;
      found = line.rfind(prefix, 0) == 0 &&
              std::all_of(c.keyWords.begin(), c.keyWords.end(), [&](const std::string& word) {
                return line.find(word) != std::string::npos;
              });
    }
    EXPECT_TRUE(found) << output;
    std::vector<std::string> names{"Vexar.Chn"};
    if (!c.readOnlyImage.empty()) names.push_back(c.readOnlyImage);
    EXPECT_EQ(files.names(), names);
  }
}

// What the run would meet before its first line: a missing image that the
// folder cannot take, while the images already there are opened.
TEST(CheckPlan, FolderThatTakesNoNewFileStopsAtTheFirstMissingImage) {
  MemoryFileSystem files;
  putPlan(files, {kOnGrid});
  files.file("VexarRx.Bin");
  files.creationError = error::kAccessDenied;
  std::string output;
  const int status = checkPlan(files, false, [&](std::string_view text) { output += text; });
  EXPECT_EQ(status, error::kAccessDenied);
  EXPECT_NE(output.find("VexarTx.Bin: error: is missing and cannot be created: the folder takes no "
                        "new file; the run stops here with error 75"),
            std::string::npos)
      << output;
  EXPECT_EQ(files.names(), (std::vector<std::string>{"Vexar.Chn", "VexarRx.Bin"}));
}

TEST(CheckPlan, CountsWhatGoesBeyondTwentyOfAKind) {
  for (const bool all : {false, true}) {
    MemoryFileSystem files;
    putPlan(files, std::vector<std::string>(25, withField(kOnGrid, 30, "x")));
    std::string output;
    EXPECT_EQ(checkPlan(files, all, [&](std::string_view text) { output += text; }), 1);
    std::size_t shown = 0;
    for (std::size_t at = output.find("columns 25-36"); at != std::string::npos;
         at = output.find("columns 25-36", at + 1)) {
      ++shown;
    }
    EXPECT_EQ(shown, all ? 25u : 20u) << output;
    EXPECT_EQ(output.find("5 more of the kind") != std::string::npos, !all) << output;
  }
}

}  // namespace
}  // namespace vexar
