#include "lists/plan_csv_row.h"

#include "errors/run_error.h"
#include "lists/cell_text.h"
#include "lists/channel_list.h"
#include "numbers/uint128.h"
#include "synth/made_frequency.h"
#include "synth/radio_constants.h"
#include "synth/made_text.h"
#include "text/escaped_text.h"
#include "text/unescaped_text.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr int kHzDecimals = 6;
constexpr int kStepHzDecimals = 3;  // of the step in kHz

// A decimal text without the zeros that do not change its value, the
// decimal comma of a semicolon file read as a point: "146.5200" is "146.52".
std::string plainDecimal(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  if (text.find_first_not_of("0123456789.") != std::string::npos) return text;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  while (text.size() > 1 && text[0] == '0' && text[1] != '.') text.erase(0, 1);
  return text.empty() || text.front() == '.' ? "0" + text : text;
}

}  // namespace

std::string listedFrequency(const DividerSet& dividers, Synthesizer synthesizer) {
  const std::optional<std::string> text = madeFrequencyText(dividers, synthesizer, kHzDecimals);
  return text ? plainDecimal(*text) : "-";
}

std::optional<std::int64_t> madeHz(const DividerSet& dividers, Synthesizer synthesizer) {
  const std::optional<std::uint64_t> hz = madeFrequencyUnits(dividers, synthesizer, kHzDecimals);
  if (!hz) return std::nullopt;
  return static_cast<std::int64_t>(*hz);
}

std::int64_t madeStepHz(std::int16_t r) {
  return static_cast<std::int64_t>(madeStepUnits(r, kStepHzDecimals).value_or(0));
}

std::string listedTone(double tone) {
  static const ToneTable table = loadToneTable();
  const std::optional<std::size_t> row = toneRowOfFrequency(table, tone);
  return row && *row != 0 ? toneFrequencyText(table.rows[*row]) : "";
}

std::array<std::string, 6> planCsvNumbers(const ChannelStep& step) {
  return {std::to_string(step.record.channel), listedFrequency(step.transmit, Synthesizer::transmit),
          listedFrequency(step.receive, Synthesizer::receive),
          step.receive.r > 0 ? kHzText(madeStepHz(step.receive.r)) : "-",
          listedTone(step.record.firstTone), listedTone(step.record.secondTone)};
}

std::string fieldTextOf(std::string_view line, FieldIndex field) {
  const std::string_view text = columnText(line, kChannelFields[field]);
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::optional<std::string> planCsvTextsRefusal(const std::array<std::string, 6>& escapedTexts,
                                               const std::array<std::string, 6>& numbers,
                                               ChannelFieldTexts& lineTexts) {
  for (std::size_t i = 0; i < escapedTexts.size(); ++i) {
    const ChannelField& field = kChannelFields[kPlanCsvTextFields[i].field];
    const std::optional<std::string> text = unescapedText(escapedTexts[i]);
    const std::string shown = quotedCell(escapedTexts[i]);
    if (!text) {
      return std::string(kPlanCsvTextColumns[i]) + " " + shown +
             " is not a text as vexar plan --csv writes it (where a backslash starts a "
             "second backslash, t, n, r, or x and two hexadecimal digits)";
    }
    if (text->size() > field.width) {
      return std::string(kPlanCsvTextColumns[i]) + " " + shown + " is " +
             std::to_string(text->size()) + " characters: the " + field.name + " field holds " +
             std::to_string(field.width);
    }
    lineTexts[kPlanCsvTextFields[i].field] = *text;
  }
  ChannelStep step;
  try {
    step = channelValues(layOutChannelLine(lineTexts));
  } catch (const RunError&) {
    return std::nullopt;  // the plan's run tells why the line stops it
  }
  const std::array<std::string, 6> made = planCsvNumbers(step);
  for (std::size_t i = 0; i < escapedTexts.size(); ++i) {
    const std::size_t column = kPlanCsvTextFields[i].numberColumn;
    if (plainDecimal(numbers[column]) == plainDecimal(made[column])) continue;
    const std::string& number = numbers[column];
    return std::string(kPlanCsvColumns[column]) + " " +
           (number.empty()                       ? std::string("(empty)")
            : number.size() <= kLongestCellShown ? number
                                                 : quotedCell(number)) +
           " is not what " + kPlanCsvTextColumns[i] + " " + quotedCell(escapedTexts[i]) +
           " makes (" +
           (made[column].empty() ? std::string("none") : made[column]) +
           "): write the text that makes it, or empty the row's text columns to have import "
           "choose them";
  }
  return std::nullopt;
}

}  // namespace vexar
