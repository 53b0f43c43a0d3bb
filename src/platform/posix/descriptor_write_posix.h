#pragma once

#include <string_view>

namespace vexar::platform {

// Writes all of the bytes to the open descriptor, again after an
// interruption. 0, or the errno of the write that failed.
int writeAll(int descriptor, std::string_view bytes);

}  // namespace vexar::platform
