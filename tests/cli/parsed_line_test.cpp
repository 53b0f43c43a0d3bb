#include "cli/parsed_line.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "text/hex_text.h"

namespace vexar::cli {
namespace {

const char* kindName(ImageKind kind) {
  switch (kind) {
    case ImageKind::receive: return "receive";
    case ImageKind::transmit: return "transmit";
    case ImageKind::tone: return "tone";
  }
  // Keeps the function defined for a value outside the enumerators; the name helpers below end the
  // same way.
  return "?";
}

const char* formatName(ExportFormat format) {
  switch (format) {
    case ExportFormat::binary: return "binary";
    case ExportFormat::intelHex: return "intelHex";
    case ExportFormat::motorola: return "motorola";
  }
  return "?";
}

// The size stands beside the name so that a case shows the chip was looked up and not just its
// name copied: 27c256 comes back as 27C256(32768).
std::string chipText(const Chip& chip) {
  return std::string(chip.name) + "(" + std::to_string(chip.size) + ")";
}

// The text brings its own leading space, so an unset choice adds nothing when it is appended.
std::string firstToneText(FirstTone firstTone) {
  switch (firstTone) {
    case FirstTone::unset: return "";
    case FirstTone::transmit: return " first transmit";
    case FirstTone::receive: return " first receive";
  }
  return "?";
}

std::string settingsText(const CommandSettings& settings) {
  return std::visit(
      [](const auto& given) -> std::string {
        using Settings = std::decay_t<decltype(given)>;
        if constexpr (std::is_same_v<Settings, CheckSettings>) {
          return given.all ? " all" : "";
        } else if constexpr (std::is_same_v<Settings, DecodeSettings>) {
          std::string text;
          for (const DecodeFile& file : given.files) {
            text += std::string(" ") + kindName(file.kind) + ":" + file.name;
          }
          if (given.csv) text += " csv";
          if (given.chip) text += " chip " + chipText(*given.chip);
          return text;
        } else if constexpr (std::is_same_v<Settings, ExportSettings>) {
          return " chip " + chipText(given.chip) + " " + formatName(given.format) + " fill " +
                 hexByte(given.fill) + " into '" + given.directory + "'";
        } else if constexpr (std::is_same_v<Settings, DiffSettings>) {
          return " " + given.oldPlan + " " + given.newPlan + (given.csv ? " csv" : "");
        } else if constexpr (std::is_same_v<Settings, NewPlanSettings>) {
          return " " + given.plan + (given.force ? " force" : "");
        } else if constexpr (std::is_same_v<Settings, FormatSettings>) {
          return " " + given.plan + (given.check ? " check" : "") + (given.diff ? " diff" : "") +
                 (given.snap ? " snap" : "");
        } else if constexpr (std::is_same_v<Settings, ImportSettings>) {
          return " " + given.source + " into " + given.plan + firstToneText(given.firstTone) +
                 (given.renumber ? " renumber" : "") + (given.force ? " force" : "") +
                 (given.skipRefused ? " skip-refused" : "") + (given.writeAll ? " all" : "");
        } else if constexpr (std::is_same_v<Settings, PlanListingSettings>) {
          const char* forms[] = {" table", " csv", " chirp"};
          return forms[static_cast<int>(given.form)] + firstToneText(given.firstTone);
        } else if constexpr (std::is_same_v<Settings, ReportSettings>) {
          std::string text = " into '" + given.output + "'";
          if (given.force) text += " force";
          if (given.sheet.date) text += " date " + *given.sheet.date;
          if (given.sheet.chip) text += " chip " + chipText(*given.sheet.chip);
          return text + " fill " + hexByte(given.sheet.fill);
        } else if constexpr (std::is_same_v<Settings, RecoverSettings>) {
          return " " + given.receive + " " + given.transmit + " " + given.tone + " into " +
                 given.plan + (given.force ? " force" : "") +
                 (given.noTones ? " no-tones" : "") + " fill " + hexByte(given.fill);
        } else {
          return " " + given.dumps.receive + " " + given.dumps.transmit + " " +
                 given.dumps.tone + " fill " + hexByte(given.fill);
        }
      },
      settings);
}

// All that the parsed line asks for, in one line of text; options left at
// their defaults are not named.
std::string describe(const ParsedLine& line) {
  // The requests that carry nothing out return here, so a command or option given beside them does
  // not show in the text. The line's text means different things by request: the message for a
  // usage error, the script for completions.
  switch (line.request) {
    case ParsedLine::Request::usageError: return "usage error: " + line.text;
    case ParsedLine::Request::help: return "help";
    case ParsedLine::Request::version: return "version";
    case ParsedLine::Request::completions:
      // The first line is enough to tell the scripts apart. Text without a line break would be
      // kept whole, as find then gives npos.
      return "completions: " + line.text.substr(0, line.text.find('\n'));
    case ParsedLine::Request::carryOut: break;
  }
  // A line without a command is the run itself. The run's options are appended after a command as
  // well, so one that slipped through to a command would show up and break the comparison.
  std::string text = line.command ? line.commandName + settingsText(*line.command) : "run";
  const RunOptions& run = line.run;
  if (run.noWait) text += " no-wait";
  if (run.plain) text += " plain";
  // Zero stands for no width asked for, which is why it is not named.
  if (run.width != 0) text += " width " + std::to_string(run.width);
  if (run.atomic) text += " atomic";
  if (run.fresh) text += " fresh";
  if (!line.directory.empty()) text += " in " + line.directory;
  return text;
}

// One row of a table: the words after the program's name, and the text that describe must give for
// them.
struct LineCase {
  std::vector<std::string> words;
  std::string expected;
};

// The command line as shown beside a failed case. Quotes around the words keep an empty one
// visible: {"-C", ""} reads vexar '-C' ''.
std::string wordsText(const std::vector<std::string>& words) {
  std::string text = "vexar";
  for (const std::string& word : words) text += " '" + word + "'";
  return text;
}

void expectParsed(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    EXPECT_EQ(describe(parseCommandLine(c.words)), c.expected) << wordsText(c.words);
  }
}

// What decode reads when none of --rx, --tx and --pl is given. Naming even one of them replaces
// the whole set, as the cases with fewer files show.
const std::string kPlanImages =
    " receive:VexarRx.Bin transmit:VexarTx.Bin tone:VexarPL.Bin";

TEST(ParsedLine, TheRunTakesItsOptionsAndAFolder) {
  // Values may follow as a word of their own, after an equals sign, or attached to the short -C. A
  // folder whose name looks like an option needs the ./ in front. The swapped pair --plain
  // --no-wait still reads "no-wait plain", since describe fixes the order.
  expectParsed({
      {{}, "run"},
      {{"--no-wait"}, "run no-wait"},
      {{"--plain", "--no-wait"}, "run no-wait plain"},
      {{"--width", "40"}, "run width 40"},
      {{"--width=80"}, "run width 80"},
      {{"--atomic", "--fresh"}, "run atomic fresh"},
      {{"-C", "site"}, "run in site"},
      {{"-Csite"}, "run in site"},
      {{"--directory=site", "--no-wait"}, "run no-wait in site"},
      {{"--directory", "./--no-wait"}, "run in ./--no-wait"},
  });
}

TEST(ParsedLine, EachCommandHasItsDefaults) {
  expectParsed({
      {{"check"}, "check"},
      {{"decode"}, "decode" + kPlanImages},
      {{"export", "--chip", "2716"}, "export chip 2716(2048) binary fill FF into ''"},
      {{"verify", "a", "b", "c"}, "verify a b c fill FF"},
      {{"diff", "old.Chn", "new.Chn"}, "diff old.Chn new.Chn"},
      {{"new"}, "new Vexar.Chn"},
      {{"format"}, "format Vexar.Chn"},
      {{"import", "radio.csv"}, "import radio.csv into Vexar.Chn"},
      {{"plan"}, "plan table"},
      {{"report"}, "report into 'Vexar.html' fill FF"},
      {{"recover"}, "recover VexarRx.Bin VexarTx.Bin VexarPL.Bin into Vexar.Chn fill FF"},
  });
}

TEST(ParsedLine, TheCommandsTakeTheirValues) {
  expectParsed({
      {{"check", "--all"}, "check all"},
      {{"decode", "--csv"}, "decode" + kPlanImages + " csv"},
      {{"decode", "--chip", "27c256"}, "decode" + kPlanImages + " chip 27C256(32768)"},
      // Only the images named, in the order receive, transmit, tone.
      {{"decode", "--pl", "p.bin", "--rx", "r.bin"}, "decode receive:r.bin tone:p.bin"},
      {{"decode", "--tx=t.bin"}, "decode transmit:t.bin"},
      {{"decode", "--pl", "p.bin"}, "decode tone:p.bin"},
      {{"export", "--chip", "27C010", "--format", "ihex", "--fill", "0a", "-o", "out"},
       "export chip 27C010(131072) intelHex fill 0A into 'out'"},
      {{"export", "--format=srec", "--chip=2764", "--output", "o"},
       "export chip 2764(8192) motorola fill FF into 'o'"},
      {{"export", "--chip", "2716", "--format", "bin", "--fill", "00"},
       "export chip 2716(2048) binary fill 00 into ''"},
      {{"verify", "--fill", "7F", "rx", "tx", "pl"}, "verify rx tx pl fill 7F"},
      {{"diff", "--csv", "a", "b"}, "diff a b csv"},
      {{"diff", "a", "b", "--csv"}, "diff a b csv"},
      {{"new", "-o", "site.chn", "--force"}, "new site.chn force"},
      {{"new", "--output=p"}, "new p"},
      {{"format", "--check", "--diff", "--snap", "p.chn"}, "format p.chn check diff snap"},
      {{"format", "--snap"}, "format Vexar.Chn snap"},
      {{"import", "-o", "p.Chn", "--first-tone", "receive", "--renumber", "--force", "l.csv"},
       "import l.csv into p.Chn first receive renumber force"},
      {{"import", "l.csv", "--output=q.Chn", "--first-tone=transmit"},
       "import l.csv into q.Chn first transmit"},
      {{"import", "--skip-refused", "l.csv", "--all"},
       "import l.csv into Vexar.Chn skip-refused all"},
      {{"plan", "--csv"}, "plan csv"},
      {{"plan", "--chirp", "--first-tone", "receive"}, "plan chirp first receive"},
      {{"report", "-o", "sheet.html", "--force", "--date", "2026-02-28", "--chip", "27c64",
        "--fill", "00"},
       "report into 'sheet.html' force date 2026-02-28 chip 27C64(8192) fill 00"},
      {{"report", "--output=s.htm", "--date=2024-02-29"}, "report into 's.htm' date 2024-02-29 fill FF"},
      {{"recover", "--rx", "r.bin", "--tx=t.bin", "--pl", "p.bin", "-o", "s.chn", "--force",
        "--no-tones", "--fill", "00"},
       "recover r.bin t.bin p.bin into s.chn force no-tones fill 00"},
      {{"recover", "--output=q.Chn"}, "recover VexarRx.Bin VexarTx.Bin VexarPL.Bin into q.Chn fill FF"},
  });
}

TEST(ParsedLine, TheFolderStandsBeforeOrAfterTheCommandWord) {
  // A -- before the command word does not switch off the command's options: in "-- check --all"
  // the --all still counts. After the command word it does, so "verify -- -a -b -c" takes three
  // file names that begin with a dash.
  expectParsed({
      {{"-C", "site", "check"}, "check in site"},
      {{"check", "-C", "site"}, "check in site"},
      {{"decode", "--csv", "--directory", "site"}, "decode" + kPlanImages + " csv in site"},
      {{"--", "check", "--all"}, "check all"},
      {{"-C", "site", "--", "verify", "a", "b", "c"}, "verify a b c fill FF in site"},
      // The end of a command's options.
      {{"verify", "--", "-a", "-b", "-c"}, "verify -a -b -c fill FF"},
      {{"diff", "-C", "site", "--", "-old", "new"}, "diff -old new in site"},
  });
}

TEST(ParsedLine, HelpAndTheVersionComeAfterUsageErrorsOnly) {
  // The order of precedence is usage error, help, version. An unknown option or a bad width wins
  // even when --help stands first, and so does a run option given to a command. Missing operands
  // are the exception: verify --version is answered without its three files.
  expectParsed({
      {{"--help"}, "help"},
      {{"-h", "--no-wait"}, "help"},
      {{"check", "--help"}, "help"},
      {{"--version"}, "version"},
      {{"decode", "--version"}, "version"},
      // The version needs none of a command's operands.
      {{"verify", "--version"}, "version"},
      {{"--version", "--bogus"}, "usage error: The following argument was not expected: --bogus"},
      {{"--help", "--width", "50"},
       "usage error: --width: '50': the screen is 40 or 80 columns wide"},
      {{"check", "--no-wait", "--help"},
       "usage error: --no-wait means nothing to check: it is an option of the run"},
  });
}

TEST(ParsedLine, TheCompletionsAreAskedLikeTheVersion) {
  // The script's opening line, shared by two cases, since asking beside a command must give the
  // same script as asking alone.
  const std::string bash =
      "completions: # bash completion for vexar, written by `vexar --completions bash` from "
      "vexar's own command line.";
  // Completions rank below both help and the version when asked together, whichever comes first.
  // The shell's name must match exactly, so Bash is refused although chip names may be typed in
  // either case. A stray word is still a usage error.
  expectParsed({
      {{"--completions", "bash"}, bash},
      {{"--completions=fish"},
       "completions: # fish completion for vexar, written by `vexar --completions fish` from "
       "vexar's own command line."},
      {{"--completions", "zsh"}, "completions: #compdef vexar"},
      // Like the version, they need none of a command's operands.
      {{"verify", "--completions", "bash"}, bash},
      {{"--version", "--completions", "bash"}, "version"},
      {{"--completions", "bash", "--help"}, "help"},
      {{"--completions", "tcsh"},
       "usage error: --completions: 'tcsh': the shells are bash, zsh, fish"},
      {{"--completions", "Bash"},
       "usage error: --completions: 'Bash': the shells are bash, zsh, fish"},
      {{"--completions"}, "usage error: --completions: 1 required TEXT:bash|zsh|fish missing"},
      {{"--completions", "bash", "stray"},
       "usage error: The following argument was not expected: stray"},
  });
}

// Every command and option of the help, with its values, in each script
// (fish names an option without its dashes).
TEST(ParsedLine, EveryCompletionScriptNamesEveryCommandAndValue) {
  // The words are written without dashes so that one list fits the three scripts. Matching is by
  // substring, so this shows that a word occurs somewhere, not that it stands in the right entry.
  const std::vector<std::string> words = {"check", "decode", "export",    "verify",
                                          "all",   "chip",   "27C010",    "ihex",
                                          "width", "80",     "fill",      "directory",
                                          "csv",   "rx",     "completions", "fish"};
  for (const char* shell : {"bash", "zsh", "fish"}) {
    const ParsedLine line = parseCommandLine({"--completions", shell});
    for (const std::string& word : words) {
      // The shell and word are added to the message because the loops would otherwise not tell
      // which pair failed.
      EXPECT_NE(line.text.find(word), std::string::npos) << shell << ": " << word;
    }
  }
}

TEST(ParsedLine, HelpIsTheNamedCommandsOwn) {
  const ParsedLine run = parseCommandLine({"--help"});
  // Calling rfind with position 0 tests for a beginning: it can match at the start alone and gives
  // npos otherwise.
  EXPECT_EQ(run.text.rfind("Turns the channel plan Vexar.Chn", 0), 0u) << run.text;
  EXPECT_NE(run.text.find("--no-wait"), std::string::npos) << run.text;
  const ParsedLine check = parseCommandLine({"check", "--help"});
  EXPECT_EQ(check.text.rfind("Tell, without writing anything", 0), 0u) << check.text;
  EXPECT_NE(check.text.find("--all"), std::string::npos) << check.text;
  // The run's options must be absent from a command's help, in keeping with the usage error they
  // cause when given to one.
  EXPECT_EQ(check.text.find("--no-wait"), std::string::npos) << check.text;
}

TEST(ParsedLine, UsageErrorsTellWhatIsWrong) {
  const std::string chips =
      "2716, 2732, 2764, 27128, 27256, 27512, 27C16, 27C32, 27C64, 27C128, 27C256, 27C512, "
      "27C010";
  expectParsed({
      {{"--width", "50"}, "usage error: --width: '50': the screen is 40 or 80 columns wide"},
      {{"--width", "040"}, "usage error: --width: '040': the screen is 40 or 80 columns wide"},
      {{"--width", "40", "--width", "80"},
       "usage error: --width: At Most 1 required but received 2"},
      {{"-C", ""}, "usage error: --directory: the folder's name is empty"},
      {{"--directory=", "--no-wait"},
       "usage error: --directory: '--no-wait' is no folder's name but an option; a folder of "
       "that name is given as ./--no-wait"},
      {{"stray"}, "usage error: The following argument was not expected: stray"},
      {{"one", "two"}, "usage error: The following arguments were not expected: one two"},
      {{"check", "decode"}, "usage error: The following argument was not expected: decode"},
      {{"check", "--", "extra"}, "usage error: The following argument was not expected: extra"},
      {{"check", "--bogus"}, "usage error: The following argument was not expected: --bogus"},
      {{"--"}, "usage error: '--' is not followed by a command"},
      {{"--no-wait", "--"}, "usage error: '--' is not followed by a command"},
      {{"--", "nothing", "more"},
       "usage error: The following arguments were not expected: nothing more"},
      {{"--no-wait", "check"},
       "usage error: --no-wait means nothing to check: it is an option of the run"},
      {{"decode", "--width", "40"},
       "usage error: --width means nothing to decode: it is an option of the run"},
      {{"--", "export", "--chip", "2716", "--fresh"},
       "usage error: --fresh means nothing to export: it is an option of the run"},
      {{"decode", "--chip", "2816"}, "usage error: --chip: unknown chip; the chips: " + chips},
      {{"export"}, "usage error: --chip is required"},
      {{"export", "--chip", "2716", "--format", "1"},
       "usage error: --format: unknown format; the formats: bin, ihex, srec"},
      {{"export", "--chip", "2716", "--fill", "F"},
       "usage error: --fill: the fill is two hex digits, such as FF"},
      {{"export", "--chip", "2716", "--fill", "0x1"},
       "usage error: --fill: the fill is two hex digits, such as FF"},
      {{"verify", "--fill", "GG", "a", "b", "c"},
       "usage error: --fill: the fill is two hex digits, such as FF"},
      {{"verify", "a", "b"}, "usage error: PL is required"},
      {{"verify", "a", "b", "c", "d"}, "usage error: The following argument was not expected: d"},
      {{"diff", "a"}, "usage error: NEW is required"},
      {{"diff"}, "usage error: OLD is required"},
      {{"diff", "a", "b", "c"}, "usage error: The following argument was not expected: c"},
      {{"diff", "--all", "a", "b"}, "usage error: The following argument was not expected: --all"},
      {{"diff", "--atomic", "a", "b"},
       "usage error: --atomic means nothing to diff: it is an option of the run"},
      {{"new", "extra"}, "usage error: The following argument was not expected: extra"},
      {{"new", "--no-wait"},
       "usage error: --no-wait means nothing to new: it is an option of the run"},
      {{"format", "a", "b"}, "usage error: The following argument was not expected: b"},
      {{"format", "--fix"}, "usage error: The following argument was not expected: --fix"},
      {{"import"}, "usage error: FILE is required"},
      {{"import", "a.csv", "b.csv"},
       "usage error: The following argument was not expected: b.csv"},
      {{"import", "a.csv", "--first-tone", "both"},
       "usage error: --first-tone: either transmit or receive"},
      {{"plan", "--csv", "--chirp"}, "usage error: --csv excludes --chirp"},
      {{"plan", "stray"}, "usage error: The following argument was not expected: stray"},
      {{"report", "stray"}, "usage error: The following argument was not expected: stray"},
      {{"report", "--chip", "2816"}, "usage error: --chip: unknown chip; the chips: " + chips},
      {{"report", "--fill", "1"}, "usage error: --fill: the fill is two hex digits, such as FF"},
      {{"recover", "stray"}, "usage error: The following argument was not expected: stray"},
      {{"recover", "--fill", "G0"}, "usage error: --fill: the fill is two hex digits, such as FF"},
      {{"recover", "--rx"}, "usage error: --rx: 1 required TEXT missing"},
      {{"recover", "--width", "40"},
       "usage error: --width means nothing to recover: it is an option of the run"},
  });
}

// A usage error on a command's line names that command, whose help tells
// what it takes; one of the run's line, and an option of the run given with
// a command, name the run's help (an empty name).
TEST(ParsedLine, AUsageErrorNamesTheCommandWhoseHelpTellsMore) {
  const std::vector<LineCase> cases = {
      {{"import"}, "import"},
      {{"import", "a.csv", "b.csv"}, "import"},
      {{"-C", "site", "export", "--chip", "2816"}, "export"},
      {{"plan", "--csv", "--chirp"}, "plan"},
      {{"diff", "a"}, "diff"},
      {{"check", "--bogus"}, "check"},
      {{"check", "decode"}, "check"},
      {{"--", "verify", "a", "b"}, "verify"},
      {{"report", "--date", "2026-02-30"}, "report"},
      {{"--width", "50"}, ""},
      {{"stray"}, ""},
      {{"--", "nothing"}, ""},
      {{"--no-wait", "check"}, ""},
      {{"decode", "--fresh"}, ""},
  };
  for (const LineCase& c : cases) {
    const ParsedLine line = parseCommandLine(c.words);
    EXPECT_EQ(line.request, ParsedLine::Request::usageError) << wordsText(c.words);
    EXPECT_EQ(line.commandName, c.expected) << wordsText(c.words);
  }
}

TEST(ParsedLine, TheReportsDateIsADayOfTheCalendar) {
  const std::string wrong = "usage error: --date: the date is YYYY-MM-DD, such as 2026-03-01";
  const std::string none = "usage error: --date: the date ";
  expectParsed({
      {{"report", "--date", "2026-12-31"}, "report into 'Vexar.html' date 2026-12-31 fill FF"},
      {{"report", "--date", "2000-02-29"}, "report into 'Vexar.html' date 2000-02-29 fill FF"},
      {{"report", "--date", "1900-02-29"},
       none + "1900-02-29 does not exist: month 02 of 1900 has 28 days"},
      {{"report", "--date", "2026-02-29"},
       none + "2026-02-29 does not exist: month 02 of 2026 has 28 days"},
      {{"report", "--date", "2026-04-31"},
       none + "2026-04-31 does not exist: month 04 of 2026 has 30 days"},
      {{"report", "--date", "2026-13-01"}, none + "2026-13-01 does not exist: no month 13"},
      {{"report", "--date", "2026-00-10"}, none + "2026-00-10 does not exist: no month 00"},
      {{"report", "--date", "2026-01-00"},
       none + "2026-01-00 does not exist: month 01 of 2026 has 31 days"},
      {{"report", "--date", "2026-1-01"}, wrong},
      {{"report", "--date", "26-01-01xx"}, wrong},
      {{"report", "--date", "2026/01/01"}, wrong},
      {{"report", "--date", "+026-01-01"}, wrong},
      {{"report", "--date", ""}, wrong},
  });
}

// The fill is of the chip's bytes behind an image: without a chip it would
// mean nothing, and is refused rather than ignored.
TEST(ParsedLine, TheReportsFillNeedsAChip) {
  expectParsed({
      {{"report", "--fill", "00"}, "usage error: --fill requires --chip"},
      {{"report", "--fill", "00", "--chip", "2716"},
       "report into 'Vexar.html' chip 2716(2048) fill 00"},
      {{"report", "--chip", "2716", "--fill", "00"},
       "report into 'Vexar.html' chip 2716(2048) fill 00"},
  });
}

}  // namespace
}  // namespace vexar::cli
