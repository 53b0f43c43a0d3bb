#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/system.h"
#include "run/run_steps.h"

namespace vexar {

// vexar new [-o PLAN] [--force].
struct NewPlanSettings {
  std::string plan = std::string(kPlanName);
  bool force = false;  // replace a plan that exists
};

// The plan that vexar new writes: its four header lines and no channel.
std::string newPlanBytes();

// Writes a plan to start from and tells where each field of a channel line
// goes. Refuses a file that exists unless forced. Returns 0 when written, 1
// when refused or when it cannot be written (nothing then changes).
int writeNewPlan(platform::FileSystem& files, const NewPlanSettings& settings,
                 const platform::StandardStreams& streams = {});

}  // namespace vexar
