#include "converted/plan_bytes_folder.h"

#include "errors/run_error.h"
#include "run/run_steps.h"

namespace vexar {

platform::OpenResult PlanBytesFolder::openExisting(std::string_view name,
                                                   platform::FileAccess access) {
  if (name != kPlanName) {
    return others_ ? others_->openExisting(name, access)
                   : platform::OpenResult{nullptr, error::kFileNotFound};
  }
  if (access != platform::FileAccess::readOnly) return {nullptr, error::kFileNotFound};
  return {std::make_unique<PlanBytes>(bytes_), 0};
}

platform::OpenResult PlanBytesFolder::createNew(std::string_view) {
  return {nullptr, error::kAccessDenied};
}

int PlanBytesFolder::creationFailure() {
  return others_ ? others_->creationFailure() : error::kAccessDenied;
}

platform::EntryKind PlanBytesFolder::entryKind(std::string_view name) {
  if (name == kPlanName) return platform::EntryKind::soleFile;
  return others_ ? others_->entryKind(name) : platform::EntryKind::none;
}

bool PlanBytesFolder::sameFile(std::string_view first, std::string_view second) {
  if (!others_ || first == kPlanName || second == kPlanName) return false;
  return others_->sameFile(first, second);
}

platform::OpenResult PlanBytesFolder::createCopy(std::string_view, std::optional<std::string_view>,
                                                 platform::CopyStart, platform::FileAccess) {
  return {nullptr, error::kAccessDenied};
}

platform::IoResult PlanBytesFolder::replaceWithCopies(
    const std::vector<platform::CopyReplacement>&) {
  return {0, error::kAccessDenied};
}

int PlanBytesFolder::removeCopy(std::string_view) { return error::kFileNotFound; }

}  // namespace vexar
