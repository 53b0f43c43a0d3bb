#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vexar {

// A file that a command writes whole, in place of whatever its path holds.
struct FileToWrite {
  std::string path;
  std::string bytes;
};

// How writing the files ended: error 0, or the file that failed with its
// error and the number of files already replaced (only a rename can fail
// after the first replacement, and those stay replaced).
struct ReplacementFailure {
  std::size_t file = 0;
  int error = 0;
  std::size_t replaced = 0;
};

// Writes all the files or none: each goes into a new copy beside it
// ("PATH.vexar-new" and on), and only when every copy is written and on the
// disk are they renamed over their paths. An existing file must open for
// writing and be an ordinary file of its own: a link, a pipe, a folder or a
// file with other names is refused with the access-denied error, as a rename
// would not replace it alone. A copy keeps the permissions, owner and group
// of the file it replaces. After a failure no copy is left.
ReplacementFailure replaceFiles(platform::FileSystem& files, const std::vector<FileToWrite>& targets);

}  // namespace vexar
