#include "platform/posix/file_system_posix.h"
#include "platform/native_file_system.h"

namespace vexar::testing {

std::unique_ptr<platform::FileSystem> makeNativeFileSystem() {
  return std::make_unique<platform::PosixFileSystem>(
      std::vector<std::string>{"Vexar.Chn", "VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"});
}

const std::string_view kNullDeviceName = "/dev/null";

}  // namespace vexar::testing
