#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converted/failure_text.h"
#include "converted/plan_images.h"
#include "converted/run_stop.h"
#include "errors/run_error.h"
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

// A visit that holds none of the lines, for a caller that needs the
// images and the stop alone.
ConvertedLineVisit noLinesHeld();

// Makes the run over the plan at the path of the disk as if it were the
// Vexar.Chn of a folder that holds nothing else; reads the plan once and
// writes nothing. Given a visit, the lines that the run got through go to
// it one by one and the plan holds none of them.
ConvertedPlan convertPlanFile(platform::FileSystem& disk, const std::string& path,
                              const ConvertedLineVisit& visit = {});

// The same over a plan given as bytes.
ConvertedPlan convertPlanBytes(std::string_view planBytes, const ConvertedLineVisit& visit = {});

// A channel line converted on its own, as the only line of a plan, through
// images that hold nothing of other lines: its step as far as it was
// computed and, where it fails there, the failure and why.
struct LineAlone {
  ChannelStep step;
  std::optional<RunError> failure;
  FailureText why;
};

// What a walk of the plan meets, told in the plan's order.
class PlanWalkVisitor {
 public:
  virtual ~PlanWalkVisitor() = default;
  // The header lines, once the four are read.
  virtual void header(const std::vector<std::string>& lines) = 0;
  // Each channel line that the run got through.
  virtual void line(const ConvertedLine& line) = 0;
  // Where and why the run stops; the channel line that stops it, if one
  // does, with what its step computed before the failure; that line on its
  // own, where an image refused its record.
  virtual void stop(const RunStop& stop, const RunError& failure, const ConvertedLine* line,
                    const LineAlone* alone) = 0;
  // Each line after the channel line that stops the run, on its own.
  virtual void lineAfterStop(const ConvertedLine& line, const LineAlone& alone) = 0;
  // The plan can be read no further after that stop: the number of the line
  // being read, or of the line read last when the read that looks for a
  // further line fails, and the failure.
  virtual void unreadAfterStop(int lineNumber, const RunError& failure) = 0;
};

// The run over the plan of the folder, meeting the folder's images as they
// are and writing nothing, then on past a channel line that stops it: each
// later line converted on its own, so that one failure hides no other.
// Reads the plan once; memory that runs out goes up as std::bad_alloc. The
// plan given back holds none of the lines.
ConvertedPlan walkPlan(platform::FileSystem& folder, PlanWalkVisitor& visitor);

}  // namespace vexar
