#include "platform/win32/file_system_win32.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/win32/os_error_win32.h"
#include "platform/win32/wide_text.h"

namespace vexar::platform {
namespace {

int lastError() { return errorNumberFromSystemError(::GetLastError()); }

// One call moves at most this many bytes; the callers take a short count.
DWORD callSize(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

class Win32File : public OpenFile {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}
  ~Win32File() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;

  IoResult read(unsigned char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    if (!::ReadFile(handle_, buffer, callSize(capacity), &got, nullptr)) return {0, lastError()};
    return {got, 0};
  }

  IoResult writeAt(std::uint64_t position, const unsigned char* bytes,
                   std::size_t size) override {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD written = 0;
    if (!::WriteFile(handle_, bytes, callSize(size), &written, &at)) return {0, lastError()};
    return {written, 0};
  }

  int setEnd(std::uint64_t position) override {
    const DWORD type = ::GetFileType(handle_);
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return lastError();
    // Devices have no end to set; only a file on a disk is cut.
    if (type != FILE_TYPE_DISK) return 0;
    LARGE_INTEGER offset;
    offset.QuadPart = static_cast<LONGLONG>(position);
    if (!::SetFilePointerEx(handle_, offset, nullptr, FILE_BEGIN)) return lastError();
    return ::SetEndOfFile(handle_) ? 0 : lastError();
  }

  int close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) ? 0 : lastError();
  }

 private:
  HANDLE handle_;
};

// Without FILE_FLAG_BACKUP_SEMANTICS a directory is refused with "access
// denied". Other processes may read, write and delete the file meanwhile.
OpenResult openHandle(std::string_view name, DWORD access, DWORD disposition) {
  const HANDLE handle = ::CreateFileW(wideText(name).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, lastError()};
  return {std::make_unique<Win32File>(handle), 0};
}

}  // namespace

OpenResult Win32FileSystem::openExisting(std::string_view name, FileAccess access) {
  const DWORD rights = access == FileAccess::readWrite   ? GENERIC_READ | GENERIC_WRITE
                       : access == FileAccess::writeOnly ? GENERIC_WRITE
                                                         : GENERIC_READ;
  return openHandle(name, rights, OPEN_EXISTING);
}

OpenResult Win32FileSystem::createNew(std::string_view name) {
  return openHandle(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
}

}  // namespace vexar::platform
