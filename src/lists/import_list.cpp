#include "lists/import_list.h"

#include <algorithm>
#include <set>
#include <vector>

#include "check/frequency_gap.h"
#include "check/frequency_text.h"
#include "check/plan_images.h"
#include "errors/failure_words.h"
#include "files/read_failure.h"
#include "files/replaced_files.h"
#include "lists/csv_text.h"
#include "lists/list_reading.h"
#include "plan/channel_line_layout.h"
#include "platform/system.h"
#include "run/run_steps.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

constexpr int kUsageStatus = 2;
constexpr std::int64_t kReceiveOffsetHz = kReceiveOffsetKHz * 1000;

std::string mhzText(std::int64_t hz) { return decimalText(hz, 6); }

// The findings of one import, written as they are found.
class ImportReport {
 public:
  explicit ImportReport(std::string source) : source_(std::move(source)) {}
  void error(int line, const std::string& why) {
    write(line, "error", why);
    ++errors_;
  }
  void note(int line, const std::string& what) { write(line, "note", what); }
  int errors() const { return errors_; }
  const std::string& source() const { return source_; }
  const std::string& text() const { return text_; }

 private:
  void write(int line, const char* kind, const std::string& text) {
    text_ += source_ + (line > 0 ? ":" + std::to_string(line) : "") + ": " + kind + ": " + text +
             "\n";
  }
  std::string source_;
  std::string text_;
  int errors_ = 0;
};

// The whole file, or the error of the failure that stopped its reading.
int readWholeFile(platform::FileSystem& files, const std::string& path, std::string& bytes) {
  platform::OpenResult opened = files.openExisting(path, platform::FileAccess::readOnly);
  if (opened.error != 0) return opened.error;
  unsigned char buffer[65536];
  for (;;) {
    const platform::IoResult got = opened.file->read(buffer, sizeof buffer);
    if (got.error != 0 || got.count == 0) {
      opened.file->close();
      return got.error;
    }
    bytes.append(reinterpret_cast<const char*>(buffer), got.count);
  }
}

// The plan's texts of a channel at a step, when the step makes both its
// frequencies exactly.
struct HeldChannel {
  ChannelFieldTexts texts;
  FrequencyText transmit;
  FrequencyText receive;
};

std::optional<HeldChannel> holdAtStep(ChannelFieldTexts texts, const ListedChannel& channel,
                                      std::int64_t stepHz) {
  texts[kStepField] = stepFieldText(stepHz);
  const ChannelRecord record = parseChannelLine(layOutChannelLine(texts));
  const std::optional<FrequencyText> transmit =
      chooseFrequencyText(channel.txHz, record, Synthesizer::transmit);
  const std::optional<FrequencyText> receive =
      chooseFrequencyText(channel.rxHz, record, Synthesizer::receive);
  if (!transmit || !receive) return std::nullopt;
  texts[kTransmitField] = transmit->text;
  texts[kReceiveField] = receive->text;
  return HeldChannel{texts, *transmit, *receive};
}

bool isWritable(std::int64_t stepHz) {
  const std::vector<std::int64_t>& steps = writableStepsHz();
  return std::find(steps.begin(), steps.end(), stepHz) != steps.end();
}

// The frequency nearest hz that a step makes: for receive, on the grid
// 21.6 MHz above which the synthesizer counts.
std::int64_t nearestOnGrid(std::int64_t hz, std::int64_t stepHz, Synthesizer synthesizer) {
  const std::int64_t base = synthesizer == Synthesizer::receive ? kReceiveOffsetHz : 0;
  const std::int64_t above = hz - base;
  const std::int64_t steps = (above + stepHz / 2) / stepHz;
  return base + steps * stepHz;
}

// Why no step holds the channel, with the nearest frequencies on the grid
// of the step asked (or of 12.5 kHz where it asks none that can be written).
std::string unheldReason(const ListedChannel& channel) {
  if (channel.rxHz < kReceiveOffsetHz) {
    return "the receive frequency " + mhzText(channel.rxHz) +
           " MHz lies below the 21.6 MHz that the receive synthesizer works below it";
  }
  std::string why;
  if (channel.stepHz && !isWritable(*channel.stepHz)) {
    why = "the step " + kHzText(*channel.stepHz) +
          " kHz cannot be written in the step's 5 columns with R = 750 kHz / step whole; ";
  }
  const std::int64_t grid = channel.stepHz && isWritable(*channel.stepHz) ? *channel.stepHz : 12500;
  why += "no step that 5 columns can write holds " + mhzText(channel.txHz) + " and " +
         mhzText(channel.rxHz) + " MHz (the steps: " + writableStepsText() + ")";
  const std::int64_t tx = nearestOnGrid(channel.txHz, grid, Synthesizer::transmit);
  const std::int64_t rx = nearestOnGrid(channel.rxHz, grid, Synthesizer::receive);
  if (tx != channel.txHz || rx != channel.rxHz) {
    why += "; on the " + kHzText(grid) + " kHz grid the nearest are transmit " + mhzText(tx) +
           " and receive " + mhzText(rx) + " MHz";
  }
  return why;
}

// The step and texts of a channel, or the finding of why it cannot be held.
std::optional<HeldChannel> holdChannel(const ListedChannel& channel, ChannelFieldTexts texts,
                                       ImportReport& report) {
  if (channel.stepHz && isWritable(*channel.stepHz)) {
    if (std::optional<HeldChannel> held = holdAtStep(texts, channel, *channel.stepHz)) return held;
  }
  // The plan's own CSV says its step; a CHIRP list's tuning step is often not the channel's.
  if (!channel.tonesByDirection) {
    std::string why = unheldReason(channel);
    for (const std::int64_t step : usualStepsHz()) {
      if (holdAtStep(texts, channel, step)) {
        why += "; a step that holds both: " + kHzText(step) + " kHz";
        break;
      }
    }
    report.error(channel.line, why);
    return std::nullopt;
  }
  for (const std::int64_t step : usualStepsHz()) {
    if (std::optional<HeldChannel> held = holdAtStep(texts, channel, step)) {
      report.note(channel.line,
                  (channel.stepHz ? "the TStep " + kHzText(*channel.stepHz) +
                                        " kHz does not hold both frequencies"
                                  : std::string("no TStep")) +
                      ": the step written is " + held->texts[kStepField] + " (" + kHzText(step) +
                      " kHz), the largest usual step that holds " + mhzText(channel.txHz) +
                      " and " + mhzText(channel.rxHz) + " MHz");
      return held;
    }
  }
  report.error(channel.line, unheldReason(channel));
  return std::nullopt;
}

void noteTexts(const HeldChannel& held, const ListedChannel& channel, ImportReport& report,
               std::vector<int>& warnedLines) {
  const std::pair<const FrequencyText*, const char*> both[] = {{&held.transmit, "transmit"},
                                                               {&held.receive, "receive"}};
  for (const auto& [text, which] : both) {
    if (text->rounded) {
      report.note(channel.line, std::string("the ") + which + " frequency " +
                                    mhzText(which[0] == 't' ? channel.txHz : channel.rxHz) +
                                    " MHz needs more than 8 columns: written " + text->text +
                                    ", which the dividers make it from");
    }
    if (text->swallowKept) warnedLines.push_back(channel.line);
  }
}

// The first row whose transmit and receive tones differ, where the plan
// needs to be told which is its first tone.
const ListedChannel* firstUntoldRow(const std::vector<ListedChannel>& channels) {
  for (const ListedChannel& channel : channels) {
    if (channel.tonesByDirection && channel.transmitTone != channel.receiveTone) return &channel;
  }
  return nullptr;
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The plan's lines of the channels; empty when a row cannot be held.
std::string planOf(const std::vector<ListedChannel>& channels, FirstTone firstTone,
                   ImportReport& report, std::vector<int>& warnedLines) {
  std::set<int> used;
  std::string plan = planHeaderLines("VEXAR CHANNEL PLAN - IMPORTED FROM " + baseName(report.source()));
  for (const ListedChannel& channel : channels) {
    const bool swapped = channel.tonesByDirection && firstTone == FirstTone::receive;
    const int first = swapped ? channel.receiveTone : channel.transmitTone;
    const int second = swapped ? channel.transmitTone : channel.receiveTone;
    if (!used.insert(channel.channel).second) {
      report.error(channel.line, "channel " + std::to_string(channel.channel) +
                                     " is on an earlier row too: their tone slots would "
                                     "overwrite each other");
      continue;
    }
    if (channel.channel == 0 && first != 0) {
      report.error(channel.line, "channel 0's first tone goes to slot 0, which never reaches the "
                                 "tone image");
      continue;
    }
    ChannelFieldTexts texts;
    texts[kChannelNumberField] = std::to_string(channel.channel);
    texts[kFirstToneField] = toneText(first);
    texts[kSecondToneField] = toneText(second);
    const std::optional<HeldChannel> held = holdChannel(channel, texts, report);
    if (!held) continue;
    noteTexts(*held, channel, report, warnedLines);
    plan += layOutChannelLine(held->texts) + "\r\n";
  }
  return plan;
}

// "; names and comments not kept".
std::string notKeptText(const std::vector<IgnoredColumn>& columns) {
  std::vector<std::string> whats;
  for (const IgnoredColumn& column : columns) {
    if (std::find(whats.begin(), whats.end(), column.what) == whats.end()) {
      whats.push_back(column.what);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < whats.size(); ++i) {
    text += (i == 0 ? "; " : i + 1 == whats.size() ? " and " : ", ") + whats[i];
  }
  return whats.empty() ? "" : text + " not kept";
}

}  // namespace

ImportedPlan importedPlan(std::string_view listBytes, const ImportSettings& settings) {
  ImportedPlan imported;
  ImportReport report(settings.source);
  const ChannelListReading reading = readChannelList(readCsvText(listBytes), settings.renumber);
  if (settings.firstTone == FirstTone::unset) {
    if (const ListedChannel* row = firstUntoldRow(reading.channels)) {
      imported.status = kUsageStatus;
      imported.report = settings.source + ":" + std::to_string(row->line) +
                        ": the transmit tone and the receive tone differ; say which one is the "
                        "plan's first tone (slot channel) with --first-tone transmit or "
                        "--first-tone receive";
      return imported;
    }
  }
  for (const ChannelListReading::Finding& finding : reading.findings) {
    report.error(finding.line, finding.text);
  }
  for (const IgnoredColumn& column : reading.columnsNotKept) {
    report.note(0, "the " + std::string(column.name) +
                       " column is not kept: the plan has no field for it");
  }
  std::vector<int> warnedLines;
  imported.plan = planOf(reading.channels, settings.firstTone, report, warnedLines);
  if (report.errors() == 0) {
    const PlanImages images = computePlanImagesOf(imported.plan);
    if (images.failure) {
      const auto row = static_cast<std::size_t>(
          images.recordLines.empty() ? 0 : images.recordLines.back() - kHeaderLines - 1);
      const int line = row < reading.channels.size() ? reading.channels[row].line : 0;
      report.error(line, "the plan's run would stop here: " +
                             std::string(failureText(images.failure->number).view()));
    }
  }
  imported.report = report.text();
  if (report.errors() > 0) {
    imported.status = 1;
    imported.plan.clear();
    return imported;
  }
  imported.summary = std::to_string(reading.channels.size()) +
                     (reading.channels.size() == 1 ? " channel" : " channels") + " from " +
                     baseName(settings.source) + notKeptText(reading.columnsNotKept);
  if (!warnedLines.empty()) {
    imported.summary += "; check warns of A = 64 at the rows of line";
    for (std::size_t i = 0; i < warnedLines.size(); ++i) {
      imported.summary += (i == 0 ? " " : ", ") + std::to_string(warnedLines[i]);
    }
  }
  return imported;
}

int importChannelList(platform::FileSystem& files, const ImportSettings& settings) {
  // The list would be gone before a mistake in it was seen.
  if (files.sameFile(settings.source, settings.plan)) {
    platform::writeStandardError("vexar import: the plan " + settings.plan +
                                 " would replace the list " + settings.source +
                                 " itself (the same file); write the plan to another file\n");
    return 1;
  }
  if (const std::optional<std::string> refusal = replacementRefusal(files, settings.plan)) {
    platform::writeStandardError("vexar import: " + *refusal + "\n");
    return 1;
  }
  if (!settings.force && files.entryKind(settings.plan) != platform::EntryKind::none) {
    platform::writeStandardError("vexar import: " + settings.plan +
                                 " exists; --force replaces it\n");
    return 1;
  }
  std::string bytes;
  if (const int failure = readWholeFile(files, settings.source, bytes)) {
    platform::writeStandardError("vexar import: " +
                                 readFailureText(files, settings.source, failure) + "\n");
    return 1;
  }
  const ImportedPlan imported = importedPlan(bytes, settings);
  if (imported.status == kUsageStatus) {
    platform::writeStandardError("vexar import: " + imported.report + "\n");
    return kUsageStatus;
  }
  platform::writeStandardOutput(imported.report);
  if (imported.status != 0) {
    platform::writeStandardOutput("vexar import: nothing written\n");
    return imported.status;
  }
  const ReplacementFailure failure = replaceFiles(files, {{settings.plan, imported.plan}});
  if (failure.error != 0) {
    platform::writeStandardError("vexar import: " +
                                 replacementFailureText(failure, settings.plan) + "\n");
    return 1;
  }
  platform::writeStandardOutput("wrote " + settings.plan + ": " + imported.summary + "\n");
  return 0;
}

}  // namespace vexar
