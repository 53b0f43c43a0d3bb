#include "lists/import_list.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "check/findings.h"
#include "check/frequency_text.h"
#include "check/plan_check.h"
#include "converted/converted_plan.h"
#include "converted/frequency_gap.h"
#include "converted/plan_images.h"
#include "errors/exit_status.h"
#include "files/read_failure.h"
#include "files/replaced_files.h"
#include "lists/csv_text.h"
#include "lists/list_reading.h"
#include "lists/plan_csv_row.h"
#include "plan/channel_line_layout.h"
#include "platform/blocked_output.h"
#include "platform/system.h"
#include "run/run_steps.h"
#include "synth/radio_constants.h"
#include "text/escaped_text.h"
#include "text/unescaped_text.h"

namespace vexar {
namespace {

constexpr std::int64_t kReceiveOffsetHz = kReceiveOffsetKHz * 1000;
constexpr std::int64_t kReferenceHz = kReferenceKHz * 1000;

std::string mhzText(std::int64_t hz) { return decimalText(hz, 6); }

// The findings of one import, each with its line (0 for the file as a
// whole) and kind; written in line order once all are found. Of each kind
// only the texts that are written are kept (the first ones in line order,
// unless every one is): a list can hold a finding on every row.
class ImportReport {
 public:
  ImportReport(std::string source, bool writeAll)
      : source_(std::move(source)), writeAll_(writeAll) {}
  void error(int line, std::string_view kind, const std::string& why) {
    add(line, Severity::error, kind, why);
    if (line > 0) refusedLines_.insert(line);
    ++errors_;
  }
  // The list lines of the rows that are left out.
  std::set<int>& refusedLines() { return refusedLines_; }
  void note(int line, std::string_view kind, const std::string& what) {
    add(line, Severity::note, kind, what);
  }
  int errors() const { return errors_; }
  const std::string& source() const { return source_; }
  // The findings in line order, of each kind the first 20 unless writeAll.
  void writeTo(Findings& findings) {
    std::stable_sort(found_.begin(), found_.end(),
                     [](const Held& a, const Held& b) { return a.line < b.line; });
    for (const Held& found : found_) {
      const std::string& kind = kinds_[found.kind].name;
      // A finding without its text is one that the writer only counts.
      findings.addMadeText(found.line, 0, found.severity, kind,
                           [this, &found] { return texts_[found.text]; });
    }
    findings.finishKinds();
  }

 private:
  // A finding as it waits: its text's index, or none once the text is
  // known not to be written.
  struct Held {
    int line;
    Severity severity;
    std::size_t kind;
    std::size_t text;
  };
  // The findings of a kind whose texts are kept: by line and order found,
  // the latest last.
  struct Kind {
    std::string name;
    std::vector<std::pair<int, std::size_t>> kept;  // line and index in found_
  };

  void add(int line, Severity severity, std::string_view kind, const std::string& text) {
    std::size_t index = 0;
    while (index < kinds_.size() && kinds_[index].name != kind) ++index;
    if (index == kinds_.size()) kinds_.push_back({std::string(kind), {}});
    Kind& of = kinds_[index];
    found_.push_back({line, severity, index, texts_.size()});
    texts_.push_back(text);
    if (writeAll_) return;
    // The first kWrittenPerKind by line (and by order among equal lines)
    // keep their texts; the one that falls out of them lets its text go.
    const auto place = std::upper_bound(
        of.kept.begin(), of.kept.end(), line,
        [](int value, const std::pair<int, std::size_t>& held) { return value < held.first; });
    of.kept.insert(place, {line, found_.size() - 1});
    if (of.kept.size() <= kWrittenPerKind) return;
    std::string().swap(texts_[found_[of.kept.back().second].text]);
    of.kept.pop_back();
  }

  std::string source_;
  bool writeAll_;
  std::vector<Held> found_;
  std::vector<std::string> texts_;
  std::vector<Kind> kinds_;
  std::set<int> refusedLines_;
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
  // texts is a copy, so a step that fails leaves the caller's fields as they were for the next
  // trial. The step goes in first and the line is parsed back, because chooseFrequencyText works
  // from the parsed record. The result is given only when both frequencies can be made.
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
  // Rounds to the nearest step, a tie upwards. At 750 kHz, 145.5 MHz is 194 steps for transmit and
  // stays; for receive 123.9 MHz lie above the base, which rounds to 165 steps, so the result is
  // 21.6 + 123.75 = 145.35 MHz. The division truncates toward zero, so hz must not lie below the
  // base; unheldReason returns early for such a receive frequency.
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
        report.note(channel.line, "step-chosen",
                    tStepNotWritten(channel) + ": the step written is " + held->texts[kStepField] +
                        " (" + kHzText(step) + " kHz), the largest usual step that holds " +
                        frequenciesText(channel));
        return held;
      }
    }
  }
  report.error(channel.line, "unheld-frequency", unheldReason(channel, texts));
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
      report.note(channel.line, "rewritten-frequency",
                  std::string("the ") + which + " frequency " + own + " MHz is written " +
                      text->text + ": " + own +
                      " gives A = 64, one more than a 64/65 prescaler counts, and " + text->text +
                      " gives N + 1 and A = 0 for the same frequency");
    } else if (text->rounded) {
      report.note(channel.line, "rounded-frequency",
                  std::string("the ") + which + " frequency " + own +
                      " MHz needs more than 8 columns: written " + text->text +
                      ", which the dividers make it from");
    }
    if (text->swallowKept) warnedLines.push_back(channel.line);
  }
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The plan: its header lines, once they are known, then its channel lines,
// each with the list line of its row.
struct PlanLines {
  std::string text;
  std::size_t headerSize = 0;
  std::vector<int> rowLines;
};

// Makes the plan's line of each channel that can be held, as its row is
// read; the others get their findings.
class PlanLineMaker {
 public:
  PlanLineMaker(FirstTone firstTone, ImportReport& report, std::vector<int>& warnedLines,
                PlanLines& lines)
      : firstTone_(firstTone), report_(report), warnedLines_(warnedLines), lines_(lines) {}

  void add(const ListedChannel& channel);

 private:
  FirstTone firstTone_;
  ImportReport& report_;
  std::vector<int>& warnedLines_;
  PlanLines& lines_;
  std::map<int, int> lineOfChannel_;
};

void PlanLineMaker::add(const ListedChannel& channel) {
  if (channel.texts) {
    // The plan's own CSV gives back its records as they were, warnings and all.
    ChannelFieldTexts texts = *channel.texts;
    // Such a row has a channel of its own only when --renumber numbers it.
    if (channel.channel != 0) texts[kChannelNumberField] = std::to_string(channel.channel);
    lines_.text += layOutChannelLine(texts) + "\r\n";
    lines_.rowLines.push_back(channel.line);
    return;
  }
  const bool swapped = channel.tonesByDirection && firstTone_ == FirstTone::receive;
  const int first = swapped ? channel.receiveTone : channel.transmitTone;
  const int second = swapped ? channel.transmitTone : channel.receiveTone;
  const auto [earlier, unused] = lineOfChannel_.try_emplace(channel.channel, channel.line);
  if (earlier->second != channel.line) {
    report_.error(channel.line, "repeated-channel",
                  "channel " + std::to_string(channel.channel) + " is on the row of line " +
                      std::to_string(earlier->second) +
                      " too: their tone slots would overwrite each other");
    return;
  }
  if (channel.channel == 0 && first != 0) {
    report_.error(channel.line, "channel-zero",
                  "channel 0's first tone goes to slot 0, which never reaches the tone image");
    return;
  }
  ChannelFieldTexts texts;
  texts[kChannelNumberField] = std::to_string(channel.channel);
  texts[kFirstToneField] = toneText(first);
  texts[kSecondToneField] = toneText(second);
  const std::optional<HeldChannel> held = holdChannel(channel, texts, report_);
  if (!held) return;
  noteTexts(*held, channel, report_, warnedLines_);
  lines_.text += layOutChannelLine(held->texts) + "\r\n";
  lines_.rowLines.push_back(channel.line);
}

// The "#header: " comments before the list's header as they are read: the
// first of them, no more than a plan's header lines, and how many there are.
class HeaderComments {
 public:
  void take(const CsvComment& comment) {
    if (comment.text.rfind(kPlanCsvHeaderComment, 0) != 0) return;
    if (kept_.size() < static_cast<std::size_t>(kHeaderLines)) kept_.push_back(comment);
    ++count_;
  }
  const std::vector<CsvComment>& kept() const { return kept_; }
  std::size_t count() const { return count_; }

 private:
  std::vector<CsvComment> kept_;
  std::size_t count_ = 0;
};

// The plan's four header lines: those the plan's own CSV gives in its
// "#header: " comments, else vexar's with the list's name; none when the
// comments cannot be the plan's header.
std::optional<std::string> planHeaderOf(const HeaderComments& comments, ImportReport& report) {
  if (comments.count() == 0) {
    return planHeaderLines("VEXAR CHANNEL PLAN - IMPORTED FROM " +
                           escapedText(baseName(report.source())));
  }
  if (comments.count() != static_cast<std::size_t>(kHeaderLines)) {
    report.error(comments.kept().front().line, "header-lines",
                 "the list gives " + std::to_string(comments.count()) + " \"" +
                     std::string(kPlanCsvHeaderComment) + "\" lines; a plan has " +
                     std::to_string(kHeaderLines) + " header lines");
    return std::nullopt;
  }
  std::string header;
  for (const CsvComment& comment : comments.kept()) {
    const std::optional<std::string> line =
        unescapedText(std::string_view(comment.text).substr(kPlanCsvHeaderComment.size()));
    if (!line || line->find_first_of("\r\n") != std::string::npos) {
      report.error(comment.line, "header-lines",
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
void cutAtRunStop(PlanLines& lines, bool skipRefused, ImportReport& report) {
  if (lines.rowLines.empty()) return;
  // Only the stop is needed.
  const ConvertedPlan converted = convertPlanBytes(lines.text, noLinesHeld());
  if (!converted.images.failure) return;
  // A converted plan that fails has a stop.
  const RunStop& stop = *converted.stop;
  const int planLine = stop.line;
  const auto row = static_cast<std::size_t>(std::max(0, planLine - kHeaderLines - 1));
  const bool rowsAfter = row + 1 < lines.rowLines.size();
  report.error(row < lines.rowLines.size() ? lines.rowLines[row] : 0, "run-stop",
               "the plan's run would stop here: " + stop.text +
                   (skipRefused && rowsAfter ? "; the rows after it are left out too" : ""));
  std::size_t kept = lines.headerSize;
  for (std::size_t i = 0; i < row && i < lines.rowLines.size(); ++i) {
    kept = lines.text.find("\r\n", kept) + 2;
  }
  lines.text.resize(kept);
  for (std::size_t i = row; i < lines.rowLines.size(); ++i) {
    report.refusedLines().insert(lines.rowLines[i]);
  }
  lines.rowLines.resize(std::min(row, lines.rowLines.size()));
  if (computePlanImagesOf(lines.text).failure) lines.rowLines.clear();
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
  // Columns that share a word count once: Name, Comment, URCALL and RPT1CALL give "; names,
  // comments and digital voice not kept".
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
  std::string written;
  ImportedPlan imported =
      importedPlan(list, settings, [&written](std::string_view text) { written += text; });
  if (imported.status != kUsageError) imported.report = std::move(written);
  return imported;
}

ImportedPlan importedPlan(ByteSource& list, const ImportSettings& settings,
                          const ImportReportOutput& reportOutput) {
  ImportedPlan imported;
  ImportReport report(settings.source, settings.writeAll);
  HeaderComments headerComments;
  CsvReader csv(list,
                [&headerComments](const CsvComment& comment) { headerComments.take(comment); });
  std::vector<int> warnedLines;
  PlanLines lines;
  PlanLineMaker maker(settings.firstTone, report, warnedLines, lines);
  // The first row whose transmit and receive tones differ, where the plan
  // needs to be told which is its first tone.
  std::optional<int> untoldRow;
  bool anyTexts = false;
  // The reading's findings join the report in their order, those of a row
  // before what its channel meets.
  std::size_t findingsTaken = 0;
  const auto takeFindings = [&report, &findingsTaken](const ChannelListReading& sofar) {
    for (; findingsTaken < sofar.findings.size(); ++findingsTaken) {
      const ChannelListReading::Finding& finding = sofar.findings[findingsTaken];
      if (finding.error) {
        report.error(finding.line, "refused-row", finding.text);
      } else {
        report.note(finding.line, "unread-column", finding.text);
      }
    }
  };
  const ChannelListReading reading = readChannelList(
      csv, settings.renumber, [&](const ListedChannel& channel, const ChannelListReading& sofar) {
        if (untoldRow) return;
        if (settings.firstTone == FirstTone::unset && channel.tonesByDirection &&
            channel.transmitTone != channel.receiveTone) {
          untoldRow = channel.line;
          return;
        }
        takeFindings(sofar);
        anyTexts = anyTexts || channel.texts.has_value();
        maker.add(channel);
      });
  if (untoldRow) {
    imported.status = kUsageError;
    imported.report = escapedText(settings.source) + ":" + std::to_string(*untoldRow) +
                      ": the transmit tone and the receive tone differ; say which one is the "
                      "plan's first tone (slot channel) with --first-tone transmit or "
                      "--first-tone receive";
    return imported;
  }
  takeFindings(reading);
  for (const IgnoredColumn& column : reading.columnsNotKept) {
    report.note(0, "unkept-column",
                "the " + std::string(column.name) + " column is not kept: the plan has no field for it");
  }
  // The comments before the list's header are all read only once the header is.
  const std::optional<std::string> header =
      reading.headerLine == 0 ? std::nullopt : planHeaderOf(headerComments, report);
  if (!header) {
    lines = PlanLines();
  } else {
    lines.text.insert(0, *header);
    lines.headerSize = header->size();
    if (report.errors() == 0 || settings.skipRefused) {
      cutAtRunStop(lines, settings.skipRefused, report);
    }
  }
  Findings findings(settings.writeAll, reportOutput, settings.source);
  report.writeTo(findings);
  const bool anyWritten = (report.errors() == 0 || settings.skipRefused) && !lines.rowLines.empty();
  if (anyWritten && anyTexts) {
    // The records come back as they were, with what check warns of them.
    Findings warnings(settings.writeAll, reportOutput, settings.plan, false);
    checkPlanOf(lines.text, warnings);
    warnings.finishKinds();
  }
  if (!anyWritten) {
    imported.status = 1;
    return imported;
  }
  const std::size_t rows = lines.rowLines.size();
  imported.plan = std::move(lines.text);
  imported.summary = std::to_string(rows) + (rows == 1 ? " channel" : " channels") + " from " +
                     escapedText(baseName(settings.source)) + notKeptText(reading.columnsNotKept);
  if (report.errors() > 0) {
    imported.status = 1;
    // The header's line is no row.
    report.refusedLines().erase(reading.headerLine);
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

int importChannelList(platform::FileSystem& files, const ImportSettings& settings,
                      const platform::StandardStreams& streams) {
  // The list would be gone before a mistake in it was seen.
  std::string refusal = ownInputRefusal(files, "import", settings.plan, "list", settings.source);
  if (refusal.empty()) {
    refusal = outputRefusal(files, "import", settings.plan, Replacing::withForce, settings.force);
  }
  if (!refusal.empty()) {
    streams.errors(refusal);
    return 1;
  }
  platform::OpenResult opened = files.openExisting(settings.source, platform::FileAccess::readOnly);
  ImportedPlan imported;
  int readFailure = opened.error;
  if (readFailure == 0) {
    FileSource source(*opened.file);
    // The report goes out in blocks as it is written, which is once the list
    // is read through; a list whose reading failed gets none.
    platform::BlockedOutput report([&streams, &source](std::string_view text) {
      if (source.error() == 0) streams.output(text);
    });
    imported = importedPlan(source, settings,
                            [&report](std::string_view text) { report.append(text); });
    opened.file->close();
    readFailure = source.error();
    report.finish();
  }
  if (readFailure != 0) {
    streams.errors("vexar import: " +
                                 readFailureText(files, settings.source, readFailure) + "\n");
    return 1;
  }
  if (imported.status == kUsageError) {
    streams.errors("vexar import: " + imported.report + "\n");
    return kUsageError;
  }
  if (imported.plan.empty()) {
    streams.output(nothingWrittenText("import"));
    return imported.status;
  }
  // The plan's bytes move to the writer, not copied.
  std::vector<FileToWrite> outputs(1);
  outputs.front() = {settings.plan, std::move(imported.plan)};
  const WrittenOutputs written = writeOutputFiles(files, "import", outputs);
  if (!written.errors.empty()) {
    streams.errors(written.errors);
    return 1;
  }
  streams.output("wrote " + escapedText(settings.plan) + ": " + imported.summary +
                                "\n");
  return imported.status;
}

}  // namespace vexar
