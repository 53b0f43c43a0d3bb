#include "format/format_plan.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "converted/plan_alone_folder.h"
#include "converted/plan_images.h"
#include "files/read_failure.h"
#include "files/replaced_files.h"
#include "finding/finding.h"
#include "format/laid_out_line.h"
#include "format/plan_file.h"
#include "format/plan_text.h"
#include "format/snapped_frequency.h"
#include "format/unified_diff.h"
#include "plan/field_text.h"
#include "platform/system.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

// The plan's lines laid out one at a time, as the run of the new plan reads
// them: what changes is noted as each line is laid out, and the new bytes are
// held only where they are kept.
class PlanLayout : public PlanAloneFolder::MadePlan {
 public:
  PlanLayout(std::string_view bytes, const std::string& name, bool snap, bool keepBytes,
             FormattedPlan& formatted)
      : lines_(bytes), name_(name), snap_(snap), keepBytes_(keepBytes), formatted_(formatted) {
    // A plan laid out already keeps its size: its bytes then go in without
    // being moved.
    if (keepBytes_) formatted_.bytes.reserve(bytes.size());
  }

  std::size_t read(unsigned char* buffer, std::size_t capacity) override {
    try {
      pending_.erase(0, sent_);
      sent_ = 0;
      while (pending_.size() < capacity && layOutNext()) {
      }
    } catch (const std::bad_alloc&) {
      // The run would take it for its own; it is the command's.
      ranOutOfMemory_ = true;
      throw;
    }
    const std::size_t count = std::min(capacity, pending_.size());
    std::memcpy(buffer, pending_.data(), count);
    sent_ = count;
    return count;
  }

  // Lays out what the run did not read, once it stops.
  void finish() {
    if (ranOutOfMemory_) throw std::bad_alloc();
    finishing_ = true;
    while (layOutNext()) {
    }
  }

 private:
  // Lays out the next line, or gives the rest after the last one; false
  // once all is given.
  bool layOutNext() {
    if (done_) return false;
    const std::optional<PlanTextLine> line = lines_.next();
    if (!line) {
      give(lines_.rest());
      done_ = true;
      return true;
    }
    const int number = ++formatted_.lines;
    std::string text(line->text);
    if (number > kHeaderLines) {
      for (const ChannelField& field : kChannelFields) {
        const std::string_view dropped = textAfterNumber(line->text, field);
        if (dropped.empty()) continue;
        formatted_.notes += findingLine({name_, number, static_cast<int>(field.column),
                                         Severity::note, "dropped-text",
                                         quoted(dropped) + ", after the " + field.name +
                                             " in its columns, is not read and is dropped",
                                         ""});
      }
      text = layOutOver(line->text, fieldNumberTexts(line->text));
      if (snap_) {
        SnappedLine snapped = snapFrequencies(text);
        text = std::move(snapped.line);
        for (const KeptFrequency& kept : snapped.kept) {
          formatted_.notes += findingLine({name_, number, kept.column, Severity::warning,
                                           "frequency-kept", kept.reason, ""});
        }
      }
    }
    if (text != line->text || line->end != "\r\n") formatted_.changedLines.push_back(number);
    text += "\r\n";
    give(text);
    return true;
  }

  void give(std::string_view bytes) {
    if (!finishing_) pending_ += bytes;
    if (keepBytes_) formatted_.bytes += bytes;
  }

  PlanTextLines lines_;
  const std::string& name_;
  const bool snap_;
  const bool keepBytes_;
  FormattedPlan& formatted_;
  // Laid out, from sent_ on not yet read.
  std::string pending_;
  std::size_t sent_ = 0;
  bool finishing_ = false;
  bool done_ = false;
  bool ranOutOfMemory_ = false;
};

// No failure on either side counts as the same; a failure on one side only does not.
bool sameFailure(const std::optional<RunError>& a, const std::optional<RunError>& b) {
  if (!a || !b) return !a && !b;
  return a->number == b->number && a->place == b->place && a->reason == b->reason;
}

// The failure is compared along with the images, so a plan that stops the run can still be laid
// out anew, provided that it stops in the same way.
bool sameImages(const PlanImages& a, const PlanImages& b) {
  return a.receive == b.receive && a.transmit == b.transmit && a.tone == b.tone &&
         sameFailure(a.failure, b.failure) && a.recordLines == b.recordLines;
}

bool sameValues(const LineValues& a, const LineValues& b) {
  if (!sameFailure(a.failure, b.failure)) return false;
  if (a.failure) return true;
  const ChannelRecord& x = a.step.record;
  const ChannelRecord& y = b.step.record;
  return x.txFrequency == y.txFrequency && x.rxFrequency == y.rxFrequency &&
         x.channel == y.channel && x.step == y.step && x.firstTone == y.firstTone &&
         x.secondTone == y.secondTone;
}

// The findings of new lines that would change the images.
std::string imageChanges(const PlanText& before, const PlanText& after, const std::string& name) {
  std::string findings;
  for (std::size_t i = kHeaderLines; i < before.lines.size() && i < after.lines.size(); ++i) {
    if (sameValues(channelValuesOf(before.lines[i].text), channelValuesOf(after.lines[i].text))) {
      continue;
    }
    findings += findingLine({name, static_cast<int>(i + 1), 0, Severity::error, "image-change",
                             "laid out anew, this line would change the images", ""});
  }
  if (findings.empty()) {
    findings = findingLine({name, 0, 0, Severity::error, "image-change",
                            "laid out anew, the plan would change the images", ""});
  }
  return findings;
}

}  // namespace

FormattedPlan layOutPlan(std::string_view bytes, const std::string& name, bool snap,
                         bool keepBytes) {
  FormattedPlan formatted;
  // A plan of LF ends reads as one line; it is compared as the plan it was meant to be.
  const PlanImages before = PlanTextLines(bytes).lineFeedEnds()
                                ? computePlanImagesOf(withCrLfEnds(splitPlanText(bytes)))
                                : computePlanImagesOf(bytes);
  // The new plan's run reads its lines as they are laid out.
  PlanLayout layout(bytes, name, snap, keepBytes, formatted);
  PlanAloneFolder laidOut(layout);
  const PlanImages after = computePlanImages(laidOut);
  layout.finish();
  if (!sameImages(before, after)) {
    FormattedPlan again;
    if (!keepBytes) PlanLayout(bytes, name, snap, true, again).finish();
    formatted.imageChanges = imageChanges(
        splitPlanText(bytes), splitPlanText(keepBytes ? formatted.bytes : again.bytes), name);
  }
  return formatted;
}

int formatPlan(platform::FileSystem& files, const FormatSettings& settings,
               const platform::StandardStreams& streams) {
  // A pipe would hold the reading up until a writer comes, and neither a
  // pipe nor a folder is ever replaced.
  const platform::EntryKind kind = files.entryKind(settings.plan);
  if (kind == platform::EntryKind::folder || kind == platform::EntryKind::special) {
    streams.errors(outputRefusal(files, "format", settings.plan, Replacing::always) +
                                 nothingWrittenText("format"));
    return 1;
  }
  const PlanFile plan = readPlanFile(files, settings.plan);
  if (plan.error != 0) {
    streams.errors("vexar format: " +
                                 readFailureText(files, settings.plan, plan.error) + "\n");
    return 1;
  }
  if (plan.longLine != 0) {
    streams.errors(
        findingLine({settings.plan, plan.longLine, 0, Severity::error, "run-time-error",
                     "a line longer than 32,750 characters, where the run stops with error 15",
                     ""}) +
        nothingWrittenText("format"));
    return 1;
  }
  // --check alone needs the lines that change, not the new bytes.
  const FormattedPlan formatted =
      layOutPlan(plan.bytes, settings.plan, settings.snap, !settings.check || settings.diff);
  streams.errors(formatted.notes);
  if (!formatted.imageChanges.empty()) {
    streams.errors(formatted.imageChanges + nothingWrittenText("format"));
    return 1;
  }
  // The new bytes are the old ones exactly when no line changes.
  if (formatted.changedLines.empty()) {
    if (!settings.check && !settings.diff) {
      streams.output(settings.plan + ": laid out already, unchanged\n");
    }
    return 0;
  }
  if (settings.diff) {
    const UnifiedDiff diff = unifiedDiff(settings.plan, plan.bytes, formatted.bytes);
    streams.output(diff.text);
    if (diff.escaped) {
      // The note tells the escapes by their own text, which findingLine
      // would escape again.
      streams.errors(
          escapedText(settings.plan) +
          ": note: the diff is of escaped text (a tab shown as \\t, a CR within a line as \\r, "
          "another byte that is not printable as \\x and its hex digits, a backslash as \\\\), "
          "so it does not apply as a patch\n");
    }
    return settings.check ? 1 : 0;
  }
  if (settings.check) {
    std::string listing;
    for (const int line : formatted.changedLines) {
      listing += settings.plan + ":" + std::to_string(line) + ": would change\n";
    }
    streams.output(listing);
    return 1;
  }
  const WrittenOutputs written =
      writeOutputFiles(files, "format", {{settings.plan, formatted.bytes}});
  if (!written.errors.empty()) {
    streams.errors(written.errors + nothingWrittenText("format"));
    return 1;
  }
  streams.output(settings.plan + ": " +
                                std::to_string(formatted.changedLines.size()) + " of " +
                                std::to_string(formatted.lines) + " lines laid out anew\n");
  return 0;
}

}  // namespace vexar
