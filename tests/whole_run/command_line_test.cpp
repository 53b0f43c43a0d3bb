#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "example_images.h"
#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using CommandLine = WholeRun;

// A directory where a run would change everything: a plan and older images.
void prepareSite(const RunDirectory& directory) {
  // The plan is one that converts, so a run started by mistake gets far enough to overwrite the
  // 0xEE bytes of the images below, and a later snapshot differs.
  directory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
  for (const char* image : {"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"}) {
    directory.write(image, std::string(40, '\xEE'));
  }
}

// The site is local to runInSite, so its comparison is made there and callers receive only the
// verdict beside the process result.
struct SiteRun {
  ProcessResult run;
  bool siteUnchanged;
};

// Runs vexar in a site of its own (prepared, with an empty folder site2) and
// tells whether anything in it changed.
SiteRun runInSite(const std::vector<std::string>& arguments) {
  RunDirectory site;
  prepareSite(site);
  site.makeSubdirectory("site2");
  // Taken after site2 is made, since the folder itself would otherwise count as a change.
  const auto before = site.snapshot();
  RunOptions options;
  options.arguments = arguments;
  // The verdict starts as false and is settled only once the program has ended; a snapshot taken
  // any earlier would prove nothing.
  SiteRun result{runVexarIn(site, options), false};
  // The list of names has to match in this order as well: "Vexar.Chn" comes before "VexarPL.Bin"
  // because '.' sorts before 'P', and site2 comes last because lower case sorts after upper case.
  result.siteUnchanged = site.snapshot() == before &&
                         site.entries() == std::vector<std::string>{"Vexar.Chn", "VexarPL.Bin",
                                                                    "VexarRx.Bin", "VexarTx.Bin",
                                                                    "site2"};
  return result;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1 and an
// empty text gives 0.
std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// A row may also be a success, such as --help with status 0. A stderrLines of 2 means a message
// followed by the hint to use --help, and the test then looks for that hint; 1 means a message
// alone.
struct RefusalCase {
  std::vector<std::string> arguments;
  int status;
  const char* stdoutHas;  // nullptr: nothing on standard output
  std::size_t stderrLines;
};

// Runs every row in a prepared directory and requires it to be unchanged afterwards, whether the
// program answered with help, a version or an error.
TEST_F(CommandLine, HelpVersionAndUsageErrorsTouchNothing) {
  const std::string helpAlias = vexarIsWindowsProgram() ? "/?" : "-h";
  // VEXAR_VERSION is joined to the literals beside it, so it has to expand to a string literal. A
  // wrong word or value expects two lines on standard error, while a folder that cannot be entered
  // expects one, as the command line itself was well formed.
  const std::vector<RefusalCase> cases = {
      {{"--help"}, 0, "Usage: vexar", 0},
      {{helpAlias}, 0, "Usage: vexar", 0},
      {{"--version"}, 0, "vexar " VEXAR_VERSION "\n", 0},
      {{"--bogus"}, 2, nullptr, 2},
      {{"stray"}, 2, nullptr, 2},
      {{"--width"}, 2, nullptr, 2},
      {{"--width", "60"}, 2, nullptr, 2},
      {{"-C"}, 2, nullptr, 2},
      {{"--no-wait", "--plain", "extra"}, 2, nullptr, 2},
      {{"-C", "no-such-folder"}, 2, nullptr, 1},
      {{"-C", "Vexar.Chn"}, 2, nullptr, 1},
  };
  for (const RefusalCase& c : cases) {
    // Shows the first two words at most. front() needs a row to have at least one argument.
    SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    RunDirectory caseDirectory;
    prepareSite(caseDirectory);
    const auto before = caseDirectory.snapshot();
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(caseDirectory.snapshot(), before) << "the directory changed";
    // A null pointer demands an entirely empty standard output; a text only has to occur somewhere
    // in it.
    if (c.stdoutHas == nullptr) {
      EXPECT_EQ(run.output, "");
    } else {
      EXPECT_NE(run.output.find(c.stdoutHas), std::string::npos) << run.output;
    }
    EXPECT_EQ(lineCount(run.errors), c.stderrLines) << run.errors;
    // The text searched for begins and ends with a newline. As the count above allows just two,
    // the first ends the message and the second ends the hint, so the hint is the second line.
    if (c.stderrLines == 2) {
      EXPECT_NE(run.errors.find("\nRun 'vexar --help' for more.\n"), std::string::npos);
    }
  }
}

// The words are searched for one by one, so their order in the message is not checked.
struct UsageErrorCase {
  std::vector<std::string> arguments;
  std::vector<std::string> errorWords;  // each on standard error
};

// The brackets keep an empty argument visible in a failure message: {"-C", ""} becomes "[-C] []".
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + ("[" + word + "]");
  return text;
}

// Runs each case in a site of its own and expects a usage error that says
// what is wrong, with nothing on standard output and nothing changed.
void expectUsageErrors(const std::vector<UsageErrorCase>& cases) {
  for (const UsageErrorCase& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const auto [run, siteUnchanged] = runInSite(c.arguments);

    EXPECT_TRUE(endedWithStatus(run, 2));
    EXPECT_TRUE(siteUnchanged) << "the directory changed";
    EXPECT_EQ(run.output, "");
    // rfind with position 0 can match only at the very start, so this requires the message to
    // begin with the program's name.
    EXPECT_EQ(run.errors.rfind("vexar: ", 0), 0u) << run.errors;
    for (const std::string& word : c.errorWords) {
      EXPECT_NE(run.errors.find(word), std::string::npos) << "no '" << word << "' in\n" << run.errors;
    }
  }
}

// Help and version do not hide a mistake: with --help or --version on the line, an unknown option,
// a stray word or a bad width is still reported, whichever comes first.
TEST_F(CommandLine, UsageErrorsSayWhatIsWrong) {
  // The width is judged as it is spelled, not by its numeric value: 0x28 is 40 in hexadecimal, and
  // 040, 40.0 and +80 would pass many number parsers, yet all of them are refused with this text.
  const char* widthRule = "the screen is 40 or 80 columns wide";
  // A folder value that is empty or starts with "-" is refused, so that a forgotten value does not
  // swallow the next option. In the "not expected" rows the closing newline pins the end of the
  // list: verify takes a, b and c as its three operands, which leaves d and e to be named, without
  // the "--" between them. A second command word, as in "check decode", is surplus in the same
  // way.
  expectUsageErrors({
      // an unset variable in a script: vexar -C "$SITE"
      {{"-C", ""}, {"--directory", "empty"}},
      {{"--directory", ""}, {"--directory", "empty"}},
      {{"check", "-C", ""}, {"--directory", "empty"}},
      {{"--directory=", "--no-wait"}, {"'--no-wait'", "./--no-wait"}},
      {{"-C", "-x"}, {"'-x'", "./-x"}},
      {{"-C", "--plain", "site2"}, {"'--plain'"}},
      {{"--"}, {"'--' is not followed by a command"}},
      {{"--", "foo"}, {"not expected: foo\n"}},
      {{"--", "x"}, {"vexar: The following argument was not expected: x\n"}},
      {{"--", "--plain"}, {"not expected: --plain\n"}},
      {{"--", "foo", "check"}, {"not expected: foo check\n"}},
      {{"foo", "bar", "baz"}, {"not expected: foo bar baz\n"}},
      {{"check", "x", "-C", "site2", "y"}, {"not expected: x y\n"}},
      {{"verify", "a", "b", "c", "d", "--", "e"}, {"not expected: d e\n"}},
      {{"--no-wait", "check", "decode"}, {"not expected: decode\n"}},
      {{"--width", "abc"}, {"--width", "'abc'", widthRule}},
      {{"--width", "0x28"}, {"'0x28'", widthRule}},
      {{"--width", ""}, {"''", widthRule}},
      {{"--width", "040"}, {"'040'", widthRule}},
      {{"--width", "40.0"}, {"'40.0'", widthRule}},
      {{"--width=+80"}, {"'+80'", widthRule}},
      {{"--bogus", "--version"}, {"--bogus"}},
      {{"--version", "--bogus"}, {"--bogus"}},
      {{"--help", "--bogus"}, {"--bogus"}},
      {{"check", "--help", "stray"}, {"stray"}},
      {{"--version", "--width", "60"}, {"'60'", widthRule}},
      {{"--help", "--width", "60"}, {"'60'", widthRule}},
      {{"check", "--help", "--plain"}, {"--plain", "check"}},
  });
}

struct UsageHintCase {
  std::vector<std::string> arguments;
  const char* hint;
};

// A usage error ends with the help that tells more: the command's own on a
// command's line, the run's for the run's options.
TEST_F(CommandLine, UsageErrorsPointToTheHelpOfTheirCommand) {
  const std::vector<UsageHintCase> cases = {
      {{"import"}, "Run 'vexar import --help' for more.\n"},
      {{"-C", "site2", "plan", "--csv", "--chirp"}, "Run 'vexar plan --help' for more.\n"},
      {{"export", "--chip", "2816"}, "Run 'vexar export --help' for more.\n"},
      {{"--bogus"}, "Run 'vexar --help' for more.\n"},
      {{"--no-wait", "check"}, "Run 'vexar --help' for more.\n"},
  };
  for (const UsageHintCase& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const auto [run, siteUnchanged] = runInSite(c.arguments);

    EXPECT_TRUE(endedWithStatus(run, 2));
    EXPECT_TRUE(siteUnchanged) << "the directory changed";
    EXPECT_EQ(lineCount(run.errors), 2u) << run.errors;
    const std::string hint = c.hint;
    EXPECT_EQ(run.errors.substr(run.errors.size() - std::min(run.errors.size(), hint.size())), hint)
        << run.errors;
  }
}

// --atomic, --fresh, --width, --plain and --no-wait shape the run alone; a
// command given one of them, before or after its word, refuses it by name.
TEST_F(CommandLine, RunOptionsWithACommandAreUsageErrors) {
  // Each option is a list of words because its value may be a word of its own or be joined with
  // "=", and both spellings of --width have to be refused.
  const std::vector<std::vector<std::string>> runOptions = {
      {"--atomic"}, {"--fresh"}, {"--width", "40"}, {"--width=80"}, {"--plain"}, {"--no-wait"}};
  // The commands carry the operands they need, so that the run option is what there is to complain
  // about. Six options, four commands and two orders make 48 cases.
  const std::vector<std::vector<std::string>> commands = {
      {"check"}, {"decode"}, {"verify", "rx", "tx", "pl"}, {"export", "--chip", "2716"}};
  std::vector<UsageErrorCase> cases;
  for (const std::vector<std::string>& option : runOptions) {
    // The message names the option without its value: "--width=80" is cut to "--width". Where
    // there is no "=", find gives npos and substr keeps the whole word.
    const std::string name = option.front().substr(0, option.front().find('='));
    for (const std::vector<std::string>& command : commands) {
      // Both orders start from copies, so the tables stay as they are for the next round. For
      // --width 40 and check, the first case becomes "check --width 40", the second "--width 40
      // check", and both expect "--width means nothing to check".
      UsageErrorCase after{command, {name + " means nothing to " + command.front()}};
      after.arguments.insert(after.arguments.end(), option.begin(), option.end());
      UsageErrorCase before{option, after.errorWords};
      before.arguments.insert(before.arguments.end(), command.begin(), command.end());
      cases.push_back(after);
      cases.push_back(before);
    }
  }
  expectUsageErrors(cases);
}

// An empty outputHas or errorsHave checks nothing, because an empty text is found in any string.
struct CommandAfterOptionsEndCase {
  std::vector<std::string> arguments;
  int status;
  const char* outputHas;
  const char* errorsHave;
};

// "--" ends vexar's own options; the command word after it is still the
// command, and a command's operands after its own "--" stay operands.
TEST_F(CommandLine, CommandAfterOptionsEndRunsThatCommand) {
  const std::vector<CommandAfterOptionsEndCase> cases = {
      {{"--", "check"}, 1, "Vexar.Chn:5:", ""},
      {{"--", "check", "--all"}, 1, "Vexar.Chn:5:", ""},
      {{"--no-wait", "--", "check"}, 2, "", "--no-wait means nothing to check"},
      {{"--", "decode"}, 1, "VexarRx.Bin", ""},
      {{"--", "export", "--chip", "2716"}, 1, "", "vexar export: nothing written"},
      {{"-C", ".", "--", "verify", "a", "b", "c"}, 1, "cannot read a", ""},
      {{"verify", "--", "-a", "b", "c"}, 1, "cannot read -a", ""},
      {{"verify", "check", "b", "c"}, 1, "cannot read check", ""},
  };
  for (const CommandAfterOptionsEndCase& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const auto [run, siteUnchanged] = runInSite(c.arguments);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_TRUE(siteUnchanged) << "the directory changed";
    EXPECT_NE(run.output.find(c.outputHas), std::string::npos) << run.output;
    EXPECT_NE(run.errors.find(c.errorsHave), std::string::npos) << run.errors;
    EXPECT_EQ(run.output.find("Completed"), std::string::npos) << "a run was made";
  }
}

// Both fields are set into the one message that the program is expected to print, so the reason
// has to match to the letter.
struct DirectoryFailureCase {
  const char* name;
  const char* reason;
};

// A -C folder that cannot be entered says why, and nothing is touched.
TEST_F(CommandLine, DirectoryThatCannotBeEnteredSaysWhy) {
  // The third row goes through a plain file as if it were a folder, which fails as "not a
  // directory" rather than as "missing". The locked row stands last because it may skip the rest
  // of the test, and the other rows have run by then.
  const std::vector<DirectoryFailureCase> cases = {
      {"no-such-folder", "missing"},
      {"Vexar.Chn", "not a directory"},
      {"Vexar.Chn/site2", "not a directory"},
      {"locked", "permission denied"},
  };
  for (const DirectoryFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    prepareSite(caseDirectory);
    // Made for every row, though only the last one uses it, so that all rows start from the same
    // directory.
    caseDirectory.makeSubdirectory("locked");
    caseDirectory.write("locked/Vexar.Chn", planText({channelLine(kExampleChannel)}));
    const auto before = caseDirectory.snapshot();
    RunOptions options;
    options.arguments = {"-C", c.name};
    // Compared as a std::string, since == on two char pointers would compare addresses.
    if (std::string(c.name) == "locked") {
      // The superuser enters any folder, so the run goes on as another user.
      if (::geteuid() == 0) {
        // GTEST_SKIP returns from the whole test function, not just from this round of the loop.
        if (vexarIsWindowsProgram()) {
          GTEST_SKIP() << "the superuser passes the folder's permissions, and Wine's prefix "
                          "serves no other user";
        }
        options.runAs = unprivilegedUser();
        ASSERT_TRUE(options.runAs) << "no user nobody to run as";
        // The other user has to be able to reach the locked folder in the first place. This comes
        // before the folder's mode is set, so that the mode below is the one that holds during the
        // run.
        caseDirectory.openToEveryone();
      }
      ::chmod(caseDirectory.pathOf("locked").c_str(), 0700);
      // Mode 0700 keeps out everyone but the owner, which is enough when the superuser made the
      // folder and another user runs the program. When the caller runs the program under its own
      // name it is the owner, so the owner's bits have to go too.
      if (::geteuid() != 0) ::chmod(caseDirectory.pathOf("locked").c_str(), 0);
    }

    const ProcessResult run = runVexarIn(caseDirectory, options);

    ::chmod(caseDirectory.pathOf("locked").c_str(), 0755);
    EXPECT_TRUE(endedWithStatus(run, 2));
    EXPECT_EQ(run.errors, "vexar: cannot enter the directory '" + std::string(c.name) +
                              "': " + c.reason + "\n");
    EXPECT_EQ(run.output, "");
    // The folder's mode was opened again before this point, so that the snapshot can look into it
    // as the first one did.
    EXPECT_EQ(caseDirectory.snapshot(), before) << "the directory changed";
  }
}

// Texts in has must occur in the help and texts in hasNot must not; where in the help they stand
// is not checked.
struct HelpCase {
  std::vector<std::string> arguments;
  std::vector<std::string> has;
  std::vector<std::string> hasNot;
};

// Each command's help gives the exit statuses it ends with and none of the
// run's; the run's help tells the default width, /? and -C after a command.
TEST_F(CommandLine, EachHelpGivesItsOwnStatusesAndEnvironment) {
  // Shared by the rows of the four commands as texts their help must lack. The first row expects
  // some of the same texts, so a reworded help fails there instead of leaving these checks without
  // effect.
  const std::vector<std::string> runOnly = {"NO_COLOR", "TERM=dumb", "the run completed",
                                            "--no-wait", "--atomic"};
  // Newlines inside a text pin the line breaks of the help, so wrapping it anew means changing
  // these rows. A status line that ends in a newline is pinned to its end, while one without, such
  // as "an image was refused", may go on.
  const std::vector<HelpCase> cases = {
      {{"--help"},
       {"Usage: vexar [OPTIONS]", "NO_COLOR", "TERM=dumb", "the run completed",
        "Without --width the screen is 80 columns wide, or 40 on a terminal known to be\nnarrower",
        "On Windows, /? asks for this help too", "-C may also stand after a\ncommand word",
        "  2         usage error\n"},
       {}},
      {{"check", "--help"},
       {"Usage: vexar check", "  1         warnings only\n",
        "  5 to 242  the run would stop with that run-time error\n", "before or after the command"},
       runOnly},
      {{"verify", "--help"},
       {"Usage: vexar verify", "  1         a chip differs or cannot be read\n",
        "  5 to 242  the plan does not convert"},
       runOnly},
      {{"decode", "--help"},
       {"Usage: vexar decode", "  1         findings\n", "  7         memory ran out\n"},
       runOnly},
      {{"-C", "site2", "export", "--help"},
       {"Usage: vexar export", "  1         an image was refused", "  2         usage error\n"},
       runOnly},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const auto [run, siteUnchanged] = runInSite(c.arguments);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(siteUnchanged) << "the directory changed";
    for (const std::string& text : c.has) {
      EXPECT_NE(run.output.find(text), std::string::npos) << "no '" << text << "' in\n" << run.output;
    }
    for (const std::string& text : c.hasNot) {
      EXPECT_EQ(run.output.find(text), std::string::npos) << "'" << text << "' in\n" << run.output;
    }
  }
}

// Export is given no --chip and there are no images to work on, yet the version is printed with
// status 0. The directory starts without files, so whatever stood in it afterwards would come from
// the program.
TEST_F(CommandLine, VersionNeedsNoOperandsOfACommand) {
  RunOptions options;
  options.arguments = {"export", "--version"};
  const ProcessResult run = runVexar(options);
  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, "vexar " VEXAR_VERSION "\n");
  EXPECT_TRUE(directory.entries().empty());
}

// Compares the whole output, where the table of refusals only looks for the version text within
// it.
TEST_F(CommandLine, VersionIsTheWholeOutput) {
  RunOptions options;
  options.arguments = {"--version"};
  const ProcessResult run = runVexar(options);
  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, "vexar " VEXAR_VERSION "\n");
  EXPECT_TRUE(directory.entries().empty());
}

// The plan lies only in the folder, so status 0 and the usual rows show that the program looked
// there. The output has to equal that of a run started in place, without a mention of the folder.
TEST_F(CommandLine, DirectoryOptionRunsThereAsIfStartedThere) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-C", "site2"}, "site2"},
      {{"--directory=site2"}, "site2"},
      {{"--directory", "site2"}, "site2"},
      // a folder whose name starts with "-" is given as ./-x
      {{"-C", "./-x"}, "-x"},
  };
  for (const auto& [arguments, folder] : cases) {
    SCOPED_TRACE(joined(arguments));
    RunDirectory caseDirectory;
    caseDirectory.makeSubdirectory(folder);
    caseDirectory.write(folder + "/Vexar.Chn", planText({channelLine(kExampleChannel)}));
    RunOptions options;
    options.arguments = arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
    // Lists the top level alone, so any file written beside the folder would show up here.
    EXPECT_EQ(caseDirectory.entries(), std::vector<std::string>{folder});
    EXPECT_TRUE(holdsExampleImages(caseDirectory, folder));
  }
}

TEST_F(CommandLine, NoWaitNeverReadsTheInput) {
  writePlan(planText({channelLine(kExampleChannel)}));
  directory.write("keys", "abc");
  // The program shares this open file with the test, and with it the read position, so that
  // whatever the program reads moves the position seen here.
  const int keys = ::open(directory.pathOf("keys").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(keys, 0);
  RunOptions options;
  options.arguments = {"--no-wait"};
  options.input = InputKind::descriptor;
  options.inputDescriptor = keys;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
  // Moving by 0 from the current position only reports it. One byte read by the program would make
  // it 1. It has to be asked before the descriptor is closed.
  EXPECT_EQ(::lseek(keys, 0, SEEK_CUR), 0) << "a byte of the input was taken";
  ::close(keys);
  // The run did its work and did not merely end early without reading.
  EXPECT_EQ(hexOf(directory.read("VexarTx.Bin")), exampleTransmitImage());
}

// No terminal is set in the options, so the width of 40 can come only from the command line.
TEST_F(CommandLine, WidthFortyAppliesToPlainOutputToo) {
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  options.arguments = {"--width", "40"};
  const ProcessResult run = runVexar(options);
  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, exampleChannelRowsAt40Columns() + std::string(kCompletionLine));
}

TEST_F(CommandLine, OptionsCombine) {
  directory.makeSubdirectory("site2");
  directory.write("site2/Vexar.Chn", planText({channelLine(kExampleChannel)}));
  // Older images give --atomic and --fresh something to replace, and their 0xEE bytes would betray
  // an image that was left alone.
  for (const char* image : {"site2/VexarRx.Bin", "site2/VexarTx.Bin", "site2/VexarPL.Bin"}) {
    directory.write(image, std::string(100, '\xEE'));
  }
  directory.write("keys", "abc");
  const int keys = ::open(directory.pathOf("keys").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(keys, 0);
  RunOptions options;
  // The folder is named last, yet the options in front of it have to hold for the run made there.
  options.arguments = {"--atomic", "--fresh", "--no-wait", "--plain", "-C", "site2"};
  options.input = InputKind::descriptor;
  options.inputDescriptor = keys;

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
  EXPECT_EQ(::lseek(keys, 0, SEEK_CUR), 0);
  ::close(keys);
  EXPECT_TRUE(holdsExampleImages(directory, "site2"));
  // The run leaves nothing next to site2, neither an image nor a helper file.
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"keys", "site2"}));
}

// The expected text is the whole output, control sequences included, so an extra sequence fails a
// row just as a missing one does.
struct TerminalModeCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;
  TerminalOutput size;
  std::string expected;
};

TEST_F(CommandLine, TerminalModesFollowOptionsAndEnvironment) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a pseudo-terminal is no Windows console";
  const std::string plain = exampleChannelRows() + std::string(kCompletionLine);
  const std::string plainAt40 = exampleChannelRowsAt40Columns() + std::string(kCompletionLine);
  // On a narrow terminal --plain follows the 40 columns, while --width 80 overrides them. NO_COLOR
  // set to 1 drops the colour and the closing attributes but still clears the screen; set to an
  // empty value it counts as not set, and the colour stays. The window region is expected on the
  // screen of 25 rows and not on those of 24, so a changed size also changes the expected text.
  const std::vector<TerminalModeCase> cases = {
      {"--plain", {"--plain"}, {}, {80, 25}, plain},
      {"--plain on a narrow terminal", {"--plain"}, {}, {40, 25}, plainAt40},
      {"TERM=dumb", {}, {{"TERM", "dumb"}}, {80, 25}, plain},
      {"NO_COLOR",
       {},
       {{"NO_COLOR", "1"}},
       {80, 25},
       std::string(kClear) + std::string(kWindowRegion) + terminalLines(plain) +
           std::string(kWholeScreenRegion)},
      {"an empty NO_COLOR",
       {},
       {{"NO_COLOR", ""}},
       {80, 24},
       std::string(kColour) + std::string(kClear) + terminalLines(plain) +
           std::string(kNormalAttributes)},
      {"--width 80 on a narrow terminal",
       {"--width", "80"},
       {},
       {40, 24},
       std::string(kColour) + std::string(kClear) + terminalLines(plain) +
           std::string(kNormalAttributes)},
      {"--no-wait", {"--no-wait", "--plain"}, {}, {80, 25}, plain},
  };
  for (const TerminalModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    RunOptions options;
    options.arguments = c.arguments;
    options.environment = c.environment;
    options.terminal = c.size;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, c.expected);
    // The images do not depend on how the run was shown, so the same one is expected in every
    // mode.
    EXPECT_EQ(hexOf(caseDirectory.read("VexarRx.Bin")), exampleReceiveImage());
  }
}

}  // namespace
}  // namespace vexar
