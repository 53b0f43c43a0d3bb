#pragma once

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "run/run_test_support.h"

namespace vexar {

// How a run over the memory file system ended.
struct RunEnd {
  int status = 0;
  std::vector<std::string> rows;  // rows 1 to 25, without trailing blanks
  std::vector<std::string> closeOrder;
  Snapshot files;
};

// A run that met no fault, as it went: its operations, the cursor's row as
// each of them was asked, and how it ended.
struct FaultFreeRun {
  std::vector<MemoryFileSystem::LoggedOperation> operations;
  std::vector<int> cursorRows;
  RunEnd end;
};

// How the same run ends under the fault, by the file rules alone: the
// fault-free run's operations are replayed on the files as they were before
// it, each failing one as those rules take it (an image not found is
// created, a refused opening falls back to writing only, then to reading
// only), until a failure stops the run; then come the report below what was
// shown by then and the closing after the error, which ignores a failing
// close and stops there, and an atomic run's removal of its copies.
RunEnd expectedEndUnderFault(const FaultFreeRun& run, const FileContents& before,
                             const MemoryFileSystem::Fault& fault, bool atomic);

}  // namespace vexar
