#include "check/step_finding.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "check/line_findings.h"
#include "converted/frequency_gap.h"
#include "numbers/numeric_value.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "synth/made_frequency.h"
#include "synth/made_text.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

// Steps are counted here in units of 10^-9 MHz (mHz); the reference is this many.
constexpr int kUnitDecimals = 9;
constexpr std::int64_t kReferenceUnits = kReferenceKHz * 1000000;
// The written step's rounding to 32 bits, relative: 2^-24.
constexpr std::int64_t kRoundingShift = 24;

// The step as a step field holds it: ".00625", ".75".
std::string fieldText(std::int64_t units) {
  std::string text = decimalText(units, kUnitDecimals);
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

// A step that an R makes exactly and that has at most nine decimals in MHz,
// with the length of its field text.
struct ExactStep {
  std::int16_t r;
  std::int64_t units;
  std::size_t textLength;
};

const std::vector<ExactStep>& exactSteps() {
  static const std::vector<ExactStep> steps = [] {
    std::vector<ExactStep> all;
    for (std::int64_t r = kLargestR; r >= 1; --r) {
      if (kReferenceUnits % r != 0) continue;
      const std::int64_t units = kReferenceUnits / r;
      all.push_back({static_cast<std::int16_t>(r), units, fieldText(units).size()});
    }
    return all;  // smallest step first
  }();
  return steps;
}

std::string namedStep(const ExactStep& step) {
  return fieldText(step.units) + " (" + decimalText(step.units, kUnitDecimals - 3) +
         " kHz, R = " + std::to_string(step.r) + ")";
}

// The step the text was likely meant to be: one an R makes exactly within one
// unit of the text's last digit, the shortest, then the nearest; none where
// the field's columns hold it, for then it is among the nearest steps told.
std::optional<ExactStep> meantStep(std::int64_t written, std::int64_t lastDigit,
                                   std::size_t width) {
  std::optional<ExactStep> meant;
  for (const ExactStep& step : exactSteps()) {
    const std::int64_t gap = std::llabs(step.units - written);
    if (gap >= lastDigit) continue;
    if (!meant) {
      meant = step;
      continue;
    }
    if (step.textLength < meant->textLength ||
        (step.textLength == meant->textLength && gap < std::llabs(meant->units - written))) {
      meant = step;
    }
  }
  if (meant && meant->textLength <= width) return std::nullopt;
  return meant;
}

// The nearest steps below and above the written one that the field's columns
// hold and an R makes exactly, each with its R.
std::vector<ExactStep> nearestHeldSteps(std::int64_t written, std::size_t width) {
  const std::int64_t heldDigit =
      static_cast<std::int64_t>(decimalScale(kUnitDecimals - static_cast<int>(width - 1)));
  std::optional<ExactStep> below;
  std::optional<ExactStep> above;
  for (const ExactStep& step : exactSteps()) {
    if (step.units % heldDigit != 0) continue;
    if (step.units < written) below = step;
    if (step.units > written && !above) above = step;
  }
  std::vector<ExactStep> nearest;
  for (const std::optional<ExactStep>& step : {below, above}) {
    if (step) nearest.push_back(*step);
  }
  return nearest;
}

// The warning of a step that R does not make as written.
std::string inexactStepText(std::string_view read, std::int16_t r, std::int64_t written,
                            std::int64_t lastDigit, std::size_t width) {
  const auto madeHz = static_cast<std::int64_t>(madeStepUnits(r, 3).value_or(0));
  std::string why = "the step " + quoted(read) + " gives R = " + std::to_string(r) + " (" +
                    decimalText(kReferenceKHz, 3) + " MHz / step, rounded), a step of " +
                    decimalText(madeHz, 3) +
                    " kHz, not the one written, so no frequency is made as written";
  const std::vector<ExactStep> nearest = nearestHeldSteps(written, width);
  const bool both = nearest.size() == 2;
  const std::string steps = both ? "steps" : "step";
  const std::string columns = std::to_string(width) + " columns";
  if (const std::optional<ExactStep> meant = meantStep(written, lastDigit, width)) {
    why += ": " + columns + " cannot hold " + decimalText(meant->units, kUnitDecimals - 3) +
           " kHz (" + fieldText(meant->units) + ", R = " + std::to_string(meant->r) +
           "); the nearest " + steps + " they hold that an R makes exactly ";
  } else {
    why += "; the nearest " + steps + " that " + columns + " hold and an R makes exactly ";
  }
  return why + (both ? "are " : "is ") + namedStep(nearest.front()) +
         (both ? " and " + namedStep(nearest.back()) : "");
}

}  // namespace

bool findInexactStep(std::string_view line, std::int16_t r, int lineNumber, Findings& findings) {
  const ChannelField& field = kChannelFields[kStepField];
  const std::string_view text = columnText(line, field);
  const NumericText number = scanNumericText(text);
  if (number.radix || number.negative || r <= 0 || number.significant > 18) return false;
  const int power = number.scale + number.exponent - number.significant;
  if (power < -kUnitDecimals || power > 0) return false;
  const std::int64_t lastDigit = static_cast<std::int64_t>(decimalScale(power + kUnitDecimals));
  const std::int64_t written = static_cast<std::int64_t>(number.digits) * lastDigit;
  // The step made, 0.75 MHz / R, against the written one, relative to it.
  const std::int64_t product = written * r;
  if (std::llabs(kReferenceUnits - product) << kRoundingShift <= product) return false;

  // The words are made only when the finding is written.
  findings.addMadeText(lineNumber, static_cast<int>(field.column), Severity::warning,
                       "inexact-step", [&] {
                         return inexactStepText(withoutOuterBlanks(text.substr(0, number.length)),
                                                r, written, lastDigit, field.width);
                       });
  return true;
}

}  // namespace vexar
