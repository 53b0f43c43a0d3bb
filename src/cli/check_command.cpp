/*
 * Registers the check subcommand and hands its flag to checkPlan, whose return value becomes the
 * result of the action.
 */
#include <CLI/CLI.hpp>
#include <memory>

#include "check/plan_check.h"
#include "cli/commands.h"
#include "platform/system.h"

namespace vexar::cli {

void addCheckCommand(CLI::App& app, CommandAction& action) {
  // Shared with the action, which reads the flag after this function has returned, so a local bool
  // would be gone by then.
  auto writeAll = std::make_shared<bool>(false);
  CLI::App* command = app.add_subcommand(
      "check",
      "Tell, without writing anything, where and why the run would stop, and what "
      "else in the plan looks wrong");
  command->fallthrough();
  command->add_flag("--all", *writeAll, "Show every finding, not only the first 20 of each kind");
  setActionOnFiles(*command, action, [writeAll](platform::FileSystem& files) {
    return checkPlan(files, *writeAll, platform::writeStandardOutput);
  });
}

}  // namespace vexar::cli
