#include "platform/posix/file_system_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/copy_protocol.h"
#include "platform/posix/ending_signals_posix.h"
#include "platform/posix/live_copies_posix.h"
#include "platform/posix/os_error_posix.h"

namespace vexar::platform {
namespace {

int lastError() { return errorNumberFromErrno(errno); }

class PosixFile : public OpenFile {
 public:
  PosixFile() = default;
  ~PosixFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  int descriptor() const { return descriptor_; }
  // The file closes the descriptor from now on.
  void adopt(int descriptor) {
    descriptor_ = descriptor;
    ordinary_.reset();
  }

  IoResult read(unsigned char* buffer, std::size_t capacity) override {
    ssize_t got;
    do {
      got = ::read(descriptor_, buffer, capacity);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return {0, lastError()};
    return {static_cast<std::size_t>(got), 0};
  }

  IoResult writeAt(std::uint64_t position, const unsigned char* bytes,
                   std::size_t size) override {
    ssize_t written;
    do {
      written = ::pwrite(descriptor_, bytes, size, static_cast<off_t>(position));
    } while (written < 0 && errno == EINTR);
    if (written < 0) return {0, lastError(), errno == EFBIG};
    return {static_cast<std::size_t>(written), 0};
  }

  int setEnd(std::uint64_t position) override {
    // Devices have no end to set; only an ordinary file is cut. What the
    // descriptor reaches never changes, so it is asked once.
    if (!ordinary_) {
      struct stat status;
      if (::fstat(descriptor_, &status) != 0) return lastError();
      ordinary_ = S_ISREG(status.st_mode);
    }
    if (!*ordinary_) return 0;
    int result;
    do {
      result = ::ftruncate(descriptor_, static_cast<off_t>(position));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : lastError();
  }

  int flushToDisk() override {
    int result;
    do {
      result = ::fsync(descriptor_);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : lastError();
  }

  void startFlush() override {
    // Linux starts writing the file's dirty pages back and returns; a
    // failure here is met again by the flush that waits. Emscripten declares
    // sync_file_range but has none.
#if defined(SYNC_FILE_RANGE_WRITE) && !defined(__EMSCRIPTEN__)
    [[maybe_unused]] const int ignored =
        ::sync_file_range(descriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  }

  int close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0 ? 0 : lastError();
  }

 private:
  int descriptor_ = -1;
  // Whether the descriptor reaches an ordinary file; unknown until asked.
  std::optional<bool> ordinary_;
};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The entry of the working directory that the name denotes: for one of the
// names looked up in any letter case, the exact spelling when present, else
// the first in byte order of those that differ only in letter case, else
// the name itself; any other name is taken as it is.
std::string resolveName(std::string_view name, const std::vector<std::string>& anyCaseNames) {
  if (std::find(anyCaseNames.begin(), anyCaseNames.end(), name) == anyCaseNames.end()) {
    return std::string(name);
  }
  // Closed also when memory runs out while a name is kept.
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir("."), ::closedir);
  if (!directory) return std::string(name);
  std::string chosen;
  bool exact = false;
  while (const dirent* entry = ::readdir(directory.get())) {
    const std::string_view candidate(entry->d_name);
    if (!equalIgnoringCase(candidate, name)) continue;
    if (candidate == name) {
      exact = true;
      break;
    }
    if (chosen.empty() || candidate < chosen) chosen = std::string(candidate);
  }
  return exact || chosen.empty() ? std::string(name) : chosen;
}

int accessFlags(FileAccess access) {
  return access == FileAccess::readWrite   ? O_RDWR
         : access == FileAccess::writeOnly ? O_WRONLY
                                           : O_RDONLY;
}

OpenResult openDescriptor(const std::string& path, int flags, mode_t mode = 0) {
  // Made before the descriptor, so that memory that runs out leaves no
  // descriptor open.
  auto file = std::make_unique<PosixFile>();
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    // A creation that finds no room is a full folder, not a full disk.
    const int failure =
        (flags & O_CREAT) != 0 ? errorNumberOfCreation(errno) : errorNumberFromErrno(errno);
    return {nullptr, failure, errno == EEXIST};
  }
  file->adopt(descriptor);
  struct stat status;
  if (::fstat(descriptor, &status) != 0) return {nullptr, lastError()};
  if (S_ISDIR(status.st_mode)) return {nullptr, errorNumberFromErrno(EISDIR)};
  return {std::move(file), 0};
}

OpenResult createNewFile(std::string_view name) {
  return openDescriptor(std::string(name), O_RDWR | O_CREAT | O_EXCL, 0666);
}

// Writes all the bytes from the current position on; 0 or the error number.
int writeAll(int descriptor, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return lastError();
    // A regular file that takes nothing has no room left.
    if (written == 0) return errorNumberFromErrno(ENOSPC);
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Gives the copy the owner and the group of the original, where they
// differ; a user who may not give a file away is refused (access denied).
int keepOwnerAndGroup(const struct stat& original, int copy) {
  struct stat status;
  if (::fstat(copy, &status) != 0) return lastError();
  if (status.st_uid == original.st_uid && status.st_gid == original.st_gid) return 0;
  return ::fchown(copy, original.st_uid, original.st_gid) == 0 ? 0 : lastError();
}

// Gives the open copy the owner, the group, the bytes (unless it is to start
// empty) and the permissions of the original, in this order: a change of
// owner may clear the set-user-ID and set-group-ID bits, which the
// permissions then bring back.
int copyContentOf(const std::string& original, CopyStart start, int copy) {
  const OpenResult source = openDescriptor(original, O_RDONLY);
  if (source.error != 0) return source.error;
  struct stat status;
  if (::fstat(static_cast<PosixFile&>(*source.file).descriptor(), &status) != 0) {
    return lastError();
  }
  if (const int failure = keepOwnerAndGroup(status, copy)) return failure;
  unsigned char buffer[65536];
  while (start == CopyStart::originalBytes) {
    const IoResult got = source.file->read(buffer, sizeof buffer);
    if (got.error != 0) return got.error;
    if (got.count == 0) break;
    const int failure = writeAll(copy, buffer, got.count);
    if (failure != 0) return failure;
  }
  // Some file systems (FAT) refuse permission changes; the copy then keeps
  // the permissions that a new image would get, which harms nothing.
  [[maybe_unused]] const int ignored = ::fchmod(copy, status.st_mode & 07777);
  return 0;
}

// The calls of an atomic run's copies. The live copies are kept where the
// handler of an ending signal can remove them.
class PosixCopyCalls : public CopyCalls {
 public:
  explicit PosixCopyCalls(const std::vector<std::string>& anyCaseNames)
      : anyCaseNames_(anyCaseNames) {}
  void holdEnding() override { held_.emplace(); }
  void releaseEnding() override { held_.reset(); }
  int noteLiveCopy(std::string_view name) override { return addLiveCopy(name); }
  void forgetLiveCopy(std::string_view name) override { dropLiveCopy(name); }

  OpenResult createNew(std::string_view name) override { return createNewFile(name); }
  int copyContent(std::string_view original, CopyStart start, OpenFile& copy) override {
    return copyContentOf(resolveName(original, anyCaseNames_), start,
                         static_cast<PosixFile&>(copy).descriptor());
  }
  OpenResult reopen(std::string_view name, FileAccess access) override {
    return openDescriptor(std::string(name), accessFlags(access));
  }
  std::string renameTarget(std::string_view image) override {
    return resolveName(image, anyCaseNames_);
  }
  int renameOver(const std::string& copy, const std::string& target) override {
    return ::rename(copy.c_str(), target.c_str()) == 0 ? 0 : lastError();
  }
  int removeFile(std::string_view name) override {
    // The name goes through a buffer of its own, not the heap.
    char path[PATH_MAX];
    if (name.size() >= sizeof path) return errorNumberFromErrno(ENAMETOOLONG);
    path[name.copy(path, name.size())] = '\0';
    return ::unlink(path) == 0 ? 0 : lastError();
  }

 private:
  const std::vector<std::string>& anyCaseNames_;
  std::optional<EndingSignalsHeld> held_;
};

}  // namespace

PosixFileSystem::PosixFileSystem(std::vector<std::string> anyCaseNames)
    : anyCaseNames_(std::move(anyCaseNames)) {
  std::signal(SIGXFSZ, SIG_IGN);
}

OpenResult PosixFileSystem::openExisting(std::string_view name, FileAccess access) {
  return openDescriptor(resolveName(name, anyCaseNames_), accessFlags(access));
}

OpenResult PosixFileSystem::createNew(std::string_view name) { return createNewFile(name); }

int PosixFileSystem::creationFailure() {
  return ::access(".", W_OK | X_OK) == 0 ? 0 : lastError();
}

EntryKind PosixFileSystem::entryKind(std::string_view name) {
  struct stat status;
  if (::lstat(resolveName(name, anyCaseNames_).c_str(), &status) != 0) {
    // A folder on the way that is missing, or a file, holds no such entry either.
    return errno == ENOENT || errno == ENOTDIR ? EntryKind::none : EntryKind::unknown;
  }
  if (S_ISDIR(status.st_mode)) return EntryKind::folder;
  if (S_ISLNK(status.st_mode)) return EntryKind::symbolicLink;
  if (!S_ISREG(status.st_mode)) return EntryKind::special;
  return status.st_nlink == 1 ? EntryKind::soleFile : EntryKind::fileWithOtherNames;
}

bool PosixFileSystem::sameFile(std::string_view first, std::string_view second) {
  struct stat a;
  struct stat b;
  return ::stat(resolveName(first, anyCaseNames_).c_str(), &a) == 0 &&
         ::stat(resolveName(second, anyCaseNames_).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

OpenResult PosixFileSystem::createCopy(std::string_view copyName,
                                       std::optional<std::string_view> original, CopyStart start,
                                       FileAccess access) {
  PosixCopyCalls calls(anyCaseNames_);
  return createCopyThrough(calls, copyName, original, start, access);
}

IoResult PosixFileSystem::replaceWithCopies(const std::vector<CopyReplacement>& replacements) {
  PosixCopyCalls calls(anyCaseNames_);
  return replaceWithCopiesThrough(calls, replacements);
}

int PosixFileSystem::removeCopy(std::string_view copyName) {
  PosixCopyCalls calls(anyCaseNames_);
  return removeCopyThrough(calls, copyName);
}

}  // namespace vexar::platform
