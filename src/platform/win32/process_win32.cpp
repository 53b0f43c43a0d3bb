#include <windows.h>

#include <algorithm>

#include "platform/system.h"
#include "platform/win32/command_line_words.h"
#include "platform/win32/wide_text.h"

namespace vexar::platform {

std::vector<std::string> commandLineArguments(int, char**) {
  std::vector<std::string> arguments = commandLineWords(::GetCommandLineW());
  for (std::string& argument : arguments) {
    if (argument == "/?") argument = "--help";
  }
  return arguments;
}

namespace {

void writeAll(DWORD stream, std::string_view bytes) {
  const HANDLE handle = ::GetStdHandle(stream);
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

}  // namespace

void writeStandardOutput(std::string_view bytes) { writeAll(STD_OUTPUT_HANDLE, bytes); }
void writeStandardError(std::string_view bytes) { writeAll(STD_ERROR_HANDLE, bytes); }

bool enterDirectory(const std::string& path) {
  return !path.empty() && ::SetCurrentDirectoryW(wideText(path).c_str()) != 0;
}

}  // namespace vexar::platform
