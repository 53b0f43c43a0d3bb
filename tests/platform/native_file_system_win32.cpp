/*
 * Gives the tests the Windows file system and the name of its null device.
 */
#include "platform/native_file_system.h"
#include "platform/win32/file_system_win32.h"

namespace vexar::testing {

std::unique_ptr<platform::FileSystem> makeNativeFileSystem() {
  return std::make_unique<platform::Win32FileSystem>();
}

const std::string_view kNullDeviceName = "NUL";

}  // namespace vexar::testing
