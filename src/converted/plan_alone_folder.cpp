#include "converted/plan_alone_folder.h"

#include "errors/run_error.h"
#include "run/run_steps.h"

namespace vexar {

platform::OpenResult PlanAloneFolder::openExisting(std::string_view name,
                                                   platform::FileAccess access) {
  if (name != kPlanName) {
    return others_ ? others_->openExisting(name, access)
                   : platform::OpenResult{nullptr, error::kFileNotFound};
  }
  // The plan is only ever read.
  if (access != platform::FileAccess::readOnly) return {nullptr, error::kAccessDenied};
  if (disk_) return disk_->openExisting(planPath_, access);
  if (made_) return {std::make_unique<PlanBytes>(*made_), 0};
  return {std::make_unique<PlanBytes>(bytes_), 0};
}

// Nothing is written here: an overlay above keeps the new files.
platform::OpenResult PlanAloneFolder::createNew(std::string_view) {
  return {nullptr, error::kAccessDenied};
}

int PlanAloneFolder::creationFailure() { return others_ ? others_->creationFailure() : 0; }

platform::EntryKind PlanAloneFolder::entryKind(std::string_view name) {
  if (name == kPlanName) return disk_ ? disk_->entryKind(planPath_) : platform::EntryKind::soleFile;
  return others_ ? others_->entryKind(name) : platform::EntryKind::none;
}

bool PlanAloneFolder::sameFile(std::string_view first, std::string_view second) {
  if (!others_ || first == kPlanName || second == kPlanName) return false;
  return others_->sameFile(first, second);
}

platform::OpenResult PlanAloneFolder::createCopy(std::string_view, std::optional<std::string_view>,
                                                 platform::CopyStart, platform::FileAccess) {
  return {nullptr, error::kAccessDenied};
}

platform::IoResult PlanAloneFolder::replaceWithCopies(
    const std::vector<platform::CopyReplacement>&) {
  return {0, error::kAccessDenied};
}

int PlanAloneFolder::removeCopy(std::string_view) { return error::kFileNotFound; }

}  // namespace vexar
