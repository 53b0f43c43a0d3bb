#include "format/format_plan.h"

#include <optional>
#include <vector>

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

FormattedPlan formatLines(const PlanText& plan, const std::string& name, bool snap) {
  FormattedPlan formatted;
  // A plan laid out already keeps its size: its bytes then go in without
  // being moved.
  std::size_t size = plan.rest.size();
  for (const PlanTextLine& line : plan.lines) size += line.text.size() + 2;
  formatted.bytes.reserve(size);
  for (std::size_t i = 0; i < plan.lines.size(); ++i) {
    const PlanTextLine& line = plan.lines[i];
    const int number = static_cast<int>(i) + 1;
    std::string text(line.text);
    if (number > kHeaderLines) {
      for (const ChannelField& field : kChannelFields) {
        const std::string_view dropped = textAfterNumber(line.text, field);
        if (dropped.empty()) continue;
        formatted.notes += findingLine({name, number, static_cast<int>(field.column),
                                        Severity::note, "dropped-text",
                                        quoted(dropped) + ", after the " + field.name +
                                            " in its columns, is not read and is dropped",
                                        ""});
      }
      text = layOutOver(line.text, fieldNumberTexts(line.text));
      if (snap) {
        SnappedLine snapped = snapFrequencies(text);
        text = std::move(snapped.line);
        for (const KeptFrequency& kept : snapped.kept) {
          formatted.notes += findingLine(
              {name, number, kept.column, Severity::warning, "frequency-kept", kept.reason, ""});
        }
      }
    }
    if (text != line.text || line.end != "\r\n") formatted.changedLines.push_back(number);
    formatted.bytes += text + "\r\n";
  }
  formatted.bytes += plan.rest;
  return formatted;
}

bool sameFailure(const std::optional<RunError>& a, const std::optional<RunError>& b) {
  if (!a || !b) return !a && !b;
  return a->number == b->number && a->place == b->place && a->reason == b->reason;
}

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

FormattedPlan layOutPlan(std::string_view bytes, const std::string& name, bool snap) {
  const PlanText plan = splitPlanText(bytes);
  FormattedPlan formatted = formatLines(plan, name, snap);
  // A plan of LF ends reads as one line; it is compared as the plan it was meant to be.
  const PlanImages before = computePlanImagesOf(plan.lineFeedEnds ? withCrLfEnds(plan) : bytes);
  if (!sameImages(before, computePlanImagesOf(formatted.bytes))) {
    formatted.imageChanges = imageChanges(plan, splitPlanText(formatted.bytes), name);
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
  const FormattedPlan formatted = layOutPlan(plan.bytes, settings.plan, settings.snap);
  streams.errors(formatted.notes);
  if (!formatted.imageChanges.empty()) {
    streams.errors(formatted.imageChanges + nothingWrittenText("format"));
    return 1;
  }
  if (formatted.bytes == plan.bytes) {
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
                                std::to_string(splitPlanText(formatted.bytes).lines.size()) + " lines laid out anew\n");
  return 0;
}

}  // namespace vexar
