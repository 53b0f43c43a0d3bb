#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.h"

namespace vexar::cli {

// The options that only the conversion run takes.
struct RunOptions {
  bool noWait = false;
  bool plain = false;
  // 40 or 80; 0 when not given.
  int width = 0;
  bool atomic = false;
  bool fresh = false;
};

// The command line read into what it asks for, before anything is done.
struct ParsedLine {
  enum class Request { usageError, help, version, completions, carryOut };
  Request request = Request::carryOut;
  // The usage error's message (without "vexar: "), the help text or the
  // completion script.
  std::string text;
  // -C DIR; empty for the working directory.
  std::string directory;
  RunOptions run;
  // The command's word and settings; without a command, the run is made.
  // With a usage error, the command whose help tells what it takes; empty
  // for the run's help.
  std::string commandName;
  std::optional<CommandSettings> command;
};

// Reads the words of the command line (after the program's name). vexar's
// own options come first; the first word that is neither one of them nor an
// option's value stands where the command goes, and "--" there ends vexar's
// options. Words that nothing takes, and an option of the run given with a
// command, are usage errors; they come before help and the version.
ParsedLine parseCommandLine(const std::vector<std::string>& words);

}  // namespace vexar::cli
