#include "diff/converted_plan.h"

#include <cstdint>

#include "diff/plan_alone_file_system.h"

namespace vexar {

ConvertedPlan convertPlanFile(platform::FileSystem& disk, const std::string& path) {
  PlanAloneFileSystem folder(disk, path);
  ConvertedPlan plan;
  std::string current;
  plan.images = computePlanImages(
      folder, [&current](int, std::string_view line) { current = line; },
      [&plan, &current](int lineNumber, const ChannelStep& step) {
        plan.lines.push_back({lineNumber, current, step});
      });
  if (!plan.images.failure) return plan;
  plan.stop = findRunStop(folder);
  if (!plan.stop) {
    const RunError& failure = *plan.images.failure;
    plan.stop = RunStop{std::string(kPlanName), 0, 0,
                        "the run stops with error " + std::to_string(failure.number),
                        failure.number, static_cast<std::uint32_t>(failure.place)};
  }
  return plan;
}

}  // namespace vexar
