#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// The error finding of check that tells where and why the run stops: in
// which file, at which line and column (0 for the file as a whole), and why.
struct RunStop {
  std::string file;
  int line = 0;
  int column = 0;
  std::string text;
  int error = 0;           // the run-time error's number
  std::uint32_t place = 0;  // its place, 0 for none
};

// What a check found besides its findings: its status as checkPlan returns
// it, the channel lines read, and where and why the run stops.
struct CheckOutcome {
  int status = 0;
  int channels = 0;
  std::optional<RunStop> stop;
};

// The check of the plan of the disk, its findings given to findings, which
// are not finished.
CheckOutcome checkPlanWith(platform::FileSystem& disk, Findings& findings);

// Where and why the run over the plan of the disk stops, as check tells it;
// nothing when the plan converts.
std::optional<RunStop> findRunStop(platform::FileSystem& disk);
std::optional<RunStop> findRunStopOf(std::string_view planBytes);

// The stop as check writes its finding, ended by a line feed, the plan
// named by its path: "PATH:LINE:COLUMN: error: why; the run stops here ...",
// written as every finding is.
std::string runStopLine(const RunStop& stop, const std::string& planPath);

}  // namespace vexar
