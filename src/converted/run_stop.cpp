#include "converted/run_stop.h"

#include "errors/failure_words.h"
#include "finding/finding.h"
#include "run/run_steps.h"

namespace vexar {

std::string runStopLine(const RunStop& stop, const std::string& planPath) {
  return findingLine(Finding{stop.file == kPlanName ? planPath : stop.file, stop.line, stop.column,
                             Severity::error, "run-time-error", stop.text, ""});
}

std::string stopsHereText(const RunError& failure) {
  return "; the run stops here with error " + std::to_string(failure.number);
}

std::string planReadFailure(const RunError& failure, std::string_view tooLong) {
  if (failure.number == error::kLineTooLong) return std::string(tooLong);
  return "the plan cannot be read: " + std::string(failureWords(failure.number));
}

std::string headerFailureText(const RunError& failure, bool lineFeedSeen) {
  std::string why = failure.number == error::kInputPastEnd
                        ? "the plan ends within its four header lines"
                        : planReadFailure(failure, "a header line longer than 32,750 characters");
  if (lineFeedSeen) {
    why +=
        ": its lines end in LF alone, which vexar does not take for a line end, so the "
        "whole plan reads as one line";
  }
  return why;
}

std::string_view unopenedFile(const RunFiles& files) {
  return !files.receiveImage    ? kReceiveImageName
         : !files.transmitImage ? kTransmitImageName
         : !files.toneImage     ? kToneImageName
                                : kPlanName;
}

std::string openFailureText(const RunError& failure, std::string_view file) {
  return file == kPlanName && failure.number == error::kFileNotFound ? "the plan is missing"
         : failure.place == ErrorPlace::openImageFile
             ? "cannot be opened for writing (a directory, or access denied)"
         : failure.place == ErrorPlace::createImageFile
             ? "is missing and cannot be created: the folder takes no new file"
             : "cannot be opened: " + std::string(failureWords(failure.number));
}

}  // namespace vexar
