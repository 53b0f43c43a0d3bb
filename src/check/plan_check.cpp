#include "check/plan_check.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "check/header_finding.h"
#include "check/line_findings.h"
#include "converted/failure_text.h"
#include "converted/plan_bytes_folder.h"
#include "converted/run_stop.h"
#include "errors/run_error.h"
#include "files/plan_reader.h"
#include "files/run_files.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "platform/overlay_file_system.h"
#include "run/run_steps.h"
#include "synth/dividers.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr int kSlots = static_cast<int>(std::tuple_size_v<decltype(ToneMap::slots)>);

// The state of one check as it walks the plan.
class PlanCheck {
 public:
  PlanCheck(platform::FileSystem& disk, Findings& findings)
      : overlay_(disk, platform::OverlayFileSystem::Images::asOnDisk,
                 platform::OverlayFileSystem::Writes::dropped),
        scratch_(disk, platform::OverlayFileSystem::Images::noneOnDisk,
                 platform::OverlayFileSystem::Writes::dropped),
        findings_(findings) {}

  // The status of the whole check; the findings are not finished.
  int run();
  int channels() const { return channels_; }
  const std::optional<RunError>& failure() const { return failure_; }
  const std::optional<RunStop>& stop() const { return stop_; }

 private:
  bool openFiles();
  bool readHeader();
  void checkChannelLine(std::string_view line, bool lastLine);
  void checkChannelNumber(const ChannelRecord& record);
  void checkChannelZero(std::string_view line, const ChannelRecord& record);
  // The run's step for the line through the images; nothing when it fails,
  // and then imageFailed_ tells whether an image failed rather than the line.
  std::optional<ChannelStep> convertThrough(RunFiles& images, std::string_view line, bool lastLine);
  void finish();
  void noteTonePacking();
  void stopsHere(const RunError& failure, int line, int column, const std::string& why);
  std::string stopText(const RunError& failure) const;

  platform::OverlayFileSystem overlay_;
  platform::OverlayFileSystem scratch_;
  Findings& findings_;
  RunFiles files_;
  RunFiles scratchFiles_;
  const ToneTable table_ = loadToneTable();
  ToneMap map_;
  std::optional<RunError> failure_;
  // Where and why the run stops, as the first error finding tells it.
  std::optional<RunStop> stop_;
  int failureLine_ = 0;
  int lineNumber_ = 0;
  int channels_ = 0;
  bool lineFeedSeen_ = false;
  bool imageFailed_ = false;
  std::map<int, int> lineOfChannel_;
  std::array<int, kSlots> lineOfSlot_{};
};

std::string PlanCheck::stopText(const RunError& failure) const {
  if (!failure_) return stopsHereText(failure);
  return "; on its own this line stops the run with error " + std::to_string(failure.number) +
         " (the run stops first, at line " + std::to_string(failureLine_) + ")";
}

void PlanCheck::stopsHere(const RunError& failure, int line, int column, const std::string& why) {
  const std::string text = why + stopText(failure);
  findings_.add(line, column, Severity::error, "run-time-error", text);
  if (!failure_) {
    failure_ = failure;
    stop_ = RunStop{std::string(kPlanName), line, column, text};
    failureLine_ = line;
  }
}

bool PlanCheck::openFiles() {
  try {
    openRunFiles(overlay_, false, files_, kInMemoryPlanBlockSize);
    return true;
  } catch (const RunError& raised) {
    failure_ = raised;
    const std::string_view file = unopenedFile(files_);
    const std::string text = openFailureText(raised, file) + stopsHereText(raised);
    findings_.addForFile(file, Severity::error, "run-time-error", text);
    stop_ = RunStop{std::string(file), 0, 0, text};
    return false;
  }
}

bool PlanCheck::readHeader() {
  std::vector<std::string> header;
  for (lineNumber_ = 1; lineNumber_ <= kHeaderLines; ++lineNumber_) {
    try {
      const std::string_view line = readPlanLine(*files_.plan);
      header.emplace_back(line);
      lineFeedSeen_ = lineFeedSeen_ || line.find('\n') != std::string_view::npos;
    } catch (const RunError& raised) {
      stopsHere(raised, lineNumber_, 1, headerFailureText(raised, lineFeedSeen_));
      return false;
    }
  }
  lineNumber_ = kHeaderLines;
  findChannelInHeader(header, table_, findings_);
  return true;
}

void PlanCheck::checkChannelNumber(const ChannelRecord& record) {
  const auto [entry, first] = lineOfChannel_.try_emplace(record.channel, lineNumber_);
  if (first) return;
  const int earlierLine = entry->second;
  findings_.addMadeText(
      lineNumber_, static_cast<int>(kChannelFields[kChannelNumberField].column), Severity::warning,
      "repeated-channel", [&record, earlierLine] {
        const std::string channel = std::to_string(record.channel);
        return "channel " + channel + " is also on line " + std::to_string(earlierLine) +
               ": the tones of this line replace those of line " + std::to_string(earlierLine) +
               " in slots " + channel + " and " +
               std::to_string(kSecondToneSlotOffset + record.channel);
      });
  entry->second = lineNumber_;
}

void PlanCheck::checkChannelZero(std::string_view line, const ChannelRecord& record) {
  if (record.channel != 0) return;
  const ChannelField& channel = kChannelFields[kChannelNumberField];
  const std::string slotZero = "tone slot 0, which never reaches " + std::string(kToneImageName) +
                               " (the image holds the codes of slots 1 to 255)";
  const std::string_view tone = withoutOuterBlanks(columnText(line, kChannelFields[kFirstToneField]));
  findings_.add(lineNumber_, static_cast<int>(channel.column), Severity::warning, "channel-zero",
                (withoutOuterBlanks(columnText(line, channel)).empty()
                     ? std::string("the blank channel field reads as channel 0")
                     : std::string("channel 0")) +
                    (record.firstTone != 0 ? ": its first tone " + quoted(tone) +
                                                 " is lost, for it goes to " + slotZero
                                           : ": a first tone would go to " + slotZero));
}

void PlanCheck::checkChannelLine(std::string_view line, bool lastLine) {
  findTextProblems(line, lineNumber_, findings_);
  // After the run's stop every line goes on its own, through images that
  // hold nothing of the lines before; so does a line whose image failed.
  std::optional<ChannelStep> step =
      convertThrough(failure_ ? scratchFiles_ : files_, line, lastLine);
  if (!step && imageFailed_) step = convertThrough(scratchFiles_, line, lastLine);
  // Of a line that stops the run, its error tells what matters.
  const bool converted = step.has_value();
  if (!step) {
    // The record and dividers of a line that the run's step did not get
    // through; nothing to find when they themselves fail.
    const LineValues values = channelValuesOf(line);
    if (values.failure) return;
    step = values.step;
  }
  findDividerProblems(line, *step, lineNumber_, findings_);
  checkChannelNumber(step->record);
  if (converted) checkChannelZero(line, step->record);
}

std::optional<ChannelStep> PlanCheck::convertThrough(RunFiles& images, std::string_view line,
                                                     bool lastLine) {
  imageFailed_ = false;
  if (&images == &scratchFiles_) {
    if (!scratchFiles_.receiveImage) openRunImages(scratch_, false, scratchFiles_);
    rewindImage(*scratchFiles_.receiveImage);
    rewindImage(*scratchFiles_.transmitImage);
  }
  ChannelStep step;
  try {
    convertChannelLine(line, *images.receiveImage, *images.transmitImage, table_, map_, nullptr,
                       step);
    for (const int slot : {step.record.channel + 0, kSecondToneSlotOffset + step.record.channel}) {
      if (slot >= 0 && slot < kSlots) lineOfSlot_[static_cast<std::size_t>(slot)] = lineNumber_;
    }
    return step;
  } catch (const RunError& raised) {
    const FailureText why = explainLineFailure(raised, step, line, lastLine, images, table_);
    stopsHere(raised, lineNumber_, why.column, why.text);
    imageFailed_ = raised.place == ErrorPlace::appendToReadOnlyImage ||
                   raised.place == ErrorPlace::appendToImage ||
                   raised.place == ErrorPlace::shortWrite;
    return std::nullopt;
  }
}

void PlanCheck::finish() {
  if (failure_) return;
  try {
    finishImages(*files_.receiveImage, *files_.transmitImage, *files_.toneImage, map_);
  } catch (const RunError& raised) {
    const std::string text = imageFailureText(raised, {}) + stopText(raised);
    findings_.addForFile(readOnlyImage(files_), Severity::error, "run-time-error", text);
    stop_ = RunStop{std::string(readOnlyImage(files_)), 0, 0, text};
    failure_ = raised;
  }
}

void PlanCheck::noteTonePacking() {
  int empty = 0;
  int offset = 0;
  for (int slot = 1; slot < kSlots; ++slot) {
    const bool filled = !map_.slots[static_cast<std::size_t>(slot)].empty();
    if (!filled) {
      if (empty == 0) empty = slot;
      continue;
    }
    if (empty != 0) {
      const int line = lineOfSlot_[static_cast<std::size_t>(slot)];
      const FieldIndex field = slot < kSecondToneSlotOffset ? kFirstToneField : kSecondToneField;
      findings_.add(line, static_cast<int>(kChannelFields[field].column), Severity::note,
                    "tone-packing",
                    "the tone image holds the codes of the filled slots packed together: slot " +
                        std::to_string(empty) + " is empty, so the code of slot " +
                        std::to_string(slot) + " lies at offset " + std::to_string(offset) +
                        " of " + std::string(kToneImageName) + ", not at its slot number");
      return;
    }
    ++offset;
  }
}

int PlanCheck::run() {
  if (openFiles() && readHeader()) {
    try {
      while (!atEndOfPlan(*files_.plan)) {
        ++lineNumber_;
        const std::string line(readPlanLine(*files_.plan));
        ++channels_;
        checkChannelLine(line, atEndOfPlan(*files_.plan));
      }
      finish();
      if (!failure_) noteTonePacking();
    } catch (const RunError& raised) {
      stopsHere(raised, lineNumber_, 1,
                planReadFailure(raised, "a line longer than 32,750 characters"));
    }
  }
  closeAllFiles(files_, CloseFailure::stopClosing);
  closeAllFiles(scratchFiles_, CloseFailure::stopClosing);
  if (failure_) return failure_->number;
  return findings_.count(Severity::warning) > 0 ? 1 : 0;
}

}  // namespace

CheckOutcome checkPlanWith(platform::FileSystem& disk, Findings& findings) {
  PlanCheck check(disk, findings);
  const int status = check.run();
  return {status, check.channels(), check.failure(), check.stop()};
}

int checkPlan(platform::FileSystem& disk, bool writeAll, const Findings::Output& output) {
  Findings findings(writeAll, output);
  const CheckOutcome outcome = checkPlanWith(disk, findings);
  findings.finish(outcome.channels);
  return outcome.status;
}

// The plan's bytes in a folder of their own, where the images can be made.
class PlanBytesDisk {
 public:
  explicit PlanBytesDisk(std::string_view planBytes)
      : folder_(planBytes), disk_(folder_, platform::OverlayFileSystem::Images::noneOnDisk) {}
  platform::FileSystem& disk() { return disk_; }

 private:
  PlanBytesFolder folder_;
  platform::OverlayFileSystem disk_;
};

int checkPlanOf(std::string_view planBytes, Findings& findings) {
  PlanBytesDisk plan(planBytes);
  return PlanCheck(plan.disk(), findings).run();
}

}  // namespace vexar
