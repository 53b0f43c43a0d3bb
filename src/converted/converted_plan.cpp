#include "converted/converted_plan.h"

#include "converted/failure_text.h"
#include "converted/plan_alone_folder.h"
#include "files/image_file.h"
#include "files/plan_reader.h"
#include "platform/overlay_file_system.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

RunStop unexplainedStop(const RunError& failure) {
  return {std::string(kPlanName), 0, 0,
          "the run stops with error " + std::to_string(failure.number)};
}

bool isImageFailure(const RunError& failure) {
  return failure.place == ErrorPlace::appendToReadOnlyImage ||
         failure.place == ErrorPlace::appendToImage || failure.place == ErrorPlace::shortWrite;
}

// What the run's hooks gave of the plan up to its stop.
struct LinesRead {
  std::size_t headerLines = 0;
  // Whether a header line holds a line feed.
  bool lineFeedSeen = false;
  // The channel line last read.
  ConvertedLine current;
};

// The stop of a run, in check's words; the files tell which image is
// read-only and which file did not open.
RunStop explainedStop(const RunError& failure, const StopPlace* at, const LinesRead& read,
                      const RunFiles& files) {
  const std::string stops = stopsHereText(failure);
  if (!at) {
    // Memory ran out, or a file could not be opened.
    if (failure.place == ErrorPlace::outOfMemory) return unexplainedStop(failure);
    const std::string_view file = unopenedFile(files);
    return {std::string(file), 0, 0, openFailureText(failure, file) + stops};
  }
  if (read.headerLines < static_cast<std::size_t>(kHeaderLines)) {
    return {std::string(kPlanName), at->lineNumber, 1,
            headerFailureText(failure, read.lineFeedSeen) + stops};
  }
  if (at->step) {
    const FailureText why = explainLineFailure(failure, *at->step, read.current.text, at->lastLine,
                                               files, loadToneTable());
    return {std::string(kPlanName), at->lineNumber, why.column, why.text + stops};
  }
  if (failure.place == ErrorPlace::readChannelPlan ||
      failure.place == ErrorPlace::planLineTooLong || failure.place == ErrorPlace::planPastEnd) {
    return {std::string(kPlanName), at->lineNumber, 1,
            planReadFailure(failure, "a line longer than 32,750 characters") + stops};
  }
  // The images' end, after the last line.
  return {std::string(readOnlyImage(files)), 0, 0, imageFailureText(failure, {}) + stops};
}

// Lines converted each on its own, through images of their own that are
// emptied before each line and keep nothing.
class LinesAlone {
 public:
  explicit LinesAlone(platform::FileSystem& folder)
      : scratch_(folder, platform::OverlayFileSystem::Images::noneOnDisk,
                 platform::OverlayFileSystem::Writes::dropped) {}
  LinesAlone(const LinesAlone&) = delete;
  LinesAlone& operator=(const LinesAlone&) = delete;
  ~LinesAlone() { closeAllFiles(files_, CloseFailure::stopClosing); }

  LineAlone convert(std::string_view line, bool lastLine) {
    if (!files_.receiveImage) openRunImages(scratch_, false, files_);
    rewindImage(*files_.receiveImage);
    rewindImage(*files_.transmitImage);
    LineAlone alone;
    try {
      convertChannelLine(line, *files_.receiveImage, *files_.transmitImage, table_, map_, nullptr,
                         alone.step);
    } catch (const RunError& raised) {
      alone.failure = raised;
      alone.why = explainLineFailure(raised, alone.step, line, lastLine, files_, table_);
    }
    return alone;
  }

 private:
  platform::OverlayFileSystem scratch_;
  RunFiles files_;
  const ToneTable table_ = loadToneTable();
  ToneMap map_;
};

// After the channel line that stops the run: the rest of the plan, read on
// from where the run left it, each line on its own.
void walkPastStop(PlanReader& plan, int stopLine, LinesAlone& alone, PlanWalkVisitor& visitor) {
  ConvertedLine line;
  line.number = stopLine;
  try {
    while (!atEndOfPlan(plan)) {
      ++line.number;
      line.text = readPlanLine(plan);
      const bool lastLine = atEndOfPlan(plan);
      const LineAlone converted = alone.convert(line.text, lastLine);
      line.step = converted.step;
      visitor.lineAfterStop(line, converted);
    }
  } catch (const RunError& raised) {
    visitor.unreadAfterStop(line.number, raised);
  }
}

ConvertedPlan convertPlanIn(platform::FileSystem& folder, const ConvertedLineVisit& visit,
                            PlanWalkVisitor* walk) {
  ConvertedPlan plan;
  LinesRead read;
  ConvertedLine& current = read.current;
  PlanRunHooks hooks;
  hooks.folderImages = walk != nullptr;
  hooks.memoryFailureGoesUp = walk != nullptr;
  hooks.onLine = [&](int lineNumber, std::string_view line) {
    if (lineNumber <= kHeaderLines) {
      plan.header.emplace_back(line);
      read.headerLines = plan.header.size();
      read.lineFeedSeen = read.lineFeedSeen || line.find('\n') != std::string_view::npos;
      if (walk && lineNumber == kHeaderLines) walk->header(plan.header);
      return;
    }
    current.text = line;
  };
  hooks.onConverted = [&](int lineNumber, const ChannelStep& step) {
    current.number = lineNumber;
    current.step = step;
    if (walk) {
      walk->line(current);
    } else if (visit) {
      visit(current);
    } else {
      plan.lines.push_back(current);
    }
  };
  hooks.onStop = [&](const RunError& failure, const StopPlace* at, RunFiles& files) {
    plan.stop = explainedStop(failure, at, read, files);
    if (at && at->step) plan.stoppingLine = ConvertedLine{at->lineNumber, current.text, *at->step};
    if (!walk) return;
    LinesAlone alone(folder);
    std::optional<LineAlone> stoppingAlone;
    if (plan.stoppingLine && isImageFailure(failure)) {
      stoppingAlone = alone.convert(plan.stoppingLine->text, at->lastLine);
    }
    walk->stop(*plan.stop, failure, plan.stoppingLine ? &*plan.stoppingLine : nullptr,
               stoppingAlone ? &*stoppingAlone : nullptr);
    if (plan.stoppingLine) walkPastStop(*files.plan, at->lineNumber, alone, *walk);
  };
  plan.images = computePlanImages(folder, hooks);
  return plan;
}

}  // namespace

ConvertedLineVisit noLinesHeld() {
  return [](const ConvertedLine&) {};
}

ConvertedPlan convertPlanFile(platform::FileSystem& disk, const std::string& path,
                              const ConvertedLineVisit& visit) {
  PlanAloneFolder folder(disk, path);
  return convertPlanIn(folder, visit, nullptr);
}

ConvertedPlan convertPlanBytes(std::string_view planBytes, const ConvertedLineVisit& visit) {
  PlanAloneFolder folder(planBytes);
  return convertPlanIn(folder, visit, nullptr);
}

ConvertedPlan walkPlan(platform::FileSystem& folder, PlanWalkVisitor& visitor) {
  return convertPlanIn(folder, {}, &visitor);
}

}  // namespace vexar
