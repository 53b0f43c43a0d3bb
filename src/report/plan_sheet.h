#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converted/converted_plan.h"
#include "converted/plan_images.h"
#include "finding/finding.h"
#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar {

// One finding of check: its place (line 0 for a file as a whole), and the
// text that check writes after the place.
struct SheetFinding {
  int line = 0;
  int column = 0;
  Severity severity = Severity::error;
  std::string_view file;  // of a finding for a file as a whole
  std::string_view text;
};

// The findings of check in their order, held compactly: a plan can have a
// finding or two on every line. Their texts lie one after another in blocks
// that are never moved, so that none is copied as more come.
class SheetFindings {
 public:
  class Iterator {
   public:
    Iterator(const SheetFindings& findings, std::size_t at) : findings_(&findings), at_(at) {}
    SheetFinding operator*() const { return (*findings_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    const SheetFindings* findings_;
    std::size_t at_;
  };

  // Holds a copy of the finding's file and text.
  void add(const SheetFinding& finding);
  std::size_t size() const { return held_.size(); }
  bool empty() const { return held_.empty(); }
  SheetFinding operator[](std::size_t index) const;
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, held_.size()}; }

 private:
  struct Held {
    int line;
    int column;
    Severity severity;
    std::uint32_t block;
    std::uint32_t start;  // of the file, the text right after it
    std::uint32_t fileSize;
    std::uint32_t textSize;
  };
  std::deque<Held> held_;
  std::deque<std::string> blocks_;
};

// Everything the printed sheet tells of a plan, computed in memory as a run
// would make the images. The channel lines are not held: the sheet visits
// them one by one as the run converts the plan's bytes again.
struct PlanSheet {
  // The error of a plan that cannot be read at all; then nothing else is set.
  int planError = 0;
  std::string title;  // the plan's first header line
  std::uint64_t planSize = 0;
  std::uint32_t planCrc32 = 0;
  std::string planBytes;
  // The number of channel lines that the run got through, then the one that
  // stops it with the values it gives on its own (none when they themselves
  // fail).
  std::size_t convertedLines = 0;
  std::optional<ConvertedLine> stoppingLine;
  std::optional<ChannelStep> stoppingValues;
  PlanImages images;
  SheetFindings findings;
  std::string checkSummary;  // "8 channels read, 0 errors, ..."
};

// Each channel line of the sheet in order, with its values (none where they
// fail) and whether it stops the run.
using SheetLineVisit =
    std::function<void(const ConvertedLine& line, const ChannelStep* step, bool stopsRun)>;
void forEachSheetLine(const PlanSheet& sheet, const SheetLineVisit& visit);
std::size_t sheetLineCount(const PlanSheet& sheet);

PlanSheet collectPlanSheet(platform::FileSystem& files);

}  // namespace vexar
