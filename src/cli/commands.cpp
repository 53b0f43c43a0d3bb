#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <utility>

#include "cli/help_texts.h"
#include "platform/system.h"

namespace vexar::cli {

void setActionOnFiles(CLI::App& command, CommandAction& action,
                      std::function<int(platform::FileSystem&)> work) {
  command.callback([&action, work = std::move(work)] {
    action = [work] {
      platform::System system = platform::openSystem();
      return work(*system.files);
    };
  });
}

// Each command's own file adds its subcommand; the list grows here.
void addCommands(CLI::App& app, CommandAction& action) {
  addCheckCommand(app, action);
  addDecodeCommand(app, action);
  addExportCommand(app, action);
  addVerifyCommand(app, action);
  // A command's stray words are reported with everything else that the
  // parser leaves over, once the whole line is read.
  for (CLI::App* command : app.get_subcommands({})) {
    command->allow_extras();
    command->footer(helpFooter(command->get_name()));
  }
}

}  // namespace vexar::cli
