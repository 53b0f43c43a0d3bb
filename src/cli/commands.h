#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace vexar::platform {
class FileSystem;
}

namespace vexar::cli {

// What a command does once the command line has been read; returns the exit
// status. The working directory is already the one that -C named.
using CommandAction = std::function<int()>;

// Makes the command, when the command line names it, set the action to the
// work on the files of the system, which is opened only then.
void setActionOnFiles(CLI::App& command, CommandAction& action,
                      std::function<int(platform::FileSystem&)> work);

// Adds every command to the app as a subcommand of its own; the one that the
// command line names sets the action. Without a command the action stays
// empty and the conversion run is made.
void addCommands(CLI::App& app, CommandAction& action);

// vexar check [--all]: the dry run that explains.
void addCheckCommand(CLI::App& app, CommandAction& action);

// decode: what the images hold (src/cli/decode_command.cpp).
void addDecodeCommand(CLI::App& app, CommandAction& action);
// export: the images padded to a chip, as binary, Intel HEX or S-records.
void addExportCommand(CLI::App& app, CommandAction& action);
// verify: the chips read back against what the plan gives.
void addVerifyCommand(CLI::App& app, CommandAction& action);

}  // namespace vexar::cli
