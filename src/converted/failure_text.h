#pragma once

#include <string>
#include <string_view>

#include "errors/run_error.h"
#include "files/run_files.h"
#include "run/run_steps.h"
#include "tone/tone_table.h"

namespace vexar {

// Where a run-time error of a channel line is told: the column and why.
struct FailureText {
  int column = 1;
  std::string text;
};

// Why the channel line stopped its step with the error, in the words of the
// error's reason and of what the step computed before it. The images tell
// which of them is read-only; lastLine whether no line follows.
FailureText explainLineFailure(const RunError& failure, const ChannelStep& step,
                               std::string_view line, bool lastLine, const RunFiles& files,
                               const ToneTable& table);

// The image that refuses every append, the first in the run's order.
std::string_view readOnlyImage(const RunFiles& files);

// Why an append to an image stopped the run: that the image is read-only,
// its name in front unless it is empty (a finding for the image's file), or
// else that the file system fails.
std::string imageFailureText(const RunError& failure, std::string_view image);

}  // namespace vexar
