/*
 * Carries the process's command-line words, raw output to the standard descriptors, and changes to
 * and creation of folders. Both output functions go through writeAll, but a failure is remembered
 * only for standard output, in a variable that standardOutputFailure later puts into words. Folder
 * creation reports run-time error numbers instead.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/descriptor_write_posix.h"
#include "platform/folder_path.h"
#include "platform/posix/os_error_posix.h"
#include "platform/system.h"

namespace vexar::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  // With argc 0 both ends are argv, giving an empty list; with argc 3 it takes argv[1] and
  // argv[2].
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    // A write may take only part: after 4 of 10 bytes, the next pass offers the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

namespace {

int outputFailure = 0;

// 0 when the name is a folder, or the failure of looking it up.
int folderFailure(const std::string& folder) {
  struct stat status;
  if (::stat(folder.c_str(), &status) != 0) return errorNumberFromErrno(errno);
  return S_ISDIR(status.st_mode) ? 0 : errorNumberFromErrno(ENOTDIR);
}

}  // namespace

void writeStandardOutput(std::string_view bytes) {
  const int failure = writeAll(STDOUT_FILENO, bytes);
  // Kept as a raw errno, since strerror needs that and not a run-time error number.
  if (failure != 0 && failure != EPIPE && outputFailure == 0) outputFailure = failure;
}

void writeStandardError(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }

std::string_view standardOutputFailure() {
  return outputFailure == 0 ? std::string_view() : std::string_view(std::strerror(outputFailure));
}

std::optional<std::string> enterDirectory(const std::string& path) {
  if (::chdir(path.c_str()) == 0) return std::nullopt;
  switch (errno) {
    case ENOENT: return "missing";
    case ENOTDIR: return "not a directory";
    case EACCES:
    case EPERM: return "permission denied";
    default: return std::string(std::strerror(errno));
  }
}

int makeFolders(const std::string& path) {
  for (const std::string& folder : foldersOnPath(path, "/")) {
    if (folderFailure(folder) == 0) continue;
    // Another process may make it at the same time.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return errorNumberOfCreation(errno);
    // EEXIST also comes when a plain file has the name; this second look then returns the ENOTDIR
    // error.
    if (const int failure = folderFailure(folder)) return failure;
  }
  return 0;
}

}  // namespace vexar::platform
