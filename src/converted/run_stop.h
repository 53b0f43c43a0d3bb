#pragma once

#include <string>
#include <string_view>

#include "errors/run_error.h"
#include "files/run_files.h"

namespace vexar {

// Where and why the run stops, as check's error finding tells it: in which
// file, at which line and column (0 for the file as a whole), and why.
struct RunStop {
  std::string file;
  int line = 0;
  int column = 0;
  std::string text;
};

// The stop as check writes its finding, ended by a line feed, the plan
// named by its path: "PATH:LINE:COLUMN: error: why; the run stops here ...",
// written as every finding is.
std::string runStopLine(const RunStop& stop, const std::string& planPath);

// "; the run stops here with error N", which ends the words of a stop.
std::string stopsHereText(const RunError& failure);

// Why a read of the plan stopped the run: its length (in the words given),
// or the file system's failure.
std::string planReadFailure(const RunError& failure, std::string_view tooLong);

// Why a read of a header line stopped the run; lineFeedSeen whether a
// header line read before it holds a line feed.
std::string headerFailureText(const RunError& failure, bool lineFeedSeen);

// The file whose opening stopped the run, the first in the run's order that
// the files do not hold, and why it could not be opened.
std::string_view unopenedFile(const RunFiles& files);
std::string openFailureText(const RunError& failure, std::string_view file);

}  // namespace vexar
