#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "converted/converted_plan.h"
#include "converted/plan_images.h"
#include "finding/finding.h"
#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar {

// One finding of check: its place (line 0 for a file as a whole), and the
// text that check writes after the place.
struct SheetFinding {
  int line = 0;
  int column = 0;
  Severity severity = Severity::error;
  std::string file;  // of a finding for a file as a whole
  std::string text;
};

// Everything the printed sheet tells of a plan, computed in memory as a run
// would make the images. The channel lines are not held: the sheet visits
// them one by one as the run converts the plan's bytes again.
struct PlanSheet {
  // The error of a plan that cannot be read at all; then nothing else is set.
  int planError = 0;
  std::string title;  // the plan's first header line
  std::uint64_t planSize = 0;
  std::uint32_t planCrc32 = 0;
  std::string planBytes;
  // The number of channel lines that the run got through, then the one that
  // stops it with the values it gives on its own (none when they themselves
  // fail).
  std::size_t convertedLines = 0;
  std::optional<ConvertedLine> stoppingLine;
  std::optional<ChannelStep> stoppingValues;
  PlanImages images;
  std::vector<SheetFinding> findings;
  std::string checkSummary;  // "8 channels read, 0 errors, ..."
};

// Each channel line of the sheet in order, with its values (none where they
// fail) and whether it stops the run.
using SheetLineVisit =
    std::function<void(const ConvertedLine& line, const ChannelStep* step, bool stopsRun)>;
void forEachSheetLine(const PlanSheet& sheet, const SheetLineVisit& visit);
std::size_t sheetLineCount(const PlanSheet& sheet);

PlanSheet collectPlanSheet(platform::FileSystem& files);

}  // namespace vexar
