#pragma once

#include <string_view>

namespace vexar::platform {

// The copies of an atomic run that exist and have not yet replaced their
// images, kept where a signal handler can read them. Added and dropped
// while the ending signals are held.

// 0, or the run-time error number when the name does not fit or every place
// is taken.
int addLiveCopy(std::string_view name);
void dropLiveCopy(std::string_view name);

// Removes every live copy. Only async-signal-safe calls: for the handler of
// an ending signal.
void removeLiveCopies();

}  // namespace vexar::platform
