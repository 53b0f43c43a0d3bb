#include "platform/posix/live_copies_posix.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cerrno>
#include <cstring>

#include "platform/posix/os_error_posix.h"

namespace vexar::platform {
namespace {

// A name is written only while its place is not live, and published by
// setting live last, so that a handler never reads half a name.
struct LiveCopy {
  char name[PATH_MAX] = {};  // the folder of an export's copies may be deep
  std::atomic<bool> live{false};
};
static_assert(std::atomic<bool>::is_always_lock_free,
              "a signal handler may only use lock-free atomics");

// An atomic run has three copies at a time.
LiveCopy liveCopies[8];

bool holds(const LiveCopy& copy, std::string_view name) {
  return copy.live.load() && std::strlen(copy.name) == name.size() &&
         std::memcmp(copy.name, name.data(), name.size()) == 0;
}

}  // namespace

int addLiveCopy(std::string_view name) {
  if (name.size() >= sizeof liveCopies[0].name) return errorNumberFromErrno(ENAMETOOLONG);
  for (LiveCopy& copy : liveCopies) {
    if (copy.live.load()) continue;
    std::memcpy(copy.name, name.data(), name.size());
    copy.name[name.size()] = '\0';
    copy.live.store(true);
    return 0;
  }
  return errorNumberFromErrno(EMFILE);
}

void dropLiveCopy(std::string_view name) {
  for (LiveCopy& copy : liveCopies) {
    if (holds(copy, name)) copy.live.store(false);
  }
}

void removeLiveCopies() {
  for (LiveCopy& copy : liveCopies) {
    if (copy.live.exchange(false)) ::unlink(copy.name);
  }
}

}  // namespace vexar::platform
