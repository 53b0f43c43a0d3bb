#pragma once

#include "platform/file_system.h"

namespace vexar::platform {

// Files of the working directory through the Windows API, which matches
// names without regard to letter case by itself.
class Win32FileSystem : public FileSystem {
 public:
  OpenResult openExisting(std::string_view name, FileAccess access) override;
  OpenResult createNew(std::string_view name) override;
  // Windows tells this only by creating a file: always 0.
  int creationFailure() override;
  EntryKind entryKind(std::string_view name) override;
  bool sameFile(std::string_view first, std::string_view second) override;
  OpenResult createCopy(std::string_view copyName, std::optional<std::string_view> original,
                        CopyStart start, FileAccess access) override;
  IoResult replaceWithCopies(const std::vector<CopyReplacement>& replacements) override;
  int removeCopy(std::string_view copyName) override;
};

}  // namespace vexar::platform
