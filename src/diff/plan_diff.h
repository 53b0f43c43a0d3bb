#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/system.h"

namespace vexar {

// vexar diff OLD NEW [--csv | --json].
struct DiffSettings {
  std::string oldPlan;
  std::string newPlan;
  bool csv = false;
  bool json = false;
};

// What diff tells, collected: its standard output, its standard error and
// its exit status: 0 when both plans give the same
// images and the same ending, 1 when they differ, the run-time error's number
// when the new plan stops the run.
struct PlanDiff {
  std::string output;
  std::string errors;
  int status = 0;
};

// Makes the run over each plan in memory, as check does, and tells what
// changes from the old plan to the new one: line by line, then image by
// image, and which chips are to be burned again; with json, all of it as one
// JSON document, the text form's errors still on standard error. Writes
// nothing.
PlanDiff diffPlans(platform::FileSystem& disk, const DiffSettings& settings);

// vexar diff: writes what diffPlans tells to the streams as it is found,
// holding of each plan only what the comparison needs; returns its status.
int tellPlanDiff(platform::FileSystem& disk, const DiffSettings& settings,
                 const platform::StandardStreams& streams = {});

}  // namespace vexar
