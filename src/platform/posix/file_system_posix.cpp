#include "platform/posix/file_system_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/posix/os_error_posix.h"

namespace vexar::platform {
namespace {

int lastError() { return errorNumberFromErrno(errno); }

class PosixFile : public OpenFile {
 public:
  explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
  ~PosixFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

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
    if (written < 0) return {0, lastError()};
    return {static_cast<std::size_t>(written), 0};
  }

  int setEnd(std::uint64_t position) override {
    struct stat status;
    if (::fstat(descriptor_, &status) != 0) return lastError();
    // Devices have no end to set; only an ordinary file is cut.
    if (!S_ISREG(status.st_mode)) return 0;
    int result;
    do {
      result = ::ftruncate(descriptor_, static_cast<off_t>(position));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : lastError();
  }

  int close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0 ? 0 : lastError();
  }

 private:
  int descriptor_;
};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The entry of the working directory that the name denotes: the exact
// spelling when present, else the first in byte order of those that differ
// only in letter case, else the name itself.
std::string resolveName(std::string_view name) {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return std::string(name);
  std::string chosen;
  bool exact = false;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view candidate(entry->d_name);
    if (!equalIgnoringCase(candidate, name)) continue;
    if (candidate == name) {
      exact = true;
      break;
    }
    if (chosen.empty() || candidate < chosen) chosen = std::string(candidate);
  }
  ::closedir(directory);
  return exact || chosen.empty() ? std::string(name) : chosen;
}

OpenResult openDescriptor(const std::string& path, int flags, mode_t mode = 0) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return {nullptr, lastError()};
  auto file = std::make_unique<PosixFile>(descriptor);
  struct stat status;
  if (::fstat(descriptor, &status) != 0) return {nullptr, lastError()};
  if (S_ISDIR(status.st_mode)) return {nullptr, errorNumberFromErrno(EISDIR)};
  return {std::move(file), 0};
}

}  // namespace

PosixFileSystem::PosixFileSystem() { std::signal(SIGXFSZ, SIG_IGN); }

OpenResult PosixFileSystem::openExisting(std::string_view name, FileAccess access) {
  const int flags = access == FileAccess::readWrite   ? O_RDWR
                    : access == FileAccess::writeOnly ? O_WRONLY
                                                      : O_RDONLY;
  return openDescriptor(resolveName(name), flags);
}

OpenResult PosixFileSystem::createNew(std::string_view name) {
  return openDescriptor(std::string(name), O_RDWR | O_CREAT | O_EXCL, 0666);
}

}  // namespace vexar::platform
