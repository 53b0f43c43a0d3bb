#include "lists/plan_listing.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "converted/converted_plan.h"
#include "converted/frequency_gap.h"
#include "errors/exit_status.h"
#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "files/plan_reader.h"
#include "lists/csv_text.h"
#include "lists/plan_csv_row.h"
#include "lists/plan_json.h"
#include "platform/system.h"
#include "run/run_steps.h"
#include "synth/made_text.h"
#include "synth/radio_constants.h"
#include "text/csv_line.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

constexpr int kHzDecimals = 6;

// Whether the run stops before its channel lines: the plan cannot be
// opened or read, or its header stops it.
bool stopsBeforeTheLines(const ConvertedPlan& plan) {
  const std::optional<RunError>& failure = plan.images.failure;
  return failure && (failure->place == ErrorPlace::openChannelPlan ||
                     failure->place == ErrorPlace::readChannelPlan ||
                     plan.header.size() < static_cast<std::size_t>(kHeaderLines));
}

// What the line gives as the only channel line of a plan: the run's own step
// over images that hold nothing of other lines; none when it stops that run.
std::optional<ChannelStep> convertedOnItsOwn(std::string_view line) {
  std::string plan;  // empty header lines, which the run passes over
  for (int i = 0; i < kHeaderLines; ++i) plan += "\r\n";
  plan += std::string(line) + "\r\n";
  const ConvertedPlan alone = convertPlanBytes(plan);
  if (alone.images.failure || alone.lines.empty()) return std::nullopt;
  return alone.lines.front().step;
}

// The lines after the channel line that stops the run, each converted on its
// own, as check does; those that fail on their own are left out. The run
// reads no further than its stop, so the plan is read again for them; a plan
// that can no longer be read lists no more.
std::vector<ConvertedLine> linesAfterStop(platform::FileSystem& files, const ConvertedPlan& plan) {
  std::vector<ConvertedLine> lines;
  const int stopLine = plan.stop ? plan.stop->line : 0;
  if (stopLine <= kHeaderLines) return lines;
  try {
    PlanReader reader = openChannelPlan(files, kPlanName);
    for (int number = 1; !atEndOfPlan(reader); ++number) {
      const std::string_view text = readPlanLine(reader);
      if (number <= stopLine) continue;
      if (const std::optional<ChannelStep> step = convertedOnItsOwn(text)) {
        lines.push_back({number, std::string(text), *step});
      }
    }
    reader.close();
  } catch (const RunError&) {
    // The lines read before the failure are listed.
  }
  return lines;
}

// The value with exactly the decimals shown: 146520000 with 6 is "146.520000".
std::string fixedText(std::int64_t value, int places) {
  std::string text = std::to_string(value);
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

// The table, each column as wide as its widest cell: the rows are made once
// to measure them and again to print them, so that no more than one is held.
std::string tableText(const std::vector<ConvertedLine>& lines) {
  std::array<std::size_t, kTableHeads.size()> widths{};
  const auto measure = [&widths](const TableRow& row) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  };
  measure(kTableHeads);
  for (const ConvertedLine& line : lines) measure(tableRow(line));
  std::string text;
  const auto print = [&widths, &text](const TableRow& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += "  ";
      text.append(widths[i] - row[i].size(), ' ');
      text += row[i];
    }
    text += "\n";
  };
  print(kTableHeads);
  for (const ConvertedLine& line : lines) print(tableRow(line));
  return text;
}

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

}  // namespace

PlanListing listedPlan(platform::FileSystem& files, const PlanListingSettings& settings) {
  PlanListing listing;
  // The table and the JSON document hold the lines (the table measures every
  // row before it prints one); the CSV forms write each line as the run
  // converts it.
  const bool json = settings.form == PlanListingForm::json;
  const bool holdsLines = settings.form == PlanListingForm::table || json;
  const bool needsFirstTone =
      settings.form == PlanListingForm::chirpCsv && settings.firstTone == FirstTone::unset;
  std::optional<int> untoldLine;
  std::string rows;
  const ConvertedPlan plan = convertPlanFile(
      files, std::string(kPlanName),
      holdsLines ? ConvertedLineVisit() : [&](const ConvertedLine& line) {
        if (untoldLine) return;
        if (needsFirstTone && tonesUntold(line)) {
          untoldLine = line.number;
        } else {
          rows += settings.form == PlanListingForm::planCsv ? planCsvRow(line)
                                                            : chirpCsvRow(line, settings.firstTone);
        }
      });
  if (stopsBeforeTheLines(plan)) {
    listing.status = plan.images.failure->number;
    listing.error = std::string(kPlanName) + ": " +
                    std::string(failureText(plan.images.failure->number).view()) + "\n";
    if (json) listing.text = planJsonText(kPlanName, {}, {}, plan.images.failure, plan.stop);
    return listing;
  }
  if (untoldLine) {
    listing.status = kUsageError;
    listing.error = std::string(kPlanName) + ":" + std::to_string(*untoldLine) +
                    ": the first and the second tone differ; say which one the radio sends "
                    "with --first-tone transmit or --first-tone receive\n";
    return listing;
  }
  switch (settings.form) {
    case PlanListingForm::table: listing.text = tableText(plan.lines); break;
    case PlanListingForm::planCsv: listing.text = planCsvHead(plan.header) + rows; break;
    case PlanListingForm::chirpCsv: listing.text = chirpCsvHead() + rows; break;
    case PlanListingForm::json: break;
  }
  if (plan.stop) {
    listing.status = plan.images.failure->number;
    listing.error = runStopLine(*plan.stop, std::string(kPlanName));
  }
  if (json) {
    listing.text = planJsonText(kPlanName, plan.lines, linesAfterStop(files, plan),
                                plan.images.failure, plan.stop);
  }
  return listing;
}

int listPlan(platform::FileSystem& files, const PlanListingSettings& settings,
             const platform::StandardStreams& streams) {
  const PlanListing listing = listedPlan(files, settings);
  streams.output(listing.text);
  if (!listing.error.empty()) streams.errors("vexar plan: " + listing.error);
  return listing.status;
}

}  // namespace vexar
