#include <windows.h>

#include "platform/system.h"
#include "platform/win32/wide_text.h"

namespace vexar::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument(argv[i]);
    arguments.push_back(argument == "/?" ? "--help" : argument);
  }
  return arguments;
}

bool enterDirectory(const std::string& path) {
  return !path.empty() && ::SetCurrentDirectoryW(wideText(path).c_str()) != 0;
}

}  // namespace vexar::platform
