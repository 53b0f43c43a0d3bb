#include "converted/frequency_gap.h"

#include <cstdlib>

#include "numbers/numeric_value.h"
#include "numbers/uint128.h"
#include "synth/made_frequency.h"
#include "synth/made_text.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

constexpr int kMostDecimals = 9;
constexpr std::int64_t kLargestWritten = 1000000000000;  // in the field's own decimals
constexpr std::int64_t kHzPerMHz = 1000000;

// |numerator| / denominator, rounded to the nearest.
std::int64_t roundedQuotient(std::int64_t numerator, std::uint64_t factor,
                             std::uint64_t denominator) {
  const auto magnitude = static_cast<std::uint64_t>(std::llabs(numerator));
  const UInt128 product = multiplyWide(magnitude, factor) + UInt128{0, denominator / 2};
  const auto quotient = static_cast<std::int64_t>(divideWide(product, denominator).quotient);
  return numerator < 0 ? -quotient : quotient;
}

}  // namespace

std::optional<FrequencyGap> frequencyGap(std::string_view fieldText, const DividerSet& dividers,
                                         Synthesizer synthesizer) {
  const NumericText written = scanNumericText(fieldText);
  if (written.radix || dividers.r <= 0 || dividers.n < 0 || dividers.a < 0 ||
      dividers.n > static_cast<float>(kLargestN) || written.significant > 18) {
    return std::nullopt;
  }
  // The written value is digits x 10^power; scaled by 10^decimals it is whole.
  const int power = written.scale + written.exponent - written.significant;
  const int decimals = power < 0 ? -power : 0;
  if (decimals > kMostDecimals || power > kMostDecimals) return std::nullopt;
  const auto digits = static_cast<std::int64_t>(written.digits);
  const auto wholeScale = static_cast<std::int64_t>(decimalScale(power > 0 ? power : 0));
  if (digits > kLargestWritten / wholeScale) return std::nullopt;
  const std::int64_t writtenScaled = (written.negative ? -digits : digits) * wholeScale;

  const MadeFrequency made =
      madeFrequency(static_cast<std::uint64_t>(dividers.r), static_cast<std::uint64_t>(dividers.n),
                    static_cast<std::uint64_t>(dividers.a), synthesizer);
  const auto madeUnits = static_cast<std::int64_t>(made.units);
  const std::uint64_t unitsPerMHz = made.unitsPerMHz;
  const std::uint64_t scale = decimalScale(decimals);
  // (written - made) in units, times 10^decimals
  const std::int64_t gap = static_cast<std::int64_t>(unitsPerMHz) * writtenScaled -
                           madeUnits * static_cast<std::int64_t>(scale);
  FrequencyGap result;
  result.madeHz = static_cast<std::int64_t>(scaledQuotient(made.units, unitsPerMHz, 6));
  result.gapHz = roundedQuotient(gap, kHzPerMHz, unitsPerMHz * scale);
  // |gap| / (40 R x 10^decimals) > 1 Hz, compared exactly.
  result.beyondOneHz = UInt128{0, unitsPerMHz * scale} <
                       multiplyWide(static_cast<std::uint64_t>(std::llabs(gap)), kHzPerMHz);
  return result;
}

std::string decimalText(std::int64_t value, int places) {
  const std::uint64_t scale = decimalScale(places);
  const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(value));
  std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / scale);
  if (places == 0) return text;
  std::string fraction = std::to_string(magnitude % scale);
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? text : text + "." + fraction;
}

std::optional<std::string> madeFrequencyText(const MadeFrequency& made) {
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
    const UInt128 scaledUnits = multiplyWide(made.units, decimalScale(decimals));
    const WideQuotient quotient = divideWide(scaledUnits, made.unitsPerMHz);
    if (quotient.remainder == 0) {
      return decimals == 0 ? std::to_string(quotient.quotient)
                           : decimalText(static_cast<std::int64_t>(quotient.quotient), decimals);
    }
  }
  return std::nullopt;
}

}  // namespace vexar
