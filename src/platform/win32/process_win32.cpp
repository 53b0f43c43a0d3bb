#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/folder_path.h"
#include "platform/system.h"
#include "platform/win32/command_line_words.h"
#include "platform/win32/os_error_win32.h"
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

// 0, or the GetLastError() code of the write that failed.
DWORD writeAll(DWORD stream, std::string_view bytes) {
  const HANDLE handle = ::GetStdHandle(stream);
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return ::GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return 0;
}

DWORD outputFailure = 0;

// 0 when the name is a folder, or the failure of looking it up.
int folderFailure(const std::wstring& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return errorNumberFromSystemError(::GetLastError());
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
             ? 0
             : errorNumberFromSystemError(ERROR_PATH_NOT_FOUND);
}

}  // namespace

void writeStandardOutput(std::string_view bytes) {
  const DWORD failure = writeAll(STD_OUTPUT_HANDLE, bytes);
  // A pipe whose reader has gone away, or no standard output at all (the
  // POSIX build gives a closed one /dev/null): nobody wants the bytes.
  const bool unwanted = failure == ERROR_NO_DATA || failure == ERROR_BROKEN_PIPE ||
                        failure == ERROR_PIPE_NOT_CONNECTED || failure == ERROR_INVALID_HANDLE;
  if (failure != 0 && !unwanted && outputFailure == 0) outputFailure = failure;
}

void writeStandardError(std::string_view bytes) { writeAll(STD_ERROR_HANDLE, bytes); }

std::string_view standardOutputFailure() {
  if (outputFailure == 0) return {};
  // A full disk in the words that the POSIX build uses.
  if (outputFailure == ERROR_DISK_FULL || outputFailure == ERROR_HANDLE_DISK_FULL) {
    return std::strerror(ENOSPC);
  }
  static char text[256];
  DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, outputFailure, 0, text, sizeof text, nullptr);
  // The system's text ends in a full stop and a line end.
  while (length > 0 && std::strchr(". \r\n", text[length - 1]) != nullptr) --length;
  if (length == 0) return "the write failed";
  return std::string_view(text, length);
}

namespace {

// Whether a folder on the path is a file: Windows tells such a path as
// missing, where it is no directory.
bool fileOnTheWay(const std::string& path) {
  for (const std::string& name : foldersOnPath(path, "/\\")) {
    const DWORD attributes = ::GetFileAttributesW(wideText(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> enterDirectory(const std::string& path) {
  if (::SetCurrentDirectoryW(wideText(path).c_str()) != 0) return std::nullopt;
  const DWORD failure = ::GetLastError();
  switch (failure) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      if (fileOnTheWay(path)) return "not a directory";
      return "missing";
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return "missing";
    case ERROR_DIRECTORY: return "not a directory";
    case ERROR_ACCESS_DENIED: return "permission denied";
    default: return "system error " + std::to_string(failure);
  }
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
