#include <windows.h>

#include <algorithm>
#include <string>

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

std::optional<std::string> enterDirectory(const std::string& path) {
  if (::SetCurrentDirectoryW(wideText(path).c_str()) != 0) return std::nullopt;
  const DWORD failure = ::GetLastError();
  switch (failure) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return "missing";
    case ERROR_DIRECTORY: return "not a directory";
    case ERROR_ACCESS_DENIED: return "permission denied";
    default: return "system error " + std::to_string(failure);
  }
}

}  // namespace vexar::platform
