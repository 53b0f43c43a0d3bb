#include "cli/command_line.h"

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_actions.h"
#include "cli/parsed_line.h"
#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "platform/system.h"
#include "run/run_conversion.h"
#include "screen/console_output.h"
#include "screen/console_screen.h"

namespace vexar::cli {
namespace {

// A variable that is set and not empty.
bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool environmentIs(const char* name, std::string_view expected) {
  const char* value = std::getenv(name);
  return value != nullptr && value == expected;
}

int convert(const RunOptions& options) {
  platform::System system = platform::openSystem();
  ScreenSettings screenSettings;
  screenSettings.plain = options.plain || environmentIs("TERM", "dumb");
  screenSettings.colour = !environmentSet("NO_COLOR");
  screenSettings.width = options.width;
  ConsoleOutput output(*system.console, screenSettings);
  ConsoleScreen screen(output.screenWidth(), &output);
  RunSettings runSettings;
  runSettings.waitForKey = !options.noWait;
  runSettings.atomic = options.atomic;
  runSettings.fresh = options.fresh;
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
  const ParsedLine line = parseCommandLine(arguments);
  switch (line.request) {
    case ParsedLine::Request::usageError:
      platform::writeStandardError("vexar: " + line.text + "\nRun 'vexar " +
                                   (line.commandName.empty() ? "" : line.commandName + " ") +
                                   "--help' for more.\n");
      return kUsageError;
    case ParsedLine::Request::version:
      platform::writeStandardOutput("vexar " VEXAR_VERSION "\n");
      return kSuccess;
    case ParsedLine::Request::help:
    case ParsedLine::Request::completions:
      platform::writeStandardOutput(line.text);
      return kSuccess;
    case ParsedLine::Request::carryOut: break;
  }
  if (!line.directory.empty()) {
    if (const auto failure = platform::enterDirectory(line.directory)) {
      platform::writeStandardError("vexar: cannot enter the directory '" + line.directory +
                                   "': " + *failure + "\n");
      return kUsageError;
    }
  }
  if (!line.command) return convert(line.run);
  runningCommand.append(line.commandName);
  return carryOutCommand(*line.command);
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
