#pragma once

#include <string>

#include "platform/memory_file_system.h"
#include "run/run_conversion.h"
#include "screen/console_output.h"

namespace vexar {

// What a run over a folder in memory left on its console.
struct MemoryRun {
  int status = 0;
  std::string shown;  // every byte the console was given
};

// The run as the command line makes it, its screen shown through a
// recording console of 80 columns and 25 rows (a terminal or not); the key
// wait returns at once.
MemoryRun runInMemory(MemoryFileSystem& files, const RunSettings& run = {},
                      const ScreenSettings& screen = {}, bool terminal = false);

// The run over a plan alone in a folder of its own: its status and the
// images it leaves, each named and in hex or "none", one line each.
struct PlanRun {
  int status = 0;
  std::string images;
};

PlanRun runOfPlan(const std::string& plan);

}  // namespace vexar
