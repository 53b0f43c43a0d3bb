#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vexar::platform {

// Files of the working directory through the POSIX calls. A write past the
// process's file size limit reports a full disk instead of ending the process.
// The names given when it is made (the run's own) are looked up in any
// letter case; every other name is taken exactly as it is written.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::vector<std::string> anyCaseNames);
  OpenResult openExisting(std::string_view name, FileAccess access) override;
  OpenResult createNew(std::string_view name) override;
  int creationFailure() override;
  EntryKind entryKind(std::string_view name) override;
  bool sameFile(std::string_view first, std::string_view second) override;
  OpenResult createCopy(std::string_view copyName, std::optional<std::string_view> original,
                        CopyStart start, FileAccess access) override;
  IoResult replaceWithCopies(const std::vector<CopyReplacement>& replacements) override;
  int removeCopy(std::string_view copyName) override;

 private:
  std::vector<std::string> anyCaseNames_;
};

}  // namespace vexar::platform
