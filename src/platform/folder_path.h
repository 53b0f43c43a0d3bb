#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexar::platform {

// The folders that a path names on its way, from the first: "a", "a/b" and
// "a/b/c" for "a/b/c". A separator at the start, doubled or at the end adds
// no folder of its own.
std::vector<std::string> foldersOnPath(std::string_view path, std::string_view separators);

}  // namespace vexar::platform
