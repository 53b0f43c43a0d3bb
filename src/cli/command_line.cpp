#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "platform/system.h"
#include "run/run_conversion.h"
#include "screen/console_output.h"
#include "screen/console_screen.h"

namespace vexar::cli {
namespace {

constexpr const char* kUsageHint = "Run 'vexar --help' for more.";

constexpr const char* kExitStatuses =
    "Exit status:\n"
    "  0        the run completed\n"
    "  5 to 242 the run stopped with that run-time error\n"
    "  1        problems found, but no run-time error (check, verify, decode,\n"
    "           export)\n"
    "  2        usage error\n";

constexpr const char* kEnvironment =
    "Environment:\n"
    "  NO_COLOR  when not empty, no colour attribute sequences\n"
    "  TERM=dumb plain output, as --plain\n";

struct CommandLine {
  std::string directory;
  bool noWait = false;
  bool plain = false;
  int width = 0;
  bool atomic = false;
  bool fresh = false;
};

void describeOptions(CLI::App& app, CommandLine& line) {
  app.description(
      "Turns the channel plan Vexar.Chn of the working directory into the images\n"
      "VexarRx.Bin, VexarTx.Bin and VexarPL.Bin. Without options: the classic run,\n"
      "with its screen and a key press at the end.");
  app.set_version_flag("--version", "vexar " VEXAR_VERSION, "Print the version and exit");
  // Every command takes -C, also after its name.
  app.add_option("-C,--directory", line.directory, "Run in DIR as if started there")
      ->option_text("DIR");
  app.require_subcommand(0, 1);
  app.add_flag("--no-wait", line.noWait, "No key wait at the end; standard input is never read");
  app.add_flag("--plain", line.plain,
               "Plain output (no escape sequences, no clearing, \\n line ends) even on a terminal");
  app.add_option("--width", line.width, "The screen width in every mode")
      ->check(CLI::IsMember({40, 80}))
      ->option_text("40|80");
  app.add_flag("--atomic", line.atomic,
               "The images change only if the run gets through its last append");
  app.add_flag("--fresh", line.fresh,
               "Cut each synthesizer image after its trailer, whatever older images held");
  app.footer(std::string(kEnvironment) + "\n" + kExitStatuses);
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

int carryOut(const std::vector<std::string>& arguments, CommandName& runningCommand) {
  CLI::App app;
  app.name("vexar");
  CommandLine line;
  describeOptions(app, line);
  CommandAction action;
  addCommands(app, action);
  try {
    // CLI11 takes the words last first.
    std::vector<std::string> words(arguments.rbegin(), arguments.rend());
    app.parse(words);
  } catch (const CLI::CallForVersion& version) {
    platform::writeStandardOutput(std::string(version.what()) + "\n");
    return kSuccess;
  } catch (const CLI::Success&) {
    platform::writeStandardOutput(app.help());
    return kSuccess;
  } catch (const CLI::ParseError& error) {
    platform::writeStandardError("vexar: " + std::string(error.what()) + "\n" + kUsageHint + "\n");
    return kUsageError;
  }
  if (!line.directory.empty() && !platform::enterDirectory(line.directory)) {
    platform::writeStandardError("vexar: cannot enter the directory '" + line.directory + "'\n");
    return kUsageError;
  }
  if (!action) return convert(line);
  const std::string& command = app.get_subcommands().front()->get_name();
  runningCommand.append(command);
  return action();
}

}  // namespace

int runCommandLine(int argc, char** argv) {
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

}  // namespace vexar::cli
