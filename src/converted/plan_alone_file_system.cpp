#include "converted/plan_alone_file_system.h"

#include "errors/run_error.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

bool isPlan(std::string_view name) { return name == kPlanName; }

}  // namespace

platform::OpenResult PlanAloneFileSystem::openExisting(std::string_view name,
                                                       platform::FileAccess access) {
  if (!isPlan(name)) return {nullptr, error::kFileNotFound};
  // The plan is only ever read.
  if (access != platform::FileAccess::readOnly) return {nullptr, error::kAccessDenied};
  return disk_.openExisting(planPath_, access);
}

// Nothing reaches the disk: the overlay above keeps the new files.
platform::OpenResult PlanAloneFileSystem::createNew(std::string_view) {
  return {nullptr, error::kAccessDenied};
}

platform::EntryKind PlanAloneFileSystem::entryKind(std::string_view name) {
  return isPlan(name) ? disk_.entryKind(planPath_) : platform::EntryKind::none;
}

platform::OpenResult PlanAloneFileSystem::createCopy(std::string_view,
                                                     std::optional<std::string_view>,
                                                     platform::CopyStart, platform::FileAccess) {
  return {nullptr, error::kAccessDenied};
}

platform::IoResult PlanAloneFileSystem::replaceWithCopies(
    const std::vector<platform::CopyReplacement>&) {
  return {0, error::kAccessDenied};
}

int PlanAloneFileSystem::removeCopy(std::string_view) { return error::kFileNotFound; }

}  // namespace vexar
