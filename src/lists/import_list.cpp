#include "lists/import_list.h"

#include <algorithm>
#include <set>
#include <vector>

#include "check/frequency_gap.h"
#include "check/frequency_text.h"
#include "check/plan_images.h"
#include "errors/failure_words.h"
#include "files/replaced_files.h"
#include "lists/csv_text.h"
#include "lists/list_reading.h"
#include "plan/channel_line_layout.h"
#include "platform/system.h"
#include "run/run_steps.h"
#include "synth/radio_constants.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

constexpr int kUsageStatus = 2;
constexpr std::int64_t kReceiveOffsetHz = kReceiveOffsetKHz * 1000;
constexpr std::int64_t kReferenceHz = kReferenceKHz * 1000;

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
    text_ += escapedText(source_) + (line > 0 ? ":" + std::to_string(line) : "") + ": " + kind +
             ": " + text + "\n";
  }
  std::string source_;
  std::string text_;
  int errors_ = 0;
};

// A list file read a piece at a time; the error of a failure that stops it.
class FileSource : public ByteSource {
 public:
  explicit FileSource(platform::OpenFile& file) : file_(file) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    if (error_ != 0) return 0;
    const platform::IoResult got = file_.read(reinterpret_cast<unsigned char*>(buffer), capacity);
    error_ = got.error;
    return got.error != 0 ? 0 : got.count;
  }
  int error() const { return error_; }

 private:
  platform::OpenFile& file_;
  int error_ = 0;
};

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

std::string frequenciesText(const ListedChannel& channel) {
  return mhzText(channel.txHz) + " and " + mhzText(channel.rxHz) + " MHz";
}

// Why a step cannot be written in the step field: what R = 750 kHz / step
// or the field's 5 columns make of it.
std::string stepProblem(std::int64_t stepHz) {
  if (stepHz == 0) return "a step of 0 gives no R = 750 kHz / step";
  if (kReferenceHz % stepHz != 0) {
    const std::int64_t thousandths = kReferenceHz * 1000 / stepHz;
    return "no whole R makes it (R = 750 / " + kHzText(stepHz) + " = " +
           decimalText(thousandths, 3) + (kReferenceHz * 1000 % stepHz == 0 ? "" : "...") + ")";
  }
  return "the step's 5 columns cannot write " + stepFieldText(stepHz);
}

// Whether both frequencies lie on the step's grid, the receive one counted
// from 21.6 MHz below it.
bool onGrid(const ListedChannel& channel, std::int64_t stepHz) {
  return stepHz > 0 && channel.txHz % stepHz == 0 &&
         (channel.rxHz - kReceiveOffsetHz) % stepHz == 0;
}

// Why N passes its largest at the step, for the first frequency where it does.
std::optional<std::string> nTooLarge(const ListedChannel& channel, std::int64_t stepHz) {
  const std::pair<std::int64_t, Synthesizer> both[] = {{channel.txHz, Synthesizer::transmit},
                                                       {channel.rxHz, Synthesizer::receive}};
  for (const auto& [hz, synthesizer] : both) {
    const std::int64_t base = synthesizer == Synthesizer::receive ? kReceiveOffsetHz : 0;
    const std::int64_t n = (hz - base) / stepHz / kPrescalerModulus;
    if (n <= kLargestN) continue;
    return std::string("the ") + (synthesizer == Synthesizer::receive ? "receive" : "transmit") +
           " frequency " + mhzText(hz) + " MHz is too high for N: at the " + kHzText(stepHz) +
           " kHz step N = " + std::to_string(n) + " passes " + std::to_string(kLargestN);
  }
  return std::nullopt;
}

// The largest step that holds the channel: a usual one, else any writable.
std::optional<std::int64_t> holdingStep(const ChannelFieldTexts& texts,
                                        const ListedChannel& channel) {
  for (const std::vector<std::int64_t>* steps : {&usualStepsHz(), &writableStepsHz()}) {
    for (const std::int64_t step : *steps) {
      if (holdAtStep(texts, channel, step)) return step;
    }
  }
  return std::nullopt;
}

// Why the channel is not held at the step it asks (the plan's own CSV) or at
// any usual step (a CHIRP list), and the step that holds it where one does.
std::string unheldReason(const ListedChannel& channel, const ChannelFieldTexts& texts) {
  if (channel.rxHz < kReceiveOffsetHz) {
    return "the receive frequency " + mhzText(channel.rxHz) +
           " MHz lies below the 21.6 MHz that the receive synthesizer works below it";
  }
  std::vector<std::string> parts;
  const bool askedWritable = channel.stepHz && isWritable(*channel.stepHz);
  if (channel.stepHz && !askedWritable) {
    parts.push_back("the step " + kHzText(*channel.stepHz) +
                    " kHz cannot be written: " + stepProblem(*channel.stepHz));
  }
  const std::int64_t grid = askedWritable ? *channel.stepHz : 12500;
  const std::optional<std::int64_t> holding = holdingStep(texts, channel);
  const std::optional<std::string> n =
      nTooLarge(channel, channel.tonesByDirection ? usualStepsHz().front() : grid);
  if (n) {
    parts.push_back(*n);
  } else if (channel.tonesByDirection && holding) {
    parts.push_back("no usual step holds " + frequenciesText(channel));
  } else if (askedWritable) {
    parts.push_back("the step " + kHzText(grid) + " kHz does not hold " + frequenciesText(channel));
  }
  if (!n) {
    const std::int64_t tx = nearestOnGrid(channel.txHz, grid, Synthesizer::transmit);
    const std::int64_t rx = nearestOnGrid(channel.rxHz, grid, Synthesizer::receive);
    if (tx != channel.txHz || rx != channel.rxHz) {
      parts.push_back("on the " + kHzText(grid) + " kHz grid the nearest are transmit " +
                      mhzText(tx) + " and receive " + mhzText(rx) + " MHz");
    }
  }
  if (holding) {
    parts.push_back("a step that holds both: " + kHzText(*holding) + " kHz");
  } else {
    parts.push_back("no step that 5 columns can write holds " + frequenciesText(channel) +
                    " (the steps: " + writableStepsText() + ")");
  }
  std::string why;
  for (const std::string& part : parts) why += (why.empty() ? "" : "; ") + part;
  return why;
}

// Why a CHIRP list's TStep is not the step written.
std::string tStepNotWritten(const ListedChannel& channel) {
  if (!channel.stepHz) return "no TStep";
  const std::string step = "the TStep " + kHzText(*channel.stepHz) + " kHz";
  if (*channel.stepHz == 0) return step + " gives no R = 750 kHz / step";
  if (!isWritable(*channel.stepHz) && onGrid(channel, *channel.stepHz)) {
    return step + " holds both frequencies, but " + stepProblem(*channel.stepHz);
  }
  return step + " does not hold both frequencies";
}

// The step and texts of a channel, or the finding of why it cannot be held.
std::optional<HeldChannel> holdChannel(const ListedChannel& channel, ChannelFieldTexts texts,
                                       ImportReport& report) {
  if (channel.stepHz && isWritable(*channel.stepHz)) {
    if (std::optional<HeldChannel> held = holdAtStep(texts, channel, *channel.stepHz)) return held;
  }
  // The plan's own CSV says its step; a CHIRP list's tuning step is often not the channel's.
  if (channel.tonesByDirection) {
    for (const std::int64_t step : usualStepsHz()) {
      if (std::optional<HeldChannel> held = holdAtStep(texts, channel, step)) {
        report.note(channel.line, tStepNotWritten(channel) + ": the step written is " +
                                      held->texts[kStepField] + " (" + kHzText(step) +
                                      " kHz), the largest usual step that holds " +
                                      frequenciesText(channel));
        return held;
      }
    }
  }
  report.error(channel.line, unheldReason(channel, texts));
  return std::nullopt;
}

// The notes of frequency texts that are not the frequency's own decimal.
void noteTexts(const HeldChannel& held, const ListedChannel& channel, ImportReport& report,
               std::vector<int>& warnedLines) {
  const std::pair<const FrequencyText*, const char*> both[] = {{&held.transmit, "transmit"},
                                                               {&held.receive, "receive"}};
  for (const auto& [text, which] : both) {
    const std::string own = mhzText(which[0] == 't' ? channel.txHz : channel.rxHz);
    if (text->wayOut) {
      report.note(channel.line, std::string("the ") + which + " frequency " + own +
                                    " MHz is written " + text->text + ": " + own +
                                    " gives A = 64, one more than a 64/65 prescaler counts, and " +
                                    text->text + " gives N + 1 and A = 0 for the same frequency");
    } else if (text->rounded) {
      report.note(channel.line, std::string("the ") + which + " frequency " + own +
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
  std::string plan = planHeaderLines("VEXAR CHANNEL PLAN - IMPORTED FROM " +
                                     escapedText(baseName(report.source())));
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
  TextSource source(listBytes);
  return importedPlan(source, settings);
}

ImportedPlan importedPlan(ByteSource& list, const ImportSettings& settings) {
  ImportedPlan imported;
  ImportReport report(settings.source);
  CsvReader csv(list);
  const ChannelListReading reading = readChannelList(csv, settings.renumber);
  if (settings.firstTone == FirstTone::unset) {
    if (const ListedChannel* row = firstUntoldRow(reading.channels)) {
      imported.status = kUsageStatus;
      imported.report = escapedText(settings.source) + ":" + std::to_string(row->line) +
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
                     escapedText(baseName(settings.source)) + notKeptText(reading.columnsNotKept);
  if (!warnedLines.empty()) {
    imported.summary += "; check warns of A = 64 at the rows of line";
    for (std::size_t i = 0; i < warnedLines.size(); ++i) {
      imported.summary += (i == 0 ? " " : ", ") + std::to_string(warnedLines[i]);
    }
  }
  return imported;
}

int importChannelList(platform::FileSystem& files, const ImportSettings& settings) {
  if (!settings.force && files.entryKind(settings.plan) != platform::EntryKind::none) {
    platform::writeStandardError("vexar import: " + settings.plan +
                                 " exists; --force replaces it\n");
    return 1;
  }
  platform::OpenResult opened = files.openExisting(settings.source, platform::FileAccess::readOnly);
  ImportedPlan imported;
  int readFailure = opened.error;
  if (readFailure == 0) {
    FileSource source(*opened.file);
    imported = importedPlan(source, settings);
    opened.file->close();
    readFailure = source.error();
  }
  if (readFailure != 0) {
    platform::writeStandardError("vexar import: cannot read " + escapedText(settings.source) +
                                 ": " + std::string(failureText(readFailure).view()) + "\n");
    return 1;
  }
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
    platform::writeStandardError("vexar import: cannot write " + settings.plan + ": " +
                                 std::string(failureText(failure.error).view()) + "\n");
    return 1;
  }
  platform::writeStandardOutput("wrote " + settings.plan + ": " + imported.summary + "\n");
  return 0;
}

}  // namespace vexar
