#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converted/plan_images.h"
#include "converted/run_stop.h"
#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar {

// One channel line as the run converted it: its number, counted from 1 with
// the header, its text, and its step's values as far as they were computed.
struct ConvertedLine {
  int number = 0;
  std::string text;
  ChannelStep step;
};

// A plan as the run converts it in memory, made by one run over it.
struct ConvertedPlan {
  PlanImages images;
  // The header lines that the run read.
  std::vector<std::string> header;
  // The channel lines that the run got through, in order.
  std::vector<ConvertedLine> lines;
  // The channel line that stops the run, with what its step computed before
  // the failure; nothing when the run stops elsewhere or gets through.
  std::optional<ConvertedLine> stoppingLine;
  // Where and why the run stops, as check tells it; set exactly when the
  // images tell a failure.
  std::optional<RunStop> stop;
};

// Told each channel line that the run got through, as it is converted.
using ConvertedLineVisit = std::function<void(const ConvertedLine& line)>;

// Makes the run over the plan at the path of the disk as if it were the
// Vexar.Chn of a folder that holds nothing else; reads the plan once and
// writes nothing. Given a visit, the lines that the run got through go to
// it one by one and the plan holds none of them.
ConvertedPlan convertPlanFile(platform::FileSystem& disk, const std::string& path,
                              const ConvertedLineVisit& visit = {});

// The same over a plan given as bytes.
ConvertedPlan convertPlanBytes(std::string_view planBytes, const ConvertedLineVisit& visit = {});

}  // namespace vexar
