#pragma once

#include "check/findings.h"
#include "platform/file_system.h"

namespace vexar {

// check as one JSON document for scripts: the plan's name, every finding
// as a record (no cap of a kind), the summary's counts and where the run
// stops, null where it converts. Every text in it is shown as the text
// form shows it, escaped as escapedText writes bytes, so the document is
// ASCII. Returns the status of checkPlan.
int checkPlanAsJson(platform::FileSystem& disk, const Findings::Output& output);

}  // namespace vexar
