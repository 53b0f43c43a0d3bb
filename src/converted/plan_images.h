#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/run_error.h"
#include "files/run_files.h"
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

// Where the run stops among the lines of the plan, as its failure hook tells
// it, kept beyond the hook.
struct StopPlace {
  int lineNumber = 0;
  std::optional<ChannelStep> step;
  bool lastLine = false;
};

// How the run over the plan meets its folder, and what it is told.
struct PlanRunHooks {
  PlanLineHook onLine;
  ConvertedLineHook onConverted;
  // Told the failure that stops the run, with its files as the stop leaves
  // them: the images that were opened, the plan read up to the stop. The
  // place is nothing where the run stops before it reads a line.
  std::function<void(const RunError& failure, const StopPlace* place, RunFiles& files)> onStop;
  // The images of the folder as they are, which the run meets as it would
  // (a read-only one, one that cannot be created), their appends dropped:
  // the images then hold nothing, nor the lines of their records. Else the
  // folder holds no images for the run, which makes them in memory.
  bool folderImages = false;
  // Memory that runs out goes up as std::bad_alloc rather than ending the
  // run with its error.
  bool memoryFailureGoesUp = false;
};

// Makes the run over the plan of the disk without writing to the disk, with
// no screen and no key wait.
PlanImages computePlanImages(platform::FileSystem& disk, const PlanRunHooks& hooks = {});

// The same run over a plan that is on no disk: its bytes as given, in a
// folder of their own.
PlanImages computePlanImagesOf(std::string_view planBytes);

}  // namespace vexar
