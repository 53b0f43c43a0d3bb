#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_word.h"
#include "cli/commands.h"
#include "cli/help_texts.h"
#include "cli/line_checks.h"
#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "platform/system.h"
#include "run/run_conversion.h"
#include "screen/console_output.h"
#include "screen/console_screen.h"

namespace vexar::cli {
namespace {

constexpr const char* kUsageHint = "Run 'vexar --help' for more.";

struct CommandLine {
  std::string directory;
  bool version = false;
  bool noWait = false;
  bool plain = false;
  int width = 0;
  bool atomic = false;
  bool fresh = false;
  // The options that only the run takes, for the usage error of one given
  // with a command.
  std::vector<const CLI::Option*> runOnly;
};

// A folder's name is never empty nor taken for an option: "-C ''" from an
// unset variable would run here, and "--directory= --no-wait" would take the
// option for the folder.
std::string checkFolderName(const std::string& name) {
  if (name.empty()) return "the folder's name is empty";
  if (name[0] == '-') {
    return "'" + name + "' is no folder's name but an option; a folder of that name is given as ./" +
           name;
  }
  return std::string();
}

std::string checkWidth(const std::string& width) {
  if (width == "40" || width == "80") return std::string();
  return "'" + width + "': the screen is 40 or 80 columns wide";
}

void describeOptions(CLI::App& app, CommandLine& line) {
  app.description(
      "Turns the channel plan Vexar.Chn of the working directory into the images\n"
      "VexarRx.Bin, VexarTx.Bin and VexarPL.Bin. Without options: the classic run,\n"
      "with its screen and a key press at the end.");
  app.set_help_flag("-h,--help", "Print this help and exit (on Windows also /?)");
  // A flag, not a call for the version, so that a usage error anywhere on the
  // line comes first.
  app.add_flag("--version", line.version, "Print the version and exit");
  // Every command takes -C, also after its name.
  app.add_option("-C,--directory", line.directory,
                 "Run in DIR as if started there (also after a command word)")
      ->check(CLI::Validator(checkFolderName, "DIR"))
      ->option_text("DIR");
  app.require_subcommand(0, 1);
  // Stray words are reported once the whole line is read, in their order.
  app.allow_extras();
  line.runOnly = {
      app.add_flag("--no-wait", line.noWait,
                   "No key wait at the end; standard input is never read"),
      app.add_flag("--plain", line.plain,
                   "Plain output (no escape sequences, no clearing, \\n line ends) even on a "
                   "terminal"),
      app.add_option_function<std::string>(
             "--width", [&line](const std::string& width) { line.width = std::stoi(width); },
             "The screen 40 or 80 columns wide, in every mode")
          ->check(CLI::Validator(checkWidth, "40|80"))
          ->option_text("40|80"),
      app.add_flag("--atomic", line.atomic,
                   "The images change only if the run gets through its last append"),
      app.add_flag("--fresh", line.fresh,
                   "Cut each image after what this run wrote, whatever older images held")};
  app.footer(helpFooter(kRunTopic));
}

// A variable that is set and not empty.
bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool environmentIs(const char* name, std::string_view expected) {
  const char* value = std::getenv(name);
  return value != nullptr && value == expected;
}

int convert(const CommandLine& line) {
  platform::System system = platform::openSystem();
  ScreenSettings screenSettings;
  screenSettings.plain = line.plain || environmentIs("TERM", "dumb");
  screenSettings.colour = !environmentSet("NO_COLOR");
  screenSettings.width = line.width;
  ConsoleOutput output(*system.console, screenSettings);
  ConsoleScreen screen(output.screenWidth(), &output);
  RunSettings runSettings;
  runSettings.waitForKey = !line.noWait;
  runSettings.atomic = line.atomic;
  runSettings.fresh = line.fresh;
  const int status = runConversion(*system.files, *system.keyboard, screen, runSettings);
  output.finish();
  return status;
}

// The report of a run that ran out of memory before its screen was made, in
// the plain form of the screen's report.
void reportOutOfMemoryAtStart() {
  const RunError failure{error::kOutOfMemory, ErrorPlace::outOfMemoryAtStart};
  platform::writeStandardOutput("\n");
  platform::writeStandardOutput(errorReportText(failure).view());
  platform::writeStandardOutput("\n");
}

// The name of the command whose action runs, kept where unwinding the
// command line leaves it.
using CommandName = FixedText<16>;

// Made without the heap, which has run out.
void reportCommandOutOfMemory(const CommandName& command) {
  FixedText<64> text;
  text.append("vexar ")
      .append(command.view())
      .append(": ")
      .append(failureText(error::kOutOfMemory).view())
      .append("\n");
  platform::writeStandardError(text.view());
}

int usageError(const std::string& message) {
  platform::writeStandardError("vexar: " + message + "\n" + kUsageHint + "\n");
  return kUsageError;
}

int carryOut(const std::vector<std::string>& arguments, CommandName& runningCommand) {
  CLI::App app;
  app.name("vexar");
  CommandLine line;
  describeOptions(app, line);
  CommandAction action;
  addCommands(app, action);
  std::vector<std::string> words = arguments;
  if (const auto problem = takeOutOptionsEnd(app, words)) return usageError(*problem);
  bool helpAsked = false;
  try {
    // CLI11 takes the words last first.
    std::vector<std::string> lastFirst(words.rbegin(), words.rend());
    app.parse(lastFirst);
  } catch (const CLI::CallForHelp&) {
    helpAsked = true;
  } catch (const CLI::RequiredError& error) {
    // The version needs none of a command's operands.
    if (!line.version) return usageError(error.what());
  } catch (const CLI::ParseError& error) {
    return usageError(error.what());
  }
  if (const auto problem = lineProblem(app, line.runOnly)) return usageError(*problem);
  if (line.version) {
    platform::writeStandardOutput("vexar " VEXAR_VERSION "\n");
    return kSuccess;
  }
  if (helpAsked) {
    platform::writeStandardOutput(app.help());
    return kSuccess;
  }
  if (!line.directory.empty()) {
    if (const auto failure = platform::enterDirectory(line.directory)) {
      platform::writeStandardError("vexar: cannot enter the directory '" + line.directory +
                                   "': " + *failure + "\n");
      return kUsageError;
    }
  }
  if (!action) return convert(line);
  const std::string& command = app.get_subcommands().front()->get_name();
  runningCommand.append(command);
  return action();
}

// After everything else, so that the images are complete by then. Made
// without the heap, which may have run out.
int reportLostOutput(int status) {
  const std::string_view failure = platform::standardOutputFailure();
  if (failure.empty()) return status;
  FixedText<256> text;
  text.append("vexar: standard output: ").append(failure).append("\n");
  platform::writeStandardError(text.view());
  // A run-time error tells more than the lost output.
  return status == kSuccess || status == kProblemsFound ? kOutputLost : status;
}

int statusOfCommandLine(int argc, char** argv) {
  CommandName runningCommand;
  try {
    return carryOut(platform::commandLineArguments(argc, argv), runningCommand);
  } catch (const std::bad_alloc&) {
    if (runningCommand.view().empty()) {
      reportOutOfMemoryAtStart();
    } else {
      reportCommandOutOfMemory(runningCommand);
    }
    return error::kOutOfMemory;
  }
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  return reportLostOutput(statusOfCommandLine(argc, argv));
}

}  // namespace vexar::cli
