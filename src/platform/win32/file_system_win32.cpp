#include "platform/win32/file_system_win32.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/copy_protocol.h"
#include "platform/win32/live_copies_win32.h"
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
  Win32File() = default;
  ~Win32File() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;

  HANDLE handle() const { return handle_; }
  // The file closes the handle from now on.
  void adopt(HANDLE handle) { handle_ = handle; }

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

  int flushToDisk() override { return ::FlushFileBuffers(handle_) ? 0 : lastError(); }

  int close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) ? 0 : lastError();
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Without FILE_FLAG_BACKUP_SEMANTICS a directory is refused with "access
// denied". Other processes may read, write and delete the file meanwhile.
OpenResult openHandle(std::string_view name, DWORD access, DWORD disposition) {
  // Made before the handle, so that memory that runs out leaves no handle
  // open.
  auto file = std::make_unique<Win32File>();
  const HANDLE handle = ::CreateFileW(wideText(name).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    // A creation that finds no room is a full folder, not a full disk.
    const int failure = disposition == CREATE_NEW ? errorNumberOfCreation(code)
                                                  : errorNumberFromSystemError(code);
    return {nullptr, failure, code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS};
  }
  file->adopt(handle);
  return {std::move(file), 0};
}

DWORD accessRights(FileAccess access) {
  return access == FileAccess::readWrite   ? GENERIC_READ | GENERIC_WRITE
         : access == FileAccess::writeOnly ? GENERIC_WRITE
                                           : GENERIC_READ;
}

// Writes all the bytes at the end of what the handle has written; 0 or the
// error number.
int writeAll(HANDLE handle, const unsigned char* bytes, DWORD size) {
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(handle, bytes, size, &written, nullptr)) return lastError();
    if (written == 0) return errorNumberFromSystemError(ERROR_DISK_FULL);
    bytes += written;
    size -= written;
  }
  return 0;
}

// Gives the open copy the bytes of the original. A read-only image never
// gets through a run, so its copy needs no read-only attribute: opened for
// reading only, it refuses the appends in the same way. Windows files have
// an owner and access lists instead of an owning group; the copy takes
// those of any new file in the folder.
int copyContentOf(std::string_view original, HANDLE copy) {
  const OpenResult source = openHandle(original, GENERIC_READ, OPEN_EXISTING);
  if (source.error != 0) return source.error;
  unsigned char buffer[65536];
  for (;;) {
    const IoResult got = source.file->read(buffer, sizeof buffer);
    if (got.error != 0) return got.error;
    if (got.count == 0) return 0;
    const int failure = writeAll(copy, buffer, static_cast<DWORD>(got.count));
    if (failure != 0) return failure;
  }
}

// The spelling of an existing file whose name differs only in letter case,
// else the name itself.
std::wstring existingSpelling(std::string_view name) {
  const std::wstring wide = wideText(name);
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return wide;
  ::FindClose(search);
  return found.cFileName;
}

OpenResult createNewFile(std::string_view name) {
  return openHandle(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
}

// The name in UTF-16 in a buffer of its own, not the heap; its length, or
// nothing when it does not fit or is no UTF-8.
using PathBuffer = wchar_t[MAX_PATH];
std::optional<std::size_t> widePath(std::string_view name, PathBuffer& path) {
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                           path, MAX_PATH - 1);
  if (length == 0) return std::nullopt;
  path[length] = L'\0';
  return static_cast<std::size_t>(length);
}

// The calls of an atomic run's copies. The live copies are kept where the
// console control handler, which runs on a thread of its own, can remove
// them.
class Win32CopyCalls : public CopyCalls {
 public:
  void holdEnding() override { held_.emplace(); }
  void releaseEnding() override { held_.reset(); }
  int noteLiveCopy(std::string_view name) override {
    PathBuffer path;
    const std::optional<std::size_t> length = widePath(name, path);
    if (!length) return errorNumberFromSystemError(ERROR_FILENAME_EXCED_RANGE);
    return addLiveCopy(std::wstring_view(path, *length));
  }
  void forgetLiveCopy(std::string_view name) override {
    PathBuffer path;
    if (const std::optional<std::size_t> length = widePath(name, path)) {
      dropLiveCopy(std::wstring_view(path, *length));
    }
  }

  OpenResult createNew(std::string_view name) override { return createNewFile(name); }
  int copyContent(std::string_view original, CopyStart start, OpenFile& copy) override {
    // A copy that starts empty takes nothing of the original here.
    if (start == CopyStart::empty) return 0;
    return copyContentOf(original, static_cast<Win32File&>(copy).handle());
  }
  OpenResult reopen(std::string_view name, FileAccess access) override {
    return openHandle(name, accessRights(access), OPEN_EXISTING);
  }
  // The name given is the name that the file gets, also over an existing one.
  std::string renameTarget(std::string_view image) override {
    return narrowText(existingSpelling(image));
  }
  int renameOver(const std::string& copy, const std::string& target) override {
    PathBuffer from;
    PathBuffer to;
    if (!widePath(copy, from) || !widePath(target, to)) return lastError();
    return ::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : lastError();
  }
  int removeFile(std::string_view name) override {
    PathBuffer path;
    if (!widePath(name, path)) return lastError();
    return ::DeleteFileW(path) ? 0 : lastError();
  }

 private:
  std::optional<LiveCopiesHeld> held_;
};

}  // namespace

OpenResult Win32FileSystem::openExisting(std::string_view name, FileAccess access) {
  return openHandle(name, accessRights(access), OPEN_EXISTING);
}

OpenResult Win32FileSystem::createNew(std::string_view name) { return createNewFile(name); }

int Win32FileSystem::creationFailure() { return 0; }

EntryKind Win32FileSystem::entryKind(std::string_view name) {
  const std::wstring wide = wideText(name);
  // A symbolic link or junction is looked at itself: its own attributes.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? EntryKind::none
                                                                        : EntryKind::unknown;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::symbolicLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::folder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::special;
  const HANDLE handle = ::CreateFileW(wide.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return EntryKind::unknown;
  BY_HANDLE_FILE_INFORMATION information;
  const bool onDisk = ::GetFileType(handle) == FILE_TYPE_DISK;
  const bool known = onDisk && ::GetFileInformationByHandle(handle, &information);
  ::CloseHandle(handle);
  if (!onDisk) return EntryKind::special;
  if (!known) return EntryKind::unknown;
  return information.nNumberOfLinks == 1 ? EntryKind::soleFile : EntryKind::fileWithOtherNames;
}

namespace {

// The volume and the index of the file that the name reaches, links
// followed; nothing when it reaches none.
std::optional<std::pair<DWORD, ULONGLONG>> fileIdentity(std::string_view name) {
  const HANDLE handle = ::CreateFileW(wideText(name).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = ::GetFileInformationByHandle(handle, &information);
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  return std::make_pair(information.dwVolumeSerialNumber,
                        (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) |
                            information.nFileIndexLow);
}

}  // namespace

bool Win32FileSystem::sameFile(std::string_view first, std::string_view second) {
  const auto a = fileIdentity(first);
  return a && a == fileIdentity(second);
}

OpenResult Win32FileSystem::createCopy(std::string_view copyName,
                                       std::optional<std::string_view> original, CopyStart start,
                                       FileAccess access) {
  Win32CopyCalls calls;
  return createCopyThrough(calls, copyName, original, start, access);
}

IoResult Win32FileSystem::replaceWithCopies(const std::vector<CopyReplacement>& replacements) {
  Win32CopyCalls calls;
  return replaceWithCopiesThrough(calls, replacements);
}

int Win32FileSystem::removeCopy(std::string_view copyName) {
  Win32CopyCalls calls;
  return removeCopyThrough(calls, copyName);
}

}  // namespace vexar::platform
