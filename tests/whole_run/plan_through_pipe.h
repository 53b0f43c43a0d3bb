#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "child_process.h"
#include "run_directory.h"

namespace vexar {

// The plan as a pipe that holds the header and the example channel and is
// held open for writing, so that the run waits for more after that channel.
class PlanThroughPipe {
 public:
  explicit PlanThroughPipe(const RunDirectory& directory);
  ~PlanThroughPipe();
  PlanThroughPipe(const PlanThroughPipe&) = delete;
  PlanThroughPipe& operator=(const PlanThroughPipe&) = delete;

  bool ready() const { return descriptor_ >= 0; }
  // From a thread of its own, more example channels for as long as the pipe
  // is open, so that the run keeps converting instead of waiting.
  void feedWithoutEnd();
  // The end of the plan.
  void close();

 private:
  int descriptor_ = -1;
  std::atomic<bool> feeding_{false};
  std::thread feeder_;
};

// Whether the image (or its copy) starts with the example channel's
// transmit record: the run then waits for more of a plan through a pipe.
std::function<bool(const ProcessResult&)> transmitRecordWritten(const RunDirectory& directory,
                                                                std::string_view image);

}  // namespace vexar
