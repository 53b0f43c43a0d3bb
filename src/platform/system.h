#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/file_system.h"

namespace vexar::platform {

// The operating system's files, screen and keyboard, for this process.
struct System {
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<Console> console;
  std::unique_ptr<Keyboard> keyboard;
};

// Made once, by main.
System openSystem();

}  // namespace vexar::platform
