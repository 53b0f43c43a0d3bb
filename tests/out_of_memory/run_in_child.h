#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "child_process.h"
#include "run_directory.h"

namespace vexar {

// How one command line carried out in a child of this process ended.
struct ChildRun {
  ProcessResult result;
  // How many allocations the command line made, failed ones included.
  std::uint64_t allocations = 0;
  // The descriptors that were open when it returned and not before, such as
  // "3 5"; empty when it left none open.
  std::string leftOpen;
};

// Carries out the command line (the words after the program's name) as the
// program's main would, in a forked child that works in the directory, with
// standard input from /dev/null and standard output and standard error
// collected; allocations fail from the failFrom-th on (0: none fails).
ChildRun runCommandLineInChild(const RunDirectory& directory,
                               const std::vector<std::string>& arguments,
                               std::uint64_t failFrom);

}  // namespace vexar
