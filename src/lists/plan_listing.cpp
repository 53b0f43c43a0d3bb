#include "lists/plan_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/frequency_gap.h"
#include "check/plan_bytes_folder.h"
#include "check/plan_check.h"
#include "check/plan_images.h"
#include "errors/exit_status.h"
#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "files/plan_reader.h"
#include "lists/csv_text.h"
#include "lists/listed_line.h"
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

// What the line gives as the only channel line of a plan: the run's own step
// over images that hold nothing of other lines; none when it stops that run.
std::optional<ChannelStep> convertedOnItsOwn(std::string_view line) {
  std::string plan;  // empty header lines, which the run passes over
  for (int i = 0; i < kHeaderLines; ++i) plan += "\r\n";
  plan += std::string(line) + "\r\n";
  PlanBytesFolder folder(plan);
  std::optional<ChannelStep> converted;
  const PlanImages images =
      computePlanImages(folder, {}, [&converted](int, const ChannelStep& step) { converted = step; });
  if (images.failure) return std::nullopt;
  return converted;
}

// The channel lines that the run gets through. The line that stops the run
// is left out; so are those after it, unless asked for: then each is
// converted on its own, as check does, and those that fail on their own are
// left out too.
std::vector<ListedLine> readListedLines(platform::FileSystem& files, const PlanImages& images,
                                       std::vector<std::string>& header, bool afterStop) {
  const int lastLine =
      images.failure && !images.recordLines.empty() ? images.recordLines.back() : 0;
  std::vector<ListedLine> lines;
  PlanReader plan = openChannelPlan(files, kPlanName);
  for (int i = 0; i < kHeaderLines; ++i) header.emplace_back(readPlanLine(plan));
  for (int number = kHeaderLines + 1; !atEndOfPlan(plan); ++number) {
    const std::string_view text = readPlanLine(plan);
    if (!images.failure || number < lastLine) {
      lines.push_back({number, std::string(text), channelValues(text)});
    } else if (!afterStop) {
      break;
    } else if (number > lastLine) {
      if (const std::optional<ChannelStep> step = convertedOnItsOwn(text)) {
        lines.push_back({number, std::string(text), *step, true});
      }
    }
  }
  plan.close();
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
std::string madeColumn(const ListedLine& line, FieldIndex field, const DividerSet& dividers,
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

std::string tableText(const std::vector<ListedLine>& lines) {
  std::vector<std::vector<std::string>> rows = {
      {"line", "ch", "TX asked", "TX made", "RX asked", "RX made", "step", "R", "RX N", "A",
       "TX N", "A", "tone 1", "tone 2"}};
  for (const ListedLine& line : lines) {
    const ChannelStep& step = line.step;
    rows.push_back({std::to_string(line.planLine), std::to_string(step.record.channel),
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
                    slotTone(step.record.secondTone, kSecondToneSlotOffset + step.record.channel)});
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::string text;
  for (const auto& row : rows) {
    std::string printed;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) printed += "  ";
      printed += std::string(widths[i] - row[i].size(), ' ') + row[i];
    }
    text += printed + "\n";
  }
  return text;
}

// The plan's header lines as comments, then the number columns and the
// text columns of each line, so that import gives back the same records.
std::string planCsvText(const std::vector<std::string>& header,
                        const std::vector<ListedLine>& lines) {
  std::string text;
  for (const std::string& line : header) {
    text += std::string(kPlanCsvHeaderComment) + escapedText(line) + "\r\n";
  }
  std::vector<std::string> columns(std::begin(kPlanCsvColumns), std::end(kPlanCsvColumns));
  columns.insert(columns.end(), std::begin(kPlanCsvTextColumns), std::end(kPlanCsvTextColumns));
  text += csvLine(columns);
  for (const ListedLine& line : lines) {
    const std::array<std::string, 6> numbers = planCsvNumbers(line.step);
    std::vector<std::string> fields(numbers.begin(), numbers.end());
    for (const PlanCsvTextColumn& column : kPlanCsvTextFields) {
      fields.push_back(escapedText(fieldTextOf(line.text, column.field)));
    }
    text += csvLine(fields);
  }
  return text;
}

// The first line whose two tones differ, which CHIRP's tone modes tell
// apart by direction.
const ListedLine* firstUntoldLine(const std::vector<ListedLine>& lines) {
  for (const ListedLine& line : lines) {
    if (listedTone(line.step.record.firstTone) != listedTone(line.step.record.secondTone)) return &line;
  }
  return nullptr;
}

// CHIRP calls a pair further apart than this a split, not a repeater's offset.
constexpr std::int64_t kSplitBeyondHz = 70000000;

std::string chirpCsvText(const std::vector<ListedLine>& lines, FirstTone firstTone) {
  std::string text =
      csvLine(std::vector<std::string>(std::begin(kChirpColumns), std::end(kChirpColumns)));
  for (const ListedLine& line : lines) {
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
    text += csvLine(fields);
  }
  return text;
}

}  // namespace

PlanListing listedPlan(platform::FileSystem& files, const PlanListingSettings& settings) {
  PlanListing listing;
  const PlanImages images = computePlanImages(files);
  std::vector<ListedLine> lines;
  std::vector<std::string> header;
  const bool json = settings.form == PlanListingForm::json;
  try {
    lines = readListedLines(files, images, header, json);
  } catch (const RunError& raised) {
    listing.status = raised.number;
    listing.error = std::string(kPlanName) + ": " + std::string(failureText(raised.number).view()) + "\n";
    if (json) listing.text = planJsonText(kPlanName, {}, raised, std::nullopt);
    return listing;
  }
  if (settings.form == PlanListingForm::chirpCsv && settings.firstTone == FirstTone::unset) {
    if (const ListedLine* line = firstUntoldLine(lines)) {
      listing.status = kUsageError;
      listing.error = std::string(kPlanName) + ":" + std::to_string(line->planLine) +
                      ": the first and the second tone differ; say which one the radio sends "
                      "with --first-tone transmit or --first-tone receive\n";
      return listing;
    }
  }
  switch (settings.form) {
    case PlanListingForm::table: listing.text = tableText(lines); break;
    case PlanListingForm::planCsv: listing.text = planCsvText(header, lines); break;
    case PlanListingForm::chirpCsv: listing.text = chirpCsvText(lines, settings.firstTone); break;
    case PlanListingForm::json: break;
  }
  std::optional<RunStop> stop;
  if (images.failure) {
    listing.status = images.failure->number;
    stop = findRunStop(files);
    listing.error = stop ? runStopLine(*stop, std::string(kPlanName))
                         : std::string(kPlanName) + ": " +
                               std::string(failureText(images.failure->number).view()) + "\n";
  }
  if (json) listing.text = planJsonText(kPlanName, lines, images.failure, stop);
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
