#include "cli/commands.h"

#include <CLI/CLI.hpp>

namespace vexar::cli {

// Each command's own file adds its subcommand; the list grows here.
void addCommands(CLI::App& app, CommandAction& action) {
  addCheckCommand(app, action);
  addDecodeCommand(app, action);
  addExportCommand(app, action);
  addVerifyCommand(app, action);
}

}  // namespace vexar::cli
