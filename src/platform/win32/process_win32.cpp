#include <windows.h>

#include <algorithm>

#include "platform/folder_path.h"
#include "platform/system.h"
#include "platform/win32/os_error_win32.h"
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

// 0 when the name is a folder, or the failure of looking it up.
int folderFailure(const std::wstring& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return errorNumberFromSystemError(::GetLastError());
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
             ? 0
             : errorNumberFromSystemError(ERROR_PATH_NOT_FOUND);
}

}  // namespace

void writeStandardOutput(std::string_view bytes) { writeAll(STD_OUTPUT_HANDLE, bytes); }
void writeStandardError(std::string_view bytes) { writeAll(STD_ERROR_HANDLE, bytes); }

bool enterDirectory(const std::string& path) {
  return !path.empty() && ::SetCurrentDirectoryW(wideText(path).c_str()) != 0;
}

int makeFolders(const std::string& path) {
  for (const std::string& name : foldersOnPath(path, "/\\")) {
    const std::wstring folder = wideText(name);
    if (folderFailure(folder) == 0) continue;
    // Another process may make it at the same time.
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
      return errorNumberOfCreation(::GetLastError());
    }
    if (const int failure = folderFailure(folder)) return failure;
  }
  return 0;
}

}  // namespace vexar::platform
