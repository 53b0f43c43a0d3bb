#pragma once

#include "cli/command_options.h"

namespace vexar::cli {

// Carries out the command on the files of the system, which is opened only
// now; the working directory is already the one that -C named. Returns the
// exit status.
int carryOutCommand(const CommandSettings& settings);

}  // namespace vexar::cli
