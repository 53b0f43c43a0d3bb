#pragma once

#include "platform/file_system.h"

namespace vexar::platform {

// Files of the working directory through the POSIX calls. A write past the
// process's file size limit reports a full disk instead of ending the process.
class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem();
  OpenResult openExisting(std::string_view name, FileAccess access) override;
  OpenResult createNew(std::string_view name) override;
  int creationFailure() override;
  EntryKind entryKind(std::string_view name) override;
  OpenResult createCopy(std::string_view copyName, std::optional<std::string_view> original,
                        FileAccess access) override;
  IoResult replaceWithCopies(const std::vector<CopyReplacement>& replacements) override;
  int removeCopy(std::string_view copyName) override;
};

}  // namespace vexar::platform
