/*
 * Collects the leading parts of a path that end in a name, in one pass over its characters.
 */
#include "platform/folder_path.h"

namespace vexar::platform {

std::vector<std::string> foldersOnPath(std::string_view path, std::string_view separators) {
  std::vector<std::string> folders;
  for (std::size_t end = 0; end < path.size(); ++end) {
    const bool lastCharacter = end + 1 == path.size();
    const bool atSeparator = separators.find(path[end]) != std::string_view::npos;
    const bool afterName = end > 0 && separators.find(path[end - 1]) == std::string_view::npos;
    // For "a//b" the first separator yields "a", the second follows no name and yields nothing,
    // and the last character yields the whole path.
    if (atSeparator && afterName) folders.emplace_back(path.substr(0, end));
    if (lastCharacter && !atSeparator) folders.emplace_back(path);
  }
  return folders;
}

}  // namespace vexar::platform
