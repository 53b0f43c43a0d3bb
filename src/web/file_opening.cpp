#include "web/file_opening.h"

#include "converted/converted_plan.h"
#include "errors/run_error.h"
#include "lists/list_reading.h"
#include "run/run_steps.h"

namespace vexar::web {

FileOpening fileOpening(std::string_view file) {
  if (const std::size_t nul = file.find('\0'); nul != std::string_view::npos) {
    return {FileOpening::Kind::refused, "the file holds a NUL byte (at offset " +
                                            std::to_string(nul) +
                                            "), which neither a plan nor a channel list holds"};
  }
  if (readsAsListHeader(file)) return {FileOpening::Kind::list, ""};
  const ConvertedPlan plan = convertPlanBytes(file);
  const auto& failure = plan.images.failure;
  if (failure && failure->number == error::kInputPastEnd && plan.stop &&
      plan.header.size() < static_cast<std::size_t>(kHeaderLines)) {
    return {FileOpening::Kind::refused, plan.stop->text};
  }
  return {FileOpening::Kind::plan, ""};
}

}  // namespace vexar::web
