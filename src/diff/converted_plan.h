#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/plan_check.h"
#include "check/plan_images.h"
#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar {

// One channel line that the run got through.
struct ConvertedLine {
  int number = 0;  // counted from 1 with the header
  std::string text;
  ChannelStep step;
};

// What a run over one plan file makes, in memory.
struct ConvertedPlan {
  PlanImages images;
  std::vector<ConvertedLine> lines;
  // Where and why the run stops, as check tells it; set exactly when the
  // images tell a failure.
  std::optional<RunStop> stop;
};

// Makes the run over the plan at the path of the disk as if it were the
// Vexar.Chn of a folder that holds nothing else; writes nothing.
ConvertedPlan convertPlanFile(platform::FileSystem& disk, const std::string& path);

}  // namespace vexar
