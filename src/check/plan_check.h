#pragma once

#include <optional>
#include <string_view>

#include "check/findings.h"
#include "converted/run_stop.h"
#include "errors/run_error.h"
#include "platform/file_system.h"

namespace vexar {

// The dry run that explains: makes the run over the plan of the disk without
// writing to it, tells where and why the run would stop, and goes on to
// check every later line on its own, so that one failure hides no other.
// Writes the findings and a summary to the output; every finding is written
// with writeAll, else the first 20 of each kind. Returns the number of the
// run-time error that would stop the run, else 1 with warnings, else 0.
int checkPlan(platform::FileSystem& disk, bool writeAll, const Findings::Output& output);

// The same over a plan given as bytes, its findings written to findings,
// which are not finished.
int checkPlanOf(std::string_view planBytes, Findings& findings);

// What a check found besides its findings: its status as checkPlan returns
// it, the channel lines read, the run-time error that stops the run and where
// and why, as its error finding tells it.
struct CheckOutcome {
  int status = 0;
  int channels = 0;
  std::optional<RunError> failure;
  std::optional<RunStop> stop;
};

// The check of the plan of the disk, its findings given to findings, which
// are not finished.
CheckOutcome checkPlanWith(platform::FileSystem& disk, Findings& findings);

}  // namespace vexar
