#include <unistd.h>

#include "platform/system.h"

namespace vexar::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool enterDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

}  // namespace vexar::platform
