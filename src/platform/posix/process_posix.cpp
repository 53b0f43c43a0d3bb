#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system.h"

namespace vexar::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

namespace {

void writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void writeStandardOutput(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }
void writeStandardError(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }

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

}  // namespace vexar::platform
