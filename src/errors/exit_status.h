#pragma once

namespace vexar {

// The exit statuses shared by every command; a failed run, and a command
// that tells the run-time error the run would meet, exit with the number of
// that error (5 to 242).
inline constexpr int kSuccess = 0;
// A command found problems, but no run-time error.
inline constexpr int kProblemsFound = 1;
inline constexpr int kUsageError = 2;
// Standard output lost bytes, and nothing else went wrong.
inline constexpr int kOutputLost = 3;

}  // namespace vexar
