#include "check/plan_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "plan/channel_fields.h"
#include "platform/memory_file_system.h"
#include "run/run_test_support.h"

namespace vexar {
namespace {

// 146.525 / 147.125 MHz on channel 1, on the 12.5 kHz grid, tones 100.0 and 88.5 Hz.
const std::string kOnGrid = "146.5250  147.1250     1            .0125        100.0       88.5";

// Overwrites text at a column counted from 1, first padding a short line with spaces, so that the
// fields behind it keep their columns. Only as many characters as the text has are replaced:
// "1E39" without its trailing blanks would leave "1E395250" in the transmit field. That is why
// many of the texts below end or begin with blanks.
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
    int headerLines = 4;  // the first of the lines stands for the fourth at 3
  };
  const std::vector<Case> cases = {
      {{kOnGrid}, "", {"1 channel read, 0 errors, 0 warnings, 1 note"}, 0},
      {{withField(kOnGrid, 50, "141.4")},
       "Vexar.Chn:5:50: error",
       {"141.4", "nearest: 141.3", "error 9"},
       9},
      {{withField(kOnGrid, 61, "141.4")},
       "Vexar.Chn:5:61: error",
       {"\"141.4\" is not one", "nearest: 141.3", "error 9"},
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
      // A frequency whose decimal needs more than 8 columns, written as the
      // nearest 8-column text, is a note; another text that happens to make it too is not.
      {{withField(kOnGrid, 1, "1240.013")},
       "Vexar.Chn:5:1: note",
       {"1240.0125 MHz needs more than 8 columns", "\"1240.013\" is the text of 8 columns"},
       0},
      {{withField(kOnGrid, 1, "1240.012")},
       "Vexar.Chn:5:1: warning",
       {"\"1240.012\" is not made", "1240.0125 MHz"},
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
      {{withField(kOnGrid, 52, "\t")},
       "Vexar.Chn:5:52: warning",
       {"a tab character, which the run reads as one column,", "first tone"},
       9},
      // A tab is named as a tab where no field reads it.
      {{withField(kOnGrid, 10, "\t")},
       "Vexar.Chn:5:10: warning",
       {"a tab in columns 9-10, which no field reads", "the run reads a tab as one column"},
       1},
      {{withField(kOnGrid, 9, "\t\t")}, "Vexar.Chn:5:9: warning", {"2 tabs in columns 9-10"}, 1},
      {{withField(kOnGrid, 30, "x\t")},
       "Vexar.Chn:5:30: warning",
       {"text in columns 25-36", "\"x\\t\", a tab among it"},
       1},
      {{withField(kOnGrid, 1, "146.525\t")},
       "Vexar.Chn:5:1: warning",
       {"\"146.525\\t\" reads as \"146.525\": a tab after it is ignored"},
       1},
      {{kOnGrid + "\n" + kOnGrid}, "Vexar.Chn:5:66: warning", {"line feed", "one line"}, 1},
      {{kOnGrid, kOnGrid},
       "Vexar.Chn:6:22: warning",
       {"channel 1 is also on line 5", "slots 1 and 129"},
       1},
      {{withField(kOnGrid, 1, "  1.0000")},
       "Vexar.Chn:5:1: warning",
       {"transmit", "A greater than N"},
       1},
      // N = 0 and A = 0: the synthesizer makes no frequency.
      {{withField(kOnGrid, 1, "       0")},
       "Vexar.Chn:5:1: warning",
       {"transmit synthesizer gets N = 0 and A = 0 (R = 60, N = 0, A = 0)",
        "transmit frequency \"0\"", "transmits on no frequency", "R bytes are still written"},
       1},
      {{withField(kOnGrid, 1, "        ")},
       "Vexar.Chn:5:1: warning",
       {"from a blank transmit frequency", "transmits on no frequency"},
       1},
      {{withField(kOnGrid, 11, "    21.6")},
       "Vexar.Chn:5:11: warning",
       {"receive synthesizer gets N = 0 and A = 0", "receive frequency \"21.6\" less the 21.6 MHz",
        "receives on no frequency"},
       1},
      {{withField(withField(kOnGrid, 11, "21.60000"), 37, "  .25")},
       "Vexar.Chn:5:11: warning",
       {"N = 0 and A = 0 (R = 3, N = 0, A = 0)", "\"21.60000\"", "receives on no frequency"},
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
      // The text behind a number cut by its columns is told too.
      {{withField(withField(kOnGrid, 22, "1234"), 30, "67.0")},
       "Vexar.Chn:5:30: warning",
       {"columns 25-36", "\"67.0\""},
       1},
      {{withField(kOnGrid, 22, "  0")},
       "Vexar.Chn:5:22: warning",
       {"channel 0", "\"100.0\" is lost", "slot 0", "never reaches VexarPL.Bin"},
       1},
      {{withField(kOnGrid, 22, "   ")},
       "Vexar.Chn:5:22: warning",
       {"blank channel field reads as channel 0", "\"100.0\" is lost"},
       1},
      {{withField(withField(kOnGrid, 22, "   "), 50, "     ")},
       "Vexar.Chn:5:22: warning",
       {"blank channel field reads as channel 0", "a first tone would go to tone slot 0"},
       1},
      {{withField(kOnGrid, 22, "0.4")}, "Vexar.Chn:5:22: warning", {"channel 0:", "lost"}, 1},
      // A header line too few: the first channel line is read as the fourth
      // header line.
      {{kOnGrid, withField(kOnGrid, 22, "  2")},
       "Vexar.Chn:4:1: warning",
       {"header line may be missing", "channel 1", "no records"},
       1,
       "",
       3},
      // A fourth header line with frequencies but no step would not convert.
      {{withField(kOnGrid, 37, "     "), kOnGrid},
       "",
       {"1 channel read, 0 errors, 0 warnings, 1 note"},
       0,
       "",
       3},
      {{withField(kOnGrid, 37, ".0062")},
       "Vexar.Chn:5:37: warning",
       {"\".0062\" gives R = 121", "6.198 kHz", "5 columns cannot hold 6.25 kHz (.00625, R = 120)",
        "nearest steps they hold", ".006 (6 kHz, R = 125) and .0075 (7.5 kHz, R = 100)"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location + (c.lines.empty() ? "" : " " + c.lines.front()));
    MemoryFileSystem files;
    if (c.headerLines == 3) {
      std::string plan = "header 1\r\nheader 2\r\nheader 3\r\n";
      for (const std::string& line : c.lines) plan += line + "\r\n";
      files.put("Vexar.Chn", plan);
    } else {
      putPlan(files, c.lines);
    }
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

// Checks a plan of these channel lines in a folder without images and returns all that was
// written. The status is dropped, so a test that needs it has to call checkPlan itself.
std::string checkOutput(const std::vector<std::string>& lines) {
  MemoryFileSystem files;
  putPlan(files, lines);
  std::string output;
  checkPlan(files, false, [&](std::string_view text) { output += text; });
  return output;
}

// Each value that stops the run, at each synthesizer: the finding is told
// at the field that gives the value, by the reason that the run's own
// error carries, with the limit that the value passed.
TEST(CheckPlan, TellsEachDividerFailureAtItsFieldWithItsLimit) {
  // The finding starts with its column and runs to the end of its line, so location, severity,
  // wording and error number are all compared as one text.
  struct Case {
    std::size_t column;
    std::string text;
    std::string finding;  // after "Vexar.Chn:5:"
  };
  // Both endings hold the line feed, so a match also shows that nothing follows the reason in that
  // finding.
  const std::string stops6 = "; the run stops here with error 6\n";
  const std::string stops5 = "; the run stops here with error 5\n";
  // The rows that use this text differ in what went out of range, which is N quot 256, the 32-bit
  // float for N, or A, but each of them ends with error 6.
  const std::string tooLarge = " gives an N too large for the record: ";
  // N is about frequency / step / 64, with 21.6 MHz taken off first for receive. Transmit
  // "14610000" at 12.5 kHz gives N = 18262500, and 18262500 quot 256 = 71337 passes 32767: error
  // 6. Transmit "60000.00" gives N = 74999, whose quotient 292 fits, so N itself passes 65535:
  // error 5. The step "1E-5" fails on R, 0.75 / 0.00001 = 75000. The step "-.012" gives -62.5,
  // rounded to the even -62, and its N is that of the receive frequency: 125.525 / -0.012 / 64 =
  // -163.4, taken down to -164.
  const std::vector<Case> cases = {
      // A receive frequency written in Hz stops the run in its record's
      // encoding, not at the transmit field.
      {11, "14610000",
       "11: error: the receive frequency \"14610000\"" + tooLarge +
           "N = 18262472, and N quot 256 passes 32767" + stops6},
      {1, "14610000",
       "1: error: the transmit frequency \"14610000\"" + tooLarge +
           "N = 18262500, and N quot 256 passes 32767" + stops6},
      {1, "-1.4E7  ",
       "1: error: the transmit frequency \"-1.4E7\"" + tooLarge +
           "N = -17500000, and N quot 256 lies below -32768" + stops6},
      {11, "3E38    ",
       "11: error: the receive frequency \"3E38\"" + tooLarge +
           "N passes the largest 32-bit float" + stops6},
      {1, "3E38    ",
       "1: error: the transmit frequency \"3E38\"" + tooLarge +
           "N passes the largest 32-bit float" + stops6},
      {1, "-3E38   ",
       "1: error: the transmit frequency \"-3E38\"" + tooLarge +
           "N lies below the most negative 32-bit float" + stops6},
      {1, "1E12    ",
       "1: error: the transmit frequency \"1E12\"" + tooLarge +
           "A = x - 64 N lies below -32768, for the float that holds N is no longer exact" +
           stops6},
      {11, "-1E12   ",
       "11: error: the receive frequency \"-1E12\"" + tooLarge +
           "A = x - 64 N passes 32767, for the float that holds N is no longer exact" + stops6},
      {37, "1E-5 ",
       "37: error: the step \"1E-5\" is so small that R = 0.75 / step passes 32767" + stops6},
      // A negative step passes R's other limit.
      {37, "-1E-5",
       "37: error: the step \"-1E-5\" is negative and so small that R = 0.75 / step lies "
       "below -32768" +
           stops6},
      {11, " 20.0000",
       "11: error: the receive frequency \"20.0000\" is below 21.6 MHz: the receive "
       "synthesizer runs 21.6 MHz below it, which gives N = -3" +
           stops5},
      {1, "-1.0000 ",
       "1: error: the transmit frequency \"-1.0000\" is negative, which gives N = -2" + stops5},
      {11, "60000.00",
       "11: error: the receive frequency \"60000.00\" is too high for N: N = 74972 passes "
       "65535" +
           stops5},
      {1, "60000.00",
       "1: error: the transmit frequency \"60000.00\" is too high for N: N = 74999 passes "
       "65535" +
           stops5},
      {37, "-.012",
       "37: error: the step \"-.012\" is negative, which gives R = -62 and N = -164" + stops5},
      {1, "1E39    ",
       "1: error: the transmit frequency field \"1E39\" is too large for its width" + stops6},
      {11, "1E39    ",
       "11: error: the receive frequency field \"1E39\" is too large for its width" + stops6},
      {22, "1E9",
       "22: error: the channel field \"1E9\" lies outside -32768 to 32767" + stops6},
      {37, "1E39 ", "37: error: the step field \"1E39\" is too large for its width" + stops6},
      {50, "1E309",
       "50: error: the first tone field \"1E309\" is too large for its width" + stops6},
      {61, "1E309",
       "61: error: the second tone field \"1E309\" is too large for its width" + stops6},
  };
  for (const Case& c : cases) {
    const std::string line = withField(kOnGrid, c.column, c.text);
    SCOPED_TRACE(line);
    const std::string output = checkOutput({line});
    // Only the presence of the finding is tested; a bad value may cause further findings, which do
    // not matter here.
    EXPECT_NE(output.find("Vexar.Chn:5:" + c.finding), std::string::npos) << output;
  }
}

// A step that R does not make as written is told once, at the step, and not
// again as a frequency not made at each synthesizer.
TEST(CheckPlan, TellsAStepThatNoRMakesAsWritten) {
  // The step is given with its blanks, filling the five columns of the field, so that no digit of
  // ".0125" is left behind it.
  struct Case {
    std::string step;
    std::string finding;  // empty: none
  };
  const std::string start = "Vexar.Chn:5:37: warning: the step ";
  // A step passes when 0.75 / step is a whole number: ".0001" gives R = 7500 and "0.005" gives R =
  // 150. ".0062" gives 120.97, rounded to 121, and 750 kHz / 121 = 6.198 kHz is not the 6.2 kHz
  // written. ".0124" gives 60.48, rounded to 60, which makes 12.5 kHz. "1" gives 0.75, rounded to
  // 1, which makes 750 kHz; there the finding names a single nearest step instead of two.
  const std::vector<Case> cases = {
      {".0062", start +
                    "\".0062\" gives R = 121 (0.75 MHz / step, rounded), a step of 6.198 kHz, "
                    "not the one written, so no frequency is made as written: 5 columns cannot "
                    "hold 6.25 kHz (.00625, R = 120); the nearest steps they hold that an R "
                    "makes exactly are .006 (6 kHz, R = 125) and .0075 (7.5 kHz, R = 100)\n"},
      // 0.75 / 0.02 = 37.5, which rounds to the even 38; no R makes 20 kHz.
      {".0200", start +
                    "\".0200\" gives R = 38 (0.75 MHz / step, rounded), a step of 19.737 kHz, "
                    "not the one written, so no frequency is made as written; the nearest steps "
                    "that 5 columns hold and an R makes exactly are .015 (15 kHz, R = 50) and "
                    ".025 (25 kHz, R = 30)\n"},
      {".0124", start +
                    "\".0124\" gives R = 60 (0.75 MHz / step, rounded), a step of 12.5 kHz, "
                    "not the one written, so no frequency is made as written; the nearest steps "
                    "that 5 columns hold and an R makes exactly are .01 (10 kHz, R = 75) and "
                    ".0125 (12.5 kHz, R = 60)\n"},
      {"    1", start +
                    "\"1\" gives R = 1 (0.75 MHz / step, rounded), a step of 750 kHz, not the "
                    "one written, so no frequency is made as written; the nearest step that 5 "
                    "columns hold and an R makes exactly is .75 (750 kHz, R = 1)\n"},
      {".0125", ""},
      {"0.005", ""},
      {"0.025", ""},
      {".001 ", ""},
      {"1E-3 ", ""},
      {".0001", ""},
      {"  .75", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const std::string output = checkOutput({withField(kOnGrid, 37, c.step)});
    // Each expected finding above contains this phrase, so its absence shows that the step was not
    // told in any of those wordings. Other findings are allowed.
    if (c.finding.empty()) {
      EXPECT_EQ(output.find("(0.75 MHz / step, rounded)"), std::string::npos) << output;
      continue;
    }
    EXPECT_NE(output.find(c.finding), std::string::npos) << output;
    // "is not made" is the wording of the warning for a single frequency. It must stay away once
    // the step has been told, or one wrong step would be reported three times.
    EXPECT_EQ(output.find("is not made"), std::string::npos) << output;
  }
}

// Bytes of the plan that are not printable ASCII reach the findings as
// escapes, whichever field they lie in: no line feed splits a finding, no
// escape sequence reaches the terminal.
TEST(CheckPlan, QuotesEveryByteOutsidePrintableAsciiAsAnEscape) {
  // The raw bytes put into a field, and the part of their escaped form that must appear in the
  // output.
  struct Bytes {
    std::string text;
    std::string escape;
  };
  // The escapes looked for cover at most the first three bytes of a text, so they can appear even
  // from the three-column channel field. The text with a zero byte is given its length, 3, since
  // the string would otherwise end at the zero, and its literal is split because "\02" would be
  // read as one octal escape.
  const std::vector<Bytes> bytes = {{"1\n2", "\\n"},
                                    {"1\x1b[2J", "1\\x1B["},
                                    {"6\t7", "6\\t7"},
                                    {"1\xc3\xa9", "1\\xC3\\xA9"},
                                    {std::string("1\0" "2", 3), "1\\x002"},
                                    {"1\x80\xff", "1\\x80\\xFF"}};
  // The loop runs over kChannelFields itself, so a field added to that table is tested without a
  // change here.
  for (const ChannelField& field : kChannelFields) {
    for (const Bytes& b : bytes) {
      SCOPED_TRACE(std::string(field.name) + " " + b.escape);
      std::string text = b.text;
      // Blanks fill the rest of the field, so that no digits of kOnGrid follow the bytes. A text
      // wider than the field is not cut: the five bytes with the escape character run past the
      // channel field into the columns behind it, and must come out escaped there too.
      if (text.size() < field.width) text.resize(field.width, ' ');
      const std::string output = checkOutput({withField(kOnGrid, field.column, text)});
      EXPECT_NE(output.find(b.escape), std::string::npos) << output;
      for (const char c : output) {
        // Bytes from 0x80 up fail this test whether char is signed or not: as negative values they
        // lie below 0x20, as positive ones above 0x7E.
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c) << output;
      }
      // Each finding holds one line; the summary is the last.
      std::size_t lines = 0;
      // Each step moves to the byte after the next line feed, so the walk relies on the output
      // ending with one, as the summary line does.
      for (std::size_t start = 0; start < output.size(); start = output.find('\n', start) + 1) {
        const std::string line = output.substr(start, output.find('\n', start) - start);
        if (line.rfind("Vexar.Chn:", 0) != 0) {
          // The sum equals the output's size only for the last line. A finding split by a raw line
          // feed would leave a piece without the "Vexar.Chn:" prefix before the end, and that
          // piece would fail here.
          EXPECT_EQ(output.size(), start + line.size() + 1) << output;
          EXPECT_NE(line.find(" read, "), std::string::npos) << output;
        }
        ++lines;
      }
      // One finding and the summary at least: the odd bytes must not pass without a remark.
      EXPECT_GE(lines, 2u) << output;
    }
  }
}

// What the run would meet before its first line: a missing image that the
// folder cannot take, while the images already there are opened.
TEST(CheckPlan, FolderThatTakesNoNewFileStopsAtTheFirstMissingImage) {
  MemoryFileSystem files;
  putPlan(files, {kOnGrid});
  // Asking for the image by name makes it exist, as the names compared at the end show. With the
  // receive image there, the transmit image is the first one missing.
  files.file("VexarRx.Bin");
  files.creationError = error::kAccessDenied;
  std::string output;
  const int status = checkPlan(files, false, [&](std::string_view text) { output += text; });
  EXPECT_EQ(status, error::kAccessDenied);
  EXPECT_NE(output.find("VexarTx.Bin: error: is missing and cannot be created: the folder takes no "
                        "new file; the run stops here with error 75"),
            std::string::npos)
      << output;
  // The check has neither created the missing images nor removed the one that was there.
  EXPECT_EQ(files.names(), (std::vector<std::string>{"Vexar.Chn", "VexarRx.Bin"}));
}

// A failure of the file system while the plan is opened or read is told
// in words beside the error that stops the run.
TEST(CheckPlan, PlanThatCannotBeOpenedOrReadIsToldInWords) {
  using Operation = MemoryFileSystem::Operation;
  using Condition = MemoryFileSystem::Condition;
  struct FailureCase {
    Operation kind;  // the plan's first operation of this kind fails, or its second read
    bool secondRead;
    Condition condition;
    std::string finding;
    int status;
  };
  const std::vector<FailureCase> cases = {
      {Operation::open, false, Condition::tooManyFiles,
       "Vexar.Chn: error: cannot be opened: too many open files; the run stops here with error 67",
       67},
      {Operation::read, false, Condition::mediaFault,
       "Vexar.Chn:1:1: error: the plan cannot be read: read or write fault; the run stops here "
       "with error 72",
       72},
      {Operation::read, true, Condition::writeProtected,
       "Vexar.Chn:5:1: error: the plan cannot be read: write-protected or locked; the run stops "
       "here with error 70",
       70},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.finding);
    MemoryFileSystem files;
    putPlan(files, {kOnGrid});
    int seen = 0;
    // Which operation has to fail is not known by its index beforehand, so the hook finds it while
    // the check runs. It looks at the operation just logged, passes over other kinds and other
    // files, and at the first or second match sets the fault on that operation's own index,
    // operations.size() - 1. With secondRead the first read goes through at seen = 1 and the
    // second one fails at seen = 2.
    files.onOperation = [&] {
      const MemoryFileSystem::LoggedOperation& last = files.operations.back();
      if (last.kind != c.kind || last.name != "Vexar.Chn") return;
      if (++seen == (c.secondRead ? 2 : 1)) {
        files.fault = MemoryFileSystem::Fault{files.operations.size() - 1, 1, c.condition};
      }
    };
    std::string output;
    const int status = checkPlan(files, false, [&](std::string_view text) { output += text; });
    EXPECT_EQ(status, c.status) << output;
    // The added line feed makes sure that the finding ends with the error number and carries no
    // further text.
    EXPECT_NE(output.find(c.finding + "\n"), std::string::npos) << output;
  }
}

// Twenty-five equal lines with a stray "x" in column 30 give twenty-five warnings of one kind.
// With all false, twenty are written and a line tells of 5 more; with all true, each is written
// and no such line appears. The status is 1 either way, so the limit affects only what is shown.
TEST(CheckPlan, CountsWhatGoesBeyondTwentyOfAKind) {
  for (const bool all : {false, true}) {
    MemoryFileSystem files;
    putPlan(files, std::vector<std::string>(25, withField(kOnGrid, 30, "x")));
    std::string output;
    EXPECT_EQ(checkPlan(files, all, [&](std::string_view text) { output += text; }), 1);
    std::size_t shown = 0;
    // Counts the phrase and not the lines, because these equal lines also repeat channel 1 and so
    // bring findings of another kind.
    for (std::size_t at = output.find("columns 25-36"); at != std::string::npos;
         at = output.find("columns 25-36", at + 1)) {
      ++shown;
    }
    EXPECT_EQ(shown, all ? 25u : 20u) << output;
    // Comparing the two conditions covers both runs: the line with the remainder must be there
    // exactly when not all findings are written.
    EXPECT_EQ(output.find("5 more of the kind") != std::string::npos, !all) << output;
  }
}

// The check opens the plan once, also when a line stops the run and the
// lines after it are checked on their own, and when an image refuses its
// appends.
TEST(CheckPlan, OpensThePlanOnce) {
  const std::string badTone = withField(kOnGrid, 50, "101.0");
  const std::vector<std::vector<std::string>> plans = {
      {kOnGrid}, {kOnGrid, badTone, kOnGrid, badTone}, {badTone, ""}};
  for (const bool readOnlyImage : {false, true}) {
    for (const std::vector<std::string>& lines : plans) {
      MemoryFileSystem files;
      putPlan(files, lines);
      if (readOnlyImage) {
        files.put("VexarTx.Bin", "");
        files.file("VexarTx.Bin").readOnly = true;
      }
      checkPlan(files, true, [](std::string_view) {});
      std::size_t opens = 0;
      for (const MemoryFileSystem::LoggedOperation& operation : files.operations) {
        if (operation.kind == MemoryFileSystem::Operation::open && operation.name == "Vexar.Chn") {
          ++opens;
        }
      }
      EXPECT_EQ(opens, 1U) << lines.size() << " lines, read-only image " << readOnlyImage;
    }
  }
}

}  // namespace
}  // namespace vexar
