#pragma once

#include <string_view>

#include "check/findings.h"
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

}  // namespace vexar
