#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converted/plan_images.h"
#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar {

// One finding of check: its place (line 0 for a file as a whole), and the
// text that check writes after the place.
struct SheetFinding {
  int line = 0;
  int column = 0;
  std::string file;  // of a finding for a file as a whole
  std::string severity;
  std::string text;
};

// One channel line as the run went through it.
struct SheetRow {
  int planLine = 0;
  std::string text;
  // Its values; of the line that stops the run those it gives on its own,
  // none when they themselves fail.
  std::optional<ChannelStep> step;
  bool stopsRun = false;
};

// Everything the printed sheet tells of a plan, computed in memory as a run
// would make the images.
struct PlanSheet {
  // The error of a plan that cannot be read at all; then nothing else is set.
  int planError = 0;
  std::string title;  // the plan's first header line
  std::uint64_t planSize = 0;
  std::uint32_t planCrc32 = 0;
  // The run's failure stops the rows at the line that fails.
  std::vector<SheetRow> rows;
  PlanImages images;
  std::vector<SheetFinding> findings;
  std::string checkSummary;  // "8 channels read, 0 errors, ..."
};

PlanSheet collectPlanSheet(platform::FileSystem& files);

}  // namespace vexar
