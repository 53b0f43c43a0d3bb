#include "lists/import_list.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "check/frequency_gap.h"
#include "check/frequency_text.h"
#include "check/findings.h"
#include "check/plan_check.h"
#include "check/plan_images.h"
#include "errors/failure_words.h"
#include "files/read_failure.h"
#include "files/replaced_files.h"
#include "lists/csv_text.h"
#include "lists/list_reading.h"
#include "lists/plan_csv_row.h"
#include "plan/channel_line_layout.h"
#include "platform/system.h"
#include "run/run_steps.h"
#include "synth/radio_constants.h"
#include "text/unescaped_text.h"

namespace vexar {
namespace {

constexpr int kUsageStatus = 2;
constexpr std::int64_t kReceiveOffsetHz = kReceiveOffsetKHz * 1000;

std::string mhzText(std::int64_t hz) { return decimalText(hz, 6); }

// The findings of one import, each with its line (0 for the file as a
// whole) and kind; written in line order once all are found.
class ImportReport {
 public:
  explicit ImportReport(std::string source) : source_(std::move(source)) {}
  void error(int line, std::string_view kind, const std::string& why) {
    found_.push_back({line, Severity::error, std::string(kind), why});
    if (line > 0) refusedLines_.insert(line);
    ++errors_;
  }
  // The list lines of the rows that are left out.
  std::set<int>& refusedLines() { return refusedLines_; }
  void note(int line, std::string_view kind, const std::string& what) {
    found_.push_back({line, Severity::note, std::string(kind), what});
  }
  int errors() const { return errors_; }
  const std::string& source() const { return source_; }
  // The findings in line order, of each kind the first 20 unless writeAll.
  void writeTo(Findings& findings) {
    std::stable_sort(found_.begin(), found_.end(),
                     [](const Found& a, const Found& b) { return a.line < b.line; });
    for (const Found& found : found_) {
      findings.add(found.line, 0, found.severity, found.kind, found.text);
    }
    findings.finishKinds();
  }

 private:
  struct Found {
    int line;
    Severity severity;
    std::string kind;
    std::string text;
  };
  std::string source_;
  std::vector<Found> found_;
  std::set<int> refusedLines_;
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
    report.error(channel.line, "unheld-frequency", why);
    return std::nullopt;
  }
  for (const std::int64_t step : usualStepsHz()) {
    if (std::optional<HeldChannel> held = holdAtStep(texts, channel, step)) {
      report.note(channel.line, "step-chosen",
                  (channel.stepHz ? "the TStep " + kHzText(*channel.stepHz) +
                                        " kHz does not hold both frequencies"
                                  : std::string("no TStep")) +
                      ": the step written is " + held->texts[kStepField] + " (" + kHzText(step) +
                      " kHz), the largest usual step that holds " + mhzText(channel.txHz) +
                      " and " + mhzText(channel.rxHz) + " MHz");
      return held;
    }
  }
  report.error(channel.line, "unheld-frequency", unheldReason(channel));
  return std::nullopt;
}

void noteTexts(const HeldChannel& held, const ListedChannel& channel, ImportReport& report,
               std::vector<int>& warnedLines) {
  const std::pair<const FrequencyText*, const char*> both[] = {{&held.transmit, "transmit"},
                                                               {&held.receive, "receive"}};
  for (const auto& [text, which] : both) {
    if (text->rounded) {
      report.note(channel.line, "rounded-frequency", std::string("the ") + which + " frequency " +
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

// The plan's channel lines, each with the list line of its row.
struct PlanLines {
  std::string text;
  std::vector<int> rowLines;
};

// The lines of the channels that can be held; the others get their findings.
PlanLines planLinesOf(const std::vector<ListedChannel>& channels, FirstTone firstTone,
                      ImportReport& report, std::vector<int>& warnedLines) {
  std::map<int, int> lineOfChannel;
  PlanLines lines;
  for (const ListedChannel& channel : channels) {
    if (channel.texts) {
      // The plan's own CSV gives back its records as they were, warnings and all.
      ChannelFieldTexts texts = *channel.texts;
      // Such a row has a channel of its own only when --renumber numbers it.
      if (channel.channel != 0) texts[kChannelNumberField] = std::to_string(channel.channel);
      lines.text += layOutChannelLine(texts) + "\r\n";
      lines.rowLines.push_back(channel.line);
      continue;
    }
    const bool swapped = channel.tonesByDirection && firstTone == FirstTone::receive;
    const int first = swapped ? channel.receiveTone : channel.transmitTone;
    const int second = swapped ? channel.transmitTone : channel.receiveTone;
    const auto [earlier, unused] = lineOfChannel.try_emplace(channel.channel, channel.line);
    if (earlier->second != channel.line) {
      report.error(channel.line, "repeated-channel",
                   "channel " + std::to_string(channel.channel) + " is on the row of line " +
                       std::to_string(earlier->second) +
                       " too: their tone slots would overwrite each other");
      continue;
    }
    if (channel.channel == 0 && first != 0) {
      report.error(channel.line, "channel-zero",
                   "channel 0's first tone goes to slot 0, which never reaches the tone image");
      continue;
    }
    ChannelFieldTexts texts;
    texts[kChannelNumberField] = std::to_string(channel.channel);
    texts[kFirstToneField] = toneText(first);
    texts[kSecondToneField] = toneText(second);
    const std::optional<HeldChannel> held = holdChannel(channel, texts, report);
    if (!held) continue;
    noteTexts(*held, channel, report, warnedLines);
    lines.text += layOutChannelLine(held->texts) + "\r\n";
    lines.rowLines.push_back(channel.line);
  }
  return lines;
}

// The plan's four header lines: those the plan's own CSV gives in its
// "#header: " comments, else vexar's with the list's name; none when the
// comments cannot be the plan's header.
std::optional<std::string> planHeaderOf(const CsvText& csv, ImportReport& report) {
  std::vector<const CsvText::Comment*> given;
  for (const CsvText::Comment& comment : csv.leadingComments) {
    if (comment.text.rfind(kPlanCsvHeaderComment, 0) == 0) given.push_back(&comment);
  }
  if (given.empty()) {
    return planHeaderLines("VEXAR CHANNEL PLAN - IMPORTED FROM " + baseName(report.source()));
  }
  if (given.size() != kHeaderLines) {
    report.error(given.front()->line, "header-lines",
                 "the list gives " + std::to_string(given.size()) + " \"" +
                     std::string(kPlanCsvHeaderComment) + "\" lines; a plan has " +
                     std::to_string(kHeaderLines) + " header lines");
    return std::nullopt;
  }
  std::string header;
  for (const CsvText::Comment* comment : given) {
    const std::optional<std::string> line =
        unescapedText(std::string_view(comment->text).substr(kPlanCsvHeaderComment.size()));
    if (!line || line->find_first_of("\r\n") != std::string::npos) {
      report.error(comment->line, "header-lines",
                   "the header line is not a text as vexar plan --csv writes it, or holds a "
                   "line end");
      return std::nullopt;
    }
    header += *line + "\r\n";
  }
  return header;
}

// Where the plan's run would stop, the finding in check's words at the row
// of the line that stops it; that row and the rows after it are left out,
// which --skip-refused tells. A plan cut so that still fails keeps no row.
void cutAtRunStop(const std::string& header, PlanLines& lines, bool skipRefused,
                  ImportReport& report) {
  if (lines.rowLines.empty()) return;
  const PlanImages images = computePlanImagesOf(header + lines.text);
  if (!images.failure) return;
  const std::optional<RunStop> stop = findRunStopOf(header + lines.text);
  const int planLine = stop                         ? stop->line
                       : images.recordLines.empty() ? 0
                                                    : images.recordLines.back();
  const auto row = static_cast<std::size_t>(std::max(0, planLine - kHeaderLines - 1));
  const bool rowsAfter = row + 1 < lines.rowLines.size();
  report.error(row < lines.rowLines.size() ? lines.rowLines[row] : 0, "run-stop",
               "the plan's run would stop here: " +
                   (stop ? stop->text : std::string(failureText(images.failure->number).view())) +
                   (skipRefused && rowsAfter ? "; the rows after it are left out too" : ""));
  std::size_t kept = 0;
  for (std::size_t i = 0; i < row && i < lines.rowLines.size(); ++i) {
    kept = lines.text.find("\r\n", kept) + 2;
  }
  lines.text.resize(kept);
  for (std::size_t i = row; i < lines.rowLines.size(); ++i) {
    report.refusedLines().insert(lines.rowLines[i]);
  }
  lines.rowLines.resize(std::min(row, lines.rowLines.size()));
  if (computePlanImagesOf(header + lines.text).failure) lines.rowLines.clear();
}

// "lines 4, 9 and 12", at most 20 of them named.
std::string linesText(const std::vector<int>& lines) {
  constexpr std::size_t kNamed = 20;
  std::string text = lines.size() == 1 ? "line" : "lines";
  for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i) {
    text += (i == 0 ? " " : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
  }
  if (lines.size() > kNamed) text += " and " + std::to_string(lines.size() - kNamed) + " more";
  return text;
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
  const CsvText csv = readCsvText(listBytes);
  const ChannelListReading reading = readChannelList(csv, settings.renumber);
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
    if (finding.error) {
      report.error(finding.line, "refused-row", finding.text);
    } else {
      report.note(finding.line, "unread-column", finding.text);
    }
  }
  for (const IgnoredColumn& column : reading.columnsNotKept) {
    report.note(0, "unkept-column",
                "the " + std::string(column.name) + " column is not kept: the plan has no field for it");
  }
  std::vector<int> warnedLines;
  const std::optional<std::string> header = planHeaderOf(csv, report);
  PlanLines lines = planLinesOf(reading.channels, settings.firstTone, report, warnedLines);
  if (!header) {
    lines = PlanLines();
  } else if (report.errors() == 0 || settings.skipRefused) {
    cutAtRunStop(*header, lines, settings.skipRefused, report);
  }
  std::string written;
  Findings findings(settings.writeAll, [&written](std::string_view text) { written += text; },
                    settings.source);
  report.writeTo(findings);
  const bool anyWritten = (report.errors() == 0 || settings.skipRefused) && !lines.rowLines.empty();
  if (anyWritten && std::any_of(reading.channels.begin(), reading.channels.end(),
                                [](const ListedChannel& channel) { return channel.texts; })) {
    // The records come back as they were, with what check warns of them.
    Findings warnings(settings.writeAll, [&written](std::string_view text) { written += text; },
                      settings.plan, false);
    checkPlanOf(*header + lines.text, warnings);
    warnings.finishKinds();
  }
  imported.report = written;
  if (!anyWritten) {
    imported.status = 1;
    return imported;
  }
  imported.plan = *header + lines.text;
  imported.summary = std::to_string(lines.rowLines.size()) +
                     (lines.rowLines.size() == 1 ? " channel" : " channels") + " from " +
                     baseName(settings.source) + notKeptText(reading.columnsNotKept);
  if (report.errors() > 0) {
    imported.status = 1;
    // The header's line is no row.
    report.refusedLines().erase(csv.records.empty() ? 0 : csv.records.front().line);
    const std::vector<int> leftOut(report.refusedLines().begin(), report.refusedLines().end());
    imported.summary += "; " + std::to_string(leftOut.size()) +
                        (leftOut.size() == 1 ? " row" : " rows") + " left out, at " +
                        linesText(leftOut);
  }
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
  if (imported.plan.empty()) {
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
  return imported.status;
}

}  // namespace vexar
