#pragma once

#include <string>

#include "run/run_steps.h"

namespace vexar {

// One channel line as the run reads it: its number in the plan (counted from
// 1 with the header), its bytes and what it gives. A line after the run's
// stop is converted on its own, through nothing of the lines before it.
struct ListedLine {
  int planLine = 0;
  std::string text;
  ChannelStep step;
  bool afterStop = false;
};

}  // namespace vexar
