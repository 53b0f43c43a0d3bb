#pragma once

#include <memory>
#include <string_view>

#include "platform/file_system.h"

namespace vexar::testing {

// The operating system's file system, as the program uses it.
std::unique_ptr<platform::FileSystem> makeNativeFileSystem();

// A device that takes every write, by the name that opens it.
extern const std::string_view kNullDeviceName;

}  // namespace vexar::testing
