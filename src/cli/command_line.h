#pragma once

#include <string>
#include <vector>

namespace vexar::cli {

// Exit statuses shared by every command; a failed run exits with the number
// of its run-time error (5 to 242).
inline constexpr int kSuccess = 0;
inline constexpr int kProblemsFound = 1;
inline constexpr int kUsageError = 2;

// Reads the command line (the words after the program's name) and carries it
// out: help and the version are printed, a usage error is reported on
// standard error, and nothing else is touched in those cases. Returns the
// exit status.
int runCommandLine(const std::vector<std::string>& arguments);

}  // namespace vexar::cli
