/*
 * Shows the channel plan as the run takes it, in one of three text forms. listedPlan first
 * computes the plan's images, which tell whether and where the run fails, then reads the plan a
 * second time into ListedLine values up to that point. One of tableText, planCsvText and
 * chirpCsvText turns these lines into text, working out the made frequencies from the dividers in
 * each ChannelStep rather than from what the plan asks. Errors travel in the PlanListing beside
 * the text, so a plan that fails halfway still shows its earlier lines; listPlan does the
 * printing.
 */
#include "lists/plan_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/frequency_gap.h"
#include "check/plan_images.h"
#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "files/plan_reader.h"
#include "lists/csv_text.h"
#include "numbers/uint128.h"
#include "platform/system.h"
#include "run/run_steps.h"
#include "synth/made_frequency.h"
#include "synth/radio_constants.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr int kUsageStatus = 2;
// Six decimals turn a count of Hz into MHz: 146520000 reads as 146.52 MHz.
constexpr int kHzDecimals = 6;

// One channel line as the run reads it.
struct ListedLine {
  // Counted from 1 with the header lines included, so it matches what an editor shows.
  int planLine = 0;
  std::string text;
  ChannelStep step;
};

// The channel lines that the run gets through; those after a failure are left out.
std::vector<ListedLine> readListedLines(platform::FileSystem& files, const PlanImages& images) {
  // The last record line is taken as the one that failed. It stays 0 when the failure came before
  // any record, and then the loop below stops at the first channel line and lists none.
  const int lastLine =
      images.failure && !images.recordLines.empty() ? images.recordLines.back() : 0;
  std::vector<ListedLine> lines;
  PlanReader plan = openChannelPlan(files, kPlanName);
  for (int i = 0; i < kHeaderLines; ++i) readPlanLine(plan);
  for (int number = kHeaderLines + 1; !atEndOfPlan(plan); ++number) {
    const std::string_view text = readPlanLine(plan);
    if (images.failure && number >= lastLine) break;
    // The text is copied because the list is used after the plan is closed.
    lines.push_back({number, std::string(text), channelValues(text)});
  }
  plan.close();
  return lines;
}

// The frequency made, rounded to the Hz; none where the dividers make none.
std::optional<std::int64_t> madeHz(const DividerSet& dividers, Synthesizer synthesizer) {
  // R must be above zero to divide by, and a negative N or A would turn into a huge number in the
  // unsigned casts below.
  if (dividers.r <= 0 || dividers.n < 0 || dividers.a < 0) return std::nullopt;
  const MadeFrequency made =
      madeFrequency(static_cast<std::uint64_t>(dividers.r), static_cast<std::uint64_t>(dividers.n),
                    static_cast<std::uint64_t>(dividers.a), synthesizer);
  // Works in whole numbers of 128 bits, since the units times a million can outgrow 64. Half the
  // divisor is added so that the division rounds to nearest: 440 units at 3 to the MHz give
  // (440000000 + 1) / 3 = 146666667 Hz.
  const UInt128 scaled =
      multiplyWide(made.units, decimalScale(kHzDecimals)) + UInt128{0, made.unitsPerMHz / 2};
  return static_cast<std::int64_t>(divideWide(scaled, made.unitsPerMHz).quotient);
}

// The step that R makes, 750 kHz / R, rounded to the Hz.
std::int64_t madeStepHz(std::int16_t r) {
  // R must be above zero; both callers test it first. Adding half of R rounds to nearest: R = 7
  // gives (750000 + 3) / 7 = 107143, where plain division would give 107142.
  const std::int64_t reference = kReferenceKHz * 1000;
  return (reference + r / 2) / r;
}

std::string toneOf(double tone) {
  // Loaded at the first call and kept, as every line asks for its tones several times.
  static const ToneTable table = loadToneTable();
  const std::optional<std::size_t> row = toneRowOfFrequency(table, tone);
  // Row 0 stands for no tone, so it gives the same empty text as a frequency that the table does
  // not have.
  return row && *row != 0 ? toneFrequencyText(table.rows[*row]) : "";
}

// The field as the plan's author typed it, without the blanks around it; a field of blanks alone
// gives an empty text.
std::string fieldText(const ListedLine& line, FieldIndex field) {
  const std::string_view text = columnText(line.text, kChannelFields[field]);
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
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

std::string madeText(const DividerSet& dividers, Synthesizer synthesizer) {
  const std::optional<std::int64_t> hz = madeHz(dividers, synthesizer);
  return hz ? decimalText(*hz, kHzDecimals) : "-";
}

// The made frequency, with how far the asked one lies from it where they differ.
std::string madeColumn(const ListedLine& line, FieldIndex field, const DividerSet& dividers,
                       Synthesizer synthesizer) {
  std::string text = madeText(dividers, synthesizer);
  const std::optional<FrequencyGap> gap =
      frequencyGap(columnText(line.text, kChannelFields[field]), dividers, synthesizer);
  if (gap && gap->gapHz != 0) {
    // A gap in Hz written with three decimals reads as kHz. The plus sign is added here for a gap
    // above zero.
    text += " (" + std::string(gap->gapHz > 0 ? "+" : "") + decimalText(gap->gapHz, 3) + " kHz)";
  }
  return text;
}

// A tone with the slot it goes to, the channel's own number for the first tone and that number
// plus kSecondToneSlotOffset for the second.
std::string slotTone(double tone, int slot) {
  const std::string text = toneOf(tone);
  return text.empty() ? "-" : text + " @" + std::to_string(slot);
}

std::string tableText(const std::vector<ListedLine>& lines) {
  std::vector<std::vector<std::string>> rows = {
      {"line", "ch", "TX asked", "TX made", "RX asked", "RX made", "step", "R", "RX N", "A",
       "TX N", "A", "tone 1", "tone 2"}};
  for (const ListedLine& line : lines) {
    const ChannelStep& step = line.step;
    // Each row needs exactly as many cells as the heading, in the same order, because the widths
    // are counted from the heading row. The R column shows the receive side's value.
    rows.push_back({std::to_string(line.planLine), std::to_string(step.record.channel),
                    fieldText(line, kTransmitField),
                    madeColumn(line, kTransmitField, step.transmit, Synthesizer::transmit),
                    fieldText(line, kReceiveField),
                    madeColumn(line, kReceiveField, step.receive, Synthesizer::receive),
                    fieldText(line, kStepField), std::to_string(step.receive.r),
                    std::to_string(static_cast<long>(step.receive.n)),
                    std::to_string(step.receive.a),
                    std::to_string(static_cast<long>(step.transmit.n)),
                    std::to_string(step.transmit.a),
                    slotTone(step.record.firstTone, step.record.channel),
                    slotTone(step.record.secondTone, kSecondToneSlotOffset + step.record.channel)});
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  // All rows, the heading too, are measured before any is printed, so that one width per column
  // fits them all. The padding goes on the left, which aligns the columns to the right.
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

std::string planCsvText(const std::vector<ListedLine>& lines) {
  std::string text = csvLine(std::vector<std::string>(std::begin(kPlanCsvColumns),
                                                      std::end(kPlanCsvColumns)));
  for (const ListedLine& line : lines) {
    const ChannelStep& step = line.step;
    // The fields follow the order of kPlanCsvColumns. They hold made values, so the step comes
    // from R and not from the step the plan asks for.
    text += csvLine({std::to_string(step.record.channel),
                     madeText(step.transmit, Synthesizer::transmit),
                     madeText(step.receive, Synthesizer::receive),
                     step.receive.r > 0 ? kHzText(madeStepHz(step.receive.r)) : "-",
                     toneOf(step.record.firstTone), toneOf(step.record.secondTone)});
  }
  return text;
}

// The first line whose two tones differ, which CHIRP's tone modes tell
// apart by direction.
const ListedLine* firstUntoldLine(const std::vector<ListedLine>& lines) {
  for (const ListedLine& line : lines) {
    // Compares the table's texts and not the raw numbers, so two values that both give no tone
    // count as equal.
    if (toneOf(line.step.record.firstTone) != toneOf(line.step.record.secondTone)) return &line;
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
    // Starts from CHIRP's defaults and overwrites by column index; a column not set below keeps
    // its default.
    std::vector<std::string> fields(std::begin(kChirpDefaults), std::end(kChirpDefaults));
    const std::int64_t rx = madeHz(step.receive, Synthesizer::receive).value_or(0);
    const std::int64_t tx = madeHz(step.transmit, Synthesizer::transmit).value_or(0);
    fields[0] = std::to_string(step.record.channel);
    fields[2] = fixedText(rx, kHzDecimals);
    // With RX 146940000 and TX 146340000 this is -600000, which gives "-" and "0.600000". With TX
    // 446000000 it passes the split limit, and the offset column then holds the TX frequency
    // itself. An equal pair leaves both columns at their defaults.
    const std::int64_t apart = tx - rx;
    if (std::llabs(apart) > kSplitBeyondHz) {
      fields[3] = "split";
      fields[4] = fixedText(tx, kHzDecimals);
    } else if (apart != 0) {
      fields[3] = apart > 0 ? "+" : "-";
      fields[4] = fixedText(std::llabs(apart), kHzDecimals);
    }
    const std::string first = toneOf(step.record.firstTone);
    const std::string second = toneOf(step.record.secondTone);
    // chirpModeOfTones takes the transmit tone first. An unset firstTone keeps the plan's order,
    // which does no harm because listedPlan lets it through only when the two tones of every line
    // are equal.
    const bool swapped = firstTone == FirstTone::receive;
    const ChirpTones tones = chirpModeOfTones(swapped ? second : first, swapped ? first : second);
    fields[5] = tones.tone;
    fields[6] = tones.rToneFreq;
    fields[7] = tones.cToneFreq;
    fields[11] = tones.crossMode;
    // Rounds Hz to hundredths of a kHz: 9375 becomes (9375 + 5) / 10 = 938, shown as "9.38".
    if (step.receive.r > 0) fields[13] = fixedText((madeStepHz(step.receive.r) + 5) / 10, 2);
    text += csvLine(fields);
  }
  return text;
}

}  // namespace

PlanListing listedPlan(platform::FileSystem& files, const PlanListingSettings& settings) {
  PlanListing listing;
  const PlanImages images = computePlanImages(files);
  std::vector<ListedLine> lines;
  // An error raised in this second reading ends the listing with no text, unlike a failure noted
  // in the images, which still shows the lines before it.
  try {
    lines = readListedLines(files, images);
  } catch (const RunError& raised) {
    listing.status = raised.number;
    listing.error = std::string(kPlanName) + ": " + std::string(failureText(raised.number).view());
    return listing;
  }
  // Comes before any text is made, so a refused export prints no rows. It also comes before the
  // run's own failure, so this status wins when both apply.
  if (settings.form == PlanListingForm::chirpCsv && settings.firstTone == FirstTone::unset) {
    if (const ListedLine* line = firstUntoldLine(lines)) {
      listing.status = kUsageStatus;
      listing.error = std::string(kPlanName) + ":" + std::to_string(line->planLine) +
                      ": the first and the second tone differ; say which one the radio sends "
                      "with --first-tone transmit or --first-tone receive";
      return listing;
    }
  }
  switch (settings.form) {
    case PlanListingForm::table: listing.text = tableText(lines); break;
    case PlanListingForm::planCsv: listing.text = planCsvText(lines); break;
    case PlanListingForm::chirpCsv: listing.text = chirpCsvText(lines, settings.firstTone); break;
  }
  if (images.failure) {
    listing.status = images.failure->number;
    listing.error = std::string(kPlanName) + ":" +
                    std::to_string(images.recordLines.empty() ? 0 : images.recordLines.back()) +
                    ": the run stops here: " + std::string(failureText(images.failure->number).view());
  }
  return listing;
}

int listPlan(platform::FileSystem& files, const PlanListingSettings& settings) {
  const PlanListing listing = listedPlan(files, settings);
  platform::writeStandardOutput(listing.text);
  if (!listing.error.empty()) platform::writeStandardError("vexar plan: " + listing.error + "\n");
  return listing.status;
}

}  // namespace vexar
