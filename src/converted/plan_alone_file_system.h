#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vexar {

// A folder that holds nothing but the plan, which is read from a file of any
// name on the disk: the plan's name opens that file for reading, every other
// name is missing, and the folder takes any new file. It is meant for a run
// in memory (an overlay keeps what the run creates), which then meets
// neither the images nor the plan of the working directory.
class PlanAloneFileSystem : public platform::FileSystem {
 public:
  PlanAloneFileSystem(platform::FileSystem& disk, std::string planPath)
      : disk_(disk), planPath_(std::move(planPath)) {}

  platform::OpenResult openExisting(std::string_view name, platform::FileAccess access) override;
  platform::OpenResult createNew(std::string_view name) override;
  int creationFailure() override { return 0; }
  platform::EntryKind entryKind(std::string_view name) override;
  // Never the same: the folder holds one file alone.
  bool sameFile(std::string_view, std::string_view) override { return false; }
  platform::OpenResult createCopy(std::string_view copyName,
                                  std::optional<std::string_view> original,
                                  platform::CopyStart start, platform::FileAccess access) override;
  platform::IoResult replaceWithCopies(
      const std::vector<platform::CopyReplacement>& replacements) override;
  int removeCopy(std::string_view copyName) override;

 private:
  platform::FileSystem& disk_;
  std::string planPath_;
};

}  // namespace vexar
