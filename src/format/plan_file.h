#pragma once

#include <string>

#include "platform/file_system.h"

namespace vexar {

// A plan file as format reads it: whole, unless a line of it is too long
// for the run, where the reading stops at once (a plan of one line of a
// gigabyte is never held).
struct PlanFile {
  std::string bytes;
  int error = 0;      // the file system's failure, else 0
  int longLine = 0;   // the number of the first line past 32,750 characters, else 0
};

// Reads the plan a block at a time. A line ends at a CR, or, in a plan
// without any CR, at an LF (as format takes it); nothing after a Ctrl-Z is
// a line.
PlanFile readPlanFile(platform::FileSystem& files, const std::string& name);

}  // namespace vexar
