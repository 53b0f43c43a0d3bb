#include "lists/plan_listing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "converted/converted_plan.h"
#include "converted/frequency_gap.h"
#include "converted/plan_alone_folder.h"
#include "errors/exit_status.h"
#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "lists/csv_text.h"
#include "lists/plan_csv_row.h"
#include "lists/plan_json.h"
#include "platform/blocked_output.h"
#include "platform/system.h"
#include "run/run_steps.h"
#include "synth/made_text.h"
#include "synth/radio_constants.h"
#include "text/csv_line.h"
#include "text/escaped_text.h"
#include "text/json_text.h"

namespace vexar {
namespace {

// Six decimals turn a count of Hz into MHz: 146520000 reads as 146.52 MHz.
constexpr int kHzDecimals = 6;

// Whether the run stops before its channel lines: the plan cannot be
// opened or read, or its header stops it.
bool stopsBeforeTheLines(const ConvertedPlan& plan) {
  const std::optional<RunError>& failure = plan.images.failure;
  return failure && (failure->place == ErrorPlace::openChannelPlan ||
                     failure->place == ErrorPlace::readChannelPlan ||
                     plan.header.size() < static_cast<std::size_t>(kHeaderLines));
}

// The value with exactly the decimals shown: 146520000 with 6 is "146.520000".
std::string fixedText(std::int64_t value, int places) {
  std::string text = std::to_string(value);
  // Pads with zeros until one digit stands before the point: 600000 with 6 places becomes
  // "0600000", then "0.600000". The value must not be negative, or the zeros would land in front
  // of its minus sign.
  if (text.size() <= static_cast<std::size_t>(places)) {
    text.insert(0, static_cast<std::size_t>(places) + 1 - text.size(), '0');
  }
  text.insert(text.size() - static_cast<std::size_t>(places), ".");
  return text;
}

// The made frequency, with how far the asked one lies from it where they differ.
std::string madeColumn(const ConvertedLine& line, FieldIndex field, const DividerSet& dividers,
                       Synthesizer synthesizer) {
  std::string text = listedFrequency(dividers, synthesizer);
  const std::optional<FrequencyGap> gap =
      frequencyGap(columnText(line.text, kChannelFields[field]), dividers, synthesizer);
  if (gap && gap->gapHz != 0) {
    text += " (" + std::string(gap->gapHz > 0 ? "+" : "") + decimalText(gap->gapHz, 3) + " kHz)";
  }
  return text;
}

std::string slotTone(double tone, int slot) {
  const std::string text = listedTone(tone);
  return text.empty() ? "-" : text + " @" + std::to_string(slot);
}

using TableRow = std::array<std::string, 14>;

const TableRow kTableHeads = {"line",    "ch",   "TX asked", "TX made", "RX asked",
                              "RX made", "step", "R",        "RX N",    "A",
                              "TX N",    "A",    "tone 1",   "tone 2"};

TableRow tableRow(const ConvertedLine& line) {
  const ChannelStep& step = line.step;
  return {std::to_string(line.number),
          std::to_string(step.record.channel),
          escapedText(fieldTextOf(line.text, kTransmitField)),
          madeColumn(line, kTransmitField, step.transmit, Synthesizer::transmit),
          escapedText(fieldTextOf(line.text, kReceiveField)),
          madeColumn(line, kReceiveField, step.receive, Synthesizer::receive),
          escapedText(fieldTextOf(line.text, kStepField)),
          std::to_string(step.receive.r),
          std::to_string(static_cast<long>(step.receive.n)),
          std::to_string(step.receive.a),
          std::to_string(static_cast<long>(step.transmit.n)),
          std::to_string(step.transmit.a),
          slotTone(step.record.firstTone, step.record.channel),
          slotTone(step.record.secondTone, kSecondToneSlotOffset + step.record.channel)};
}

// The table, each column as wide as its widest cell: each row is made once,
// as its line is converted, and held as its cells alone, each ended by a NUL
// (which no cell holds), until every column's width is known.
class Table {
 public:
  Table() { add(kTableHeads); }

  void add(const TableRow& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths_[i] = std::max(widths_[i], row[i].size());
      cells_ += row[i];
      cells_ += '\0';
    }
  }

  void print(platform::BlockedOutput& output) const {
    std::string& text = output.pending();
    std::size_t column = 0;
    for (std::size_t start = 0; start < cells_.size();) {
      const std::size_t end = cells_.find('\0', start);
      if (column > 0) text += "  ";
      text.append(widths_[column] - (end - start), ' ');
      text.append(cells_, start, end - start);
      start = end + 1;
      if (++column == widths_.size()) {
        text += "\n";
        column = 0;
        output.sendWhenFull();
      }
    }
  }

 private:
  std::array<std::size_t, kTableHeads.size()> widths_{};
  std::string cells_;
};

// The plan's header lines as comments, then the names of the number
// columns and the text columns, so that import gives back the same records.
std::string planCsvHead(const std::vector<std::string>& header) {
  std::string text;
  for (const std::string& line : header) {
    text += std::string(kPlanCsvHeaderComment) + escapedText(line) + "\r\n";
  }
  std::vector<std::string> columns(std::begin(kPlanCsvColumns), std::end(kPlanCsvColumns));
  columns.insert(columns.end(), std::begin(kPlanCsvTextColumns), std::end(kPlanCsvTextColumns));
  return text + csvLine(columns);
}

std::string planCsvRow(const ConvertedLine& line) {
  const std::array<std::string, 6> numbers = planCsvNumbers(line.step);
  std::vector<std::string> fields(numbers.begin(), numbers.end());
  for (const PlanCsvTextColumn& column : kPlanCsvTextFields) {
    fields.push_back(escapedText(fieldTextOf(line.text, column.field)));
  }
  return csvLine(fields);
}

// Whether the line's two tones differ, which CHIRP's tone modes tell apart
// by direction.
bool tonesUntold(const ConvertedLine& line) {
  return listedTone(line.step.record.firstTone) != listedTone(line.step.record.secondTone);
}

// CHIRP calls a pair further apart than this a split, not a repeater's offset.
constexpr std::int64_t kSplitBeyondHz = 70000000;

std::string chirpCsvHead() {
  return csvLine(std::vector<std::string>(std::begin(kChirpColumns), std::end(kChirpColumns)));
}

std::string chirpCsvRow(const ConvertedLine& line, FirstTone firstTone) {
  const ChannelStep& step = line.step;
  std::vector<std::string> fields(std::begin(kChirpDefaults), std::end(kChirpDefaults));
  const std::int64_t rx = madeHz(step.receive, Synthesizer::receive).value_or(0);
  const std::int64_t tx = madeHz(step.transmit, Synthesizer::transmit).value_or(0);
  fields[0] = std::to_string(step.record.channel);
  fields[2] = fixedText(rx, kHzDecimals);
  const std::int64_t apart = tx - rx;
  if (std::llabs(apart) > kSplitBeyondHz) {
    fields[3] = "split";
    fields[4] = fixedText(tx, kHzDecimals);
  } else if (apart != 0) {
    fields[3] = apart > 0 ? "+" : "-";
    fields[4] = fixedText(std::llabs(apart), kHzDecimals);
  }
  const std::string first = listedTone(step.record.firstTone);
  const std::string second = listedTone(step.record.secondTone);
  const bool swapped = firstTone == FirstTone::receive;
  const ChirpTones tones = chirpModeOfTones(swapped ? second : first, swapped ? first : second);
  fields[5] = tones.tone;
  fields[6] = tones.rToneFreq;
  fields[7] = tones.cToneFreq;
  fields[11] = tones.crossMode;
  if (step.receive.r > 0) fields[13] = *madeStepText(step.receive.r, 2);
  return csvLine(fields);
}

// Each form of the plan written as the walk of its run meets the lines. The
// table is printed once every row is measured; the other forms write each
// line as the run converts it. CHIRP's rows wait while a later line may
// still need --first-tone, which shows none of them. The JSON document goes
// on past a stop with the lines after it, each converted on its own, as
// check does; those that fail on their own are left out.
class PlanLines : public PlanWalkVisitor {
 public:
  PlanLines(const PlanListingSettings& settings, platform::BlockedOutput& output)
      : form_(settings.form),
        firstTone_(settings.firstTone),
        needsFirstTone_(form_ == PlanListingForm::chirpCsv && firstTone_ == FirstTone::unset),
        output_(output),
        json_(output.pending()) {
    if (form_ == PlanListingForm::json) beginPlanJson(json_, kPlanName);
  }

  void header(const std::vector<std::string>& lines) override { header_ = lines; }
  void line(const ConvertedLine& line) override;
  void stop(const RunStop&, const RunError&, const ConvertedLine*, const LineAlone*) override {}
  void lineAfterStop(const ConvertedLine& line, const LineAlone& alone) override {
    if (form_ != PlanListingForm::json || alone.failure) return;
    writePlanJsonLine(json_, line, true);
    output_.sendWhenFull();
  }
  // The lines read before are listed.
  void unreadAfterStop(int, const RunError&) override {}

  // The line whose tones differ where --first-tone is not given.
  const std::optional<int>& untoldLine() const { return untoldLine_; }
  // The rest of the form, once the run has ended as the plan tells.
  void finish(const ConvertedPlan& plan);
  // The end of the JSON document of a plan whose lines the run never reached.
  void finishUnread(const ConvertedPlan& plan) {
    if (form_ == PlanListingForm::json) endPlanJson(json_, plan.images.failure, plan.stop);
  }

 private:
  void writeCsvHead() {
    if (headWritten_) return;
    headWritten_ = true;
    output_.append(form_ == PlanListingForm::planCsv ? planCsvHead(header_) : chirpCsvHead());
  }

  const PlanListingForm form_;
  const FirstTone firstTone_;
  const bool needsFirstTone_;
  platform::BlockedOutput& output_;
  JsonWriter json_;
  Table table_;
  std::vector<std::string> header_;
  std::string heldRows_;
  std::optional<int> untoldLine_;
  bool headWritten_ = false;
};

void PlanLines::line(const ConvertedLine& line) {
  switch (form_) {
    case PlanListingForm::table: table_.add(tableRow(line)); return;
    case PlanListingForm::json: writePlanJsonLine(json_, line, false); break;
    case PlanListingForm::planCsv:
      writeCsvHead();
      output_.pending() += planCsvRow(line);
      break;
    case PlanListingForm::chirpCsv:
      if (untoldLine_) return;
      if (!needsFirstTone_) {
        writeCsvHead();
        output_.pending() += chirpCsvRow(line, firstTone_);
      } else if (tonesUntold(line)) {
        untoldLine_ = line.number;
      } else {
        heldRows_ += chirpCsvRow(line, firstTone_);
      }
      break;
  }
  output_.sendWhenFull();
}

void PlanLines::finish(const ConvertedPlan& plan) {
  switch (form_) {
    case PlanListingForm::table: table_.print(output_); break;
    case PlanListingForm::planCsv:
    case PlanListingForm::chirpCsv:
      writeCsvHead();
      output_.append(heldRows_);
      break;
    case PlanListingForm::json: endPlanJson(json_, plan.images.failure, plan.stop); break;
  }
}

}  // namespace

int listPlan(platform::FileSystem& files, const PlanListingSettings& settings,
             const platform::StandardStreams& streams) {
  platform::BlockedOutput output(streams.output);
  PlanLines lines(settings, output);
  // The plan alone, apart from the images of the working directory.
  PlanAloneFolder folder(files, std::string(kPlanName));
  const ConvertedPlan plan = walkPlan(folder, lines);
  const std::optional<RunError>& failure = plan.images.failure;
  if (stopsBeforeTheLines(plan)) {
    lines.finishUnread(plan);
    output.finish();
    streams.errors("vexar plan: " + std::string(kPlanName) + ": " +
                   std::string(failureText(failure->number).view()) + "\n");
    return failure->number;
  }
  if (lines.untoldLine()) {
    streams.errors("vexar plan: " + std::string(kPlanName) + ":" +
                   std::to_string(*lines.untoldLine()) +
                   ": the first and the second tone differ; say which one the radio sends "
                   "with --first-tone transmit or --first-tone receive\n");
    return kUsageError;
  }
  lines.finish(plan);
  output.finish();
  if (!plan.stop) return kSuccess;
  streams.errors("vexar plan: " + runStopLine(*plan.stop, std::string(kPlanName)));
  return failure->number;
}

PlanListing listedPlan(platform::FileSystem& files, const PlanListingSettings& settings) {
  PlanListing listing;
  listing.status =
      listPlan(files, settings, platform::collectingStreams(listing.text, listing.error));
  return listing;
}

}  // namespace vexar
