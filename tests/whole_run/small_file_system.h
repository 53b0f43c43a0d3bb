#pragma once

#include <cstddef>
#include <string>

#include "child_process.h"
#include "run_directory.h"

namespace vexar {

// How much a file system of the run's own takes beyond the files it starts
// with: new files (inodes), and bytes, which the system rounds up to whole
// pages.
struct FileSystemRoom {
  int newFiles;
  std::size_t bytes;
};

struct SmallFileSystemRun {
  bool made = false;    // false when the system lets no such file system be made
  std::string failure;  // why not
  ProcessResult run;
};

// Runs vexar as runVexarIn does, but in a file system of its own that holds
// the directory's files and has no more room than given: a tmpfs mounted in a
// user and mount namespace of the run's own (unshare), which needs no
// privilege and is seen by nothing else. Afterwards the directory holds the
// files that the run left there. A status above 128 may be a signal's.
SmallFileSystemRun runVexarOnSmallFileSystem(const RunDirectory& directory,
                                             const FileSystemRoom& room,
                                             const RunOptions& options = {});

}  // namespace vexar
