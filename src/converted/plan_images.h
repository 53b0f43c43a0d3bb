#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/run_error.h"
#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar {

// Where a code of the tone image comes from: its slot, and the plan line
// (counted from 1 with the header) whose tone filled it last.
struct ToneCodeSource {
  int slot = 0;
  int planLine = 0;
};

// What a run of the plan leaves in a folder that holds no images: each
// synthesizer image's records and trailer, the tone codes; up to a failure,
// the bytes appended before it and no trailers.
struct PlanImages {
  std::string receive;
  std::string transmit;
  std::string tone;
  // The run-time error that would stop the run, if any.
  std::optional<RunError> failure;
  // For each record of the synthesizer images, by its index, the number of
  // the plan line (counted from 1 with the header) that gave it. A line that
  // fails is the last entry, also when it appended nothing.
  std::vector<int> recordLines;
  // For each code of the tone image, by its index, where it comes from; empty
  // when the run fails.
  std::vector<ToneCodeSource> toneCodes;
};

// Makes the run over the plan of the disk without writing to the disk, with
// no screen and no key wait. The hooks are told of each line and of the
// stop as the run's own are. Given onLineAfterStop, a channel line that
// stops the run is followed by the lines after it, read on from where the
// run left the plan, up to its end or to a line that cannot be read: the
// plan is opened once all the same.
PlanImages computePlanImages(platform::FileSystem& disk, const PlanLineHook& onLine = {},
                             const ConvertedLineHook& onConverted = {},
                             const LineFailureHook& onFailure = {},
                             const PlanLineHook& onLineAfterStop = {});

// The same run over a plan that is on no disk: its bytes as given, in a
// folder of its own.
PlanImages computePlanImagesOf(std::string_view planBytes);

}  // namespace vexar
