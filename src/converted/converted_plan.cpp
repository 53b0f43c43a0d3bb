#include "converted/converted_plan.h"

#include "converted/failure_text.h"
#include "converted/plan_alone_file_system.h"
#include "converted/plan_bytes_folder.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

RunStop unexplainedStop(const RunError& failure) {
  return {std::string(kPlanName), 0, 0,
          "the run stops with error " + std::to_string(failure.number)};
}

// The stop of a run in a folder that holds no images, in check's words.
RunStop explainedStop(const LineFailure& at, const std::string& text, bool lineFeedSeen) {
  const RunError& failure = at.failure;
  const std::string stops = stopsHereText(failure);
  if (at.lineNumber <= kHeaderLines) {
    return {std::string(kPlanName), at.lineNumber, 1,
            headerFailureText(failure, lineFeedSeen) + stops};
  }
  if (at.step) {
    // No image is on disk, so none is read-only.
    const RunFiles noImages;
    const FailureText why =
        explainLineFailure(failure, *at.step, text, at.lastLine, noImages, loadToneTable());
    return {std::string(kPlanName), at.lineNumber, why.column, why.text + stops};
  }
  if (failure.place == ErrorPlace::readChannelPlan ||
      failure.place == ErrorPlace::planLineTooLong || failure.place == ErrorPlace::planPastEnd) {
    return {std::string(kPlanName), at.lineNumber, 1,
            planReadFailure(failure, "a line longer than 32,750 characters") + stops};
  }
  return unexplainedStop(failure);
}

ConvertedPlan convertPlanIn(platform::FileSystem& folder, const ConvertedLineVisit& visit) {
  ConvertedPlan plan;
  std::string current;
  bool lineFeedSeen = false;
  plan.images = computePlanImages(
      folder,
      [&](int lineNumber, std::string_view line) {
        if (lineNumber <= kHeaderLines) {
          plan.header.emplace_back(line);
          lineFeedSeen = lineFeedSeen || line.find('\n') != std::string_view::npos;
          return;
        }
        current = line;
      },
      [&](int lineNumber, const ChannelStep& step) {
        if (visit) {
          visit({lineNumber, current, step});
        } else {
          plan.lines.push_back({lineNumber, current, step});
        }
      },
      [&](const LineFailure& at) {
        if (at.step) plan.stoppingLine = ConvertedLine{at.lineNumber, current, *at.step};
        plan.stop = explainedStop(at, current, lineFeedSeen);
      });
  // A plan that cannot be opened, or a run out of memory, stops before a line.
  const std::optional<RunError>& failure = plan.images.failure;
  if (failure && !plan.stop) {
    plan.stop = failure->place == ErrorPlace::openChannelPlan
                    ? RunStop{std::string(kPlanName), 0, 0,
                              openFailureText(*failure, kPlanName) + stopsHereText(*failure)}
                    : unexplainedStop(*failure);
  }
  return plan;
}

}  // namespace

ConvertedPlan convertPlanFile(platform::FileSystem& disk, const std::string& path,
                              const ConvertedLineVisit& visit) {
  PlanAloneFileSystem folder(disk, path);
  return convertPlanIn(folder, visit);
}

ConvertedPlan convertPlanBytes(std::string_view planBytes, const ConvertedLineVisit& visit) {
  PlanBytesFolder folder(planBytes);
  return convertPlanIn(folder, visit);
}

}  // namespace vexar
