#include "platform/win32/live_copies_win32.h"

#include <windows.h>

#include <atomic>
#include <cwchar>

#include "platform/win32/os_error_win32.h"

namespace vexar::platform {
namespace {

struct LiveCopy {
  wchar_t name[MAX_PATH] = {};
  bool live = false;
};

// An atomic run has three copies at a time. The flag is taken by the run's
// thread for each change and by the handler for good.
struct LiveCopies {
  LiveCopy copies[8];
  std::atomic_flag taken = ATOMIC_FLAG_INIT;
};
LiveCopies liveCopies;

void take() {
  while (liveCopies.taken.test_and_set()) ::Sleep(1);
}

}  // namespace

LiveCopiesHeld::LiveCopiesHeld() { take(); }
LiveCopiesHeld::~LiveCopiesHeld() { liveCopies.taken.clear(); }

int addLiveCopy(std::wstring_view name) {
  if (name.size() >= MAX_PATH) return errorNumberFromSystemError(ERROR_FILENAME_EXCED_RANGE);
  for (LiveCopy& copy : liveCopies.copies) {
    if (copy.live) continue;
    std::wmemcpy(copy.name, name.data(), name.size());
    copy.name[name.size()] = L'\0';
    copy.live = true;
    return 0;
  }
  return errorNumberFromSystemError(ERROR_TOO_MANY_OPEN_FILES);
}

void dropLiveCopy(std::wstring_view name) {
  for (LiveCopy& copy : liveCopies.copies) {
    if (copy.live && name == copy.name) copy.live = false;
  }
}

void removeLiveCopies() {
  take();
  for (LiveCopy& copy : liveCopies.copies) {
    if (copy.live) ::DeleteFileW(copy.name);
    copy.live = false;
  }
}

}  // namespace vexar::platform
