#include "check/plan_check.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/header_finding.h"
#include "check/line_findings.h"
#include "converted/converted_plan.h"
#include "converted/plan_alone_folder.h"
#include "converted/run_stop.h"
#include "errors/run_error.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "run/run_steps.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

// The findings of one check, added as the walk of the plan meets each line.
class PlanCheck : public PlanWalkVisitor {
 public:
  explicit PlanCheck(Findings& findings) : findings_(findings) {}

  void header(const std::vector<std::string>& lines) override {
    findChannelInHeader(lines, table_, findings_);
  }
  void line(const ConvertedLine& line) override {
    ++channels_;
    findTextProblems(line.text, line.number, findings_);
    findStepProblems(line, line.step, true);
  }
  void stop(const RunStop& stop, const RunError& failure, const ConvertedLine* line,
            const LineAlone* alone) override;
  void lineAfterStop(const ConvertedLine& line, const LineAlone& alone) override {
    ++channels_;
    findTextProblems(line.text, line.number, findings_);
    findAloneProblems(line, alone);
  }
  void unreadAfterStop(int lineNumber, const RunError& failure) override {
    findings_.add(
        lineNumber, 1, Severity::error, "run-time-error",
        planReadFailure(failure, "a line longer than 32,750 characters") + onItsOwnText(failure));
  }

  int channels() const { return channels_; }
  // The note of a tone image whose codes do not lie at their slot numbers.
  void noteTonePacking(const std::vector<ToneCodeSource>& toneCodes);

 private:
  // What the line's step gives that the run would not stop at; converted
  // whether the run's step got through the line, tones and all.
  void findStepProblems(const ConvertedLine& line, const ChannelStep& step, bool converted);
  // The same of a line whose step failed, from its record and dividers
  // computed past the failure; nothing where they fail themselves.
  void findFailedStepProblems(const ConvertedLine& line);
  // The same of a line on its own, with the failure that stops it there.
  void findAloneProblems(const ConvertedLine& line, const LineAlone& alone);
  void checkChannelNumber(int lineNumber, const ChannelRecord& record);
  void checkChannelZero(const ConvertedLine& line, const ChannelRecord& record);
  std::string onItsOwnText(const RunError& failure) const {
    return "; on its own this line stops the run with error " + std::to_string(failure.number) +
           " (the run stops first, at line " + std::to_string(stopLine_) + ")";
  }

  Findings& findings_;
  const ToneTable table_ = loadToneTable();
  int channels_ = 0;
  int stopLine_ = 0;
  std::map<int, int> lineOfChannel_;
};

void PlanCheck::stop(const RunStop& stop, const RunError&, const ConvertedLine* line,
                     const LineAlone* alone) {
  stopLine_ = stop.line;
  if (line) {
    ++channels_;
    findTextProblems(line->text, line->number, findings_);
  }
  if (stop.line == 0) {
    findings_.addForFile(stop.file, Severity::error, "run-time-error", stop.text);
  } else {
    findings_.add(stop.line, stop.column, Severity::error, "run-time-error", stop.text);
  }
  if (!line) return;
  // An image refused the line's record: the line on its own tells the rest.
  if (alone) {
    findAloneProblems(*line, *alone);
  } else {
    findFailedStepProblems(*line);
  }
}

void PlanCheck::findFailedStepProblems(const ConvertedLine& line) {
  // The record's bytes may fail where its values do not.
  const LineValues values = channelValuesOf(line.text);
  if (!values.failure) findStepProblems(line, values.step, false);
}

void PlanCheck::findAloneProblems(const ConvertedLine& line, const LineAlone& alone) {
  if (!alone.failure) {
    findStepProblems(line, alone.step, true);
    return;
  }
  findings_.add(line.number, alone.why.column, Severity::error, "run-time-error",
                alone.why.text + onItsOwnText(*alone.failure));
  findFailedStepProblems(line);
}

void PlanCheck::findStepProblems(const ConvertedLine& line, const ChannelStep& step,
                                 bool converted) {
  findDividerProblems(line.text, step, line.number, findings_);
  checkChannelNumber(line.number, step.record);
  if (converted) checkChannelZero(line, step.record);
}

void PlanCheck::checkChannelNumber(int lineNumber, const ChannelRecord& record) {
  const auto [entry, first] = lineOfChannel_.try_emplace(record.channel, lineNumber);
  if (first) return;
  const int earlierLine = entry->second;
  findings_.addMadeText(lineNumber, static_cast<int>(kChannelFields[kChannelNumberField].column),
                        Severity::warning, "repeated-channel", [&record, earlierLine] {
                          const std::string channel = std::to_string(record.channel);
                          return "channel " + channel + " is also on line " +
                                 std::to_string(earlierLine) +
                                 ": the tones of this line replace those of line " +
                                 std::to_string(earlierLine) + " in slots " + channel + " and " +
                                 std::to_string(kSecondToneSlotOffset + record.channel);
                        });
  entry->second = lineNumber;
}

void PlanCheck::checkChannelZero(const ConvertedLine& line, const ChannelRecord& record) {
  if (record.channel != 0) return;
  const ChannelField& channel = kChannelFields[kChannelNumberField];
  const std::string slotZero = "tone slot 0, which never reaches " + std::string(kToneImageName) +
                               " (the image holds the codes of slots 1 to 255)";
  const std::string_view tone =
      withoutOuterBlanks(columnText(line.text, kChannelFields[kFirstToneField]));
  findings_.add(line.number, static_cast<int>(channel.column), Severity::warning, "channel-zero",
                (withoutOuterBlanks(columnText(line.text, channel)).empty()
                     ? std::string("the blank channel field reads as channel 0")
                     : std::string("channel 0")) +
                    (record.firstTone != 0 ? ": its first tone " + quoted(tone) +
                                                 " is lost, for it goes to " + slotZero
                                           : ": a first tone would go to " + slotZero));
}

void PlanCheck::noteTonePacking(const std::vector<ToneCodeSource>& toneCodes) {
  // The codes lie packed from offset 0: the first whose slot is not its
  // offset + 1 follows the first empty slot.
  for (std::size_t offset = 0; offset < toneCodes.size(); ++offset) {
    const ToneCodeSource& code = toneCodes[offset];
    const auto empty = static_cast<int>(offset) + 1;
    if (code.slot == empty) continue;
    const FieldIndex field = code.slot < kSecondToneSlotOffset ? kFirstToneField : kSecondToneField;
    findings_.add(code.planLine, static_cast<int>(kChannelFields[field].column), Severity::note,
                  "tone-packing",
                  "the tone image holds the codes of the filled slots packed together: slot " +
                      std::to_string(empty) + " is empty, so the code of slot " +
                      std::to_string(code.slot) + " lies at offset " + std::to_string(offset) +
                      " of " + std::string(kToneImageName) + ", not at its slot number");
    return;
  }
}

}  // namespace

CheckOutcome checkPlanWith(platform::FileSystem& disk, Findings& findings) {
  PlanCheck check(findings);
  const ConvertedPlan plan = walkPlan(disk, check);
  const std::optional<RunError>& failure = plan.images.failure;
  if (!failure) check.noteTonePacking(plan.images.toneCodes);
  const int status = failure ? failure->number : findings.count(Severity::warning) > 0 ? 1 : 0;
  return {status, check.channels(), failure, plan.stop};
}

int checkPlan(platform::FileSystem& disk, bool writeAll, const Findings::Output& output) {
  Findings findings(writeAll, output);
  const CheckOutcome outcome = checkPlanWith(disk, findings);
  findings.finish(outcome.channels);
  return outcome.status;
}

int checkPlanOf(std::string_view planBytes, Findings& findings) {
  PlanAloneFolder folder(planBytes);
  return checkPlanWith(folder, findings).status;
}

}  // namespace vexar
