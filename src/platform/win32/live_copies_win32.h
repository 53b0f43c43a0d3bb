#pragma once

#include <string_view>

namespace vexar::platform {

// The copies of an atomic run that exist and have not yet replaced their
// images, kept where the console control handler, which runs on a thread of
// its own, can remove them.

// While one lives, the handler waits before it removes any copy: a step
// that must not be cut in two (a creation and its noting down, the renames
// of a commit) runs inside it.
class LiveCopiesHeld {
 public:
  LiveCopiesHeld();
  ~LiveCopiesHeld();
  LiveCopiesHeld(const LiveCopiesHeld&) = delete;
  LiveCopiesHeld& operator=(const LiveCopiesHeld&) = delete;
};

// Inside a LiveCopiesHeld. 0, or the run-time error number when the name
// does not fit or every place is taken.
int addLiveCopy(std::wstring_view name);
void dropLiveCopy(std::wstring_view name);

// Removes every live copy, once no step holds them: for the console control
// handler.
void removeLiveCopies();

}  // namespace vexar::platform
