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

// What a caller that visits the plan is told as the run goes.
struct ConvertedPlanVisit {
  // Each channel line that the run gets through, as it is converted, with
  // the plan as far as the run has got (its header read, no line held).
  std::function<void(const ConvertedPlan& plan, const ConvertedLine& line)> line;
  // Each line after a channel line that stops the run, its number and its
  // text, read on from where the run left the plan until it ends or a line
  // cannot be read.
  std::function<void(int lineNumber, std::string_view text)> lineAfterStop;
};

// A visit that holds none of the lines, for a caller that needs the
// images and the stop alone.
ConvertedPlanVisit noLinesHeld();

// Makes the run over the plan at the path of the disk as if it were the
// Vexar.Chn of a folder that holds nothing else; reads the plan once and
// writes nothing. Given a visit of the lines, the lines that the run got
// through go to it one by one and the plan holds none of them.
ConvertedPlan convertPlanFile(platform::FileSystem& disk, const std::string& path,
                              const ConvertedPlanVisit& visit = {});

// The same over a plan given as bytes.
ConvertedPlan convertPlanBytes(std::string_view planBytes, const ConvertedPlanVisit& visit = {});

}  // namespace vexar
