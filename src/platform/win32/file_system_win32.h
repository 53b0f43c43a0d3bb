#pragma once

#include "platform/file_system.h"

namespace vexar::platform {

// Files of the working directory through the Windows API, which matches
// names without regard to letter case by itself.
class Win32FileSystem : public FileSystem {
 public:
  OpenResult openExisting(std::string_view name, FileAccess access) override;
  OpenResult createNew(std::string_view name) override;
};

}  // namespace vexar::platform
