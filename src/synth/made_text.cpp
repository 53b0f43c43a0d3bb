#include "synth/made_text.h"

#include "numbers/uint128.h"
#include "synth/made_frequency.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

// The scaled value with its point put back: 146320312 with 6 is "146.320312".
std::string fixedDecimal(std::uint64_t scaled, int decimals) {
  const std::uint64_t scale = decimalScale(decimals);
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(scaled % scale);
    text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

}  // namespace

std::uint64_t scaledQuotient(std::uint64_t numerator, std::uint64_t denominator, int decimals) {
  const WideQuotient quotient =
      divideWide(multiplyWide(numerator, decimalScale(decimals)), denominator);
  std::uint64_t scaled = quotient.quotient;
  const std::uint64_t rest = quotient.remainder;
  // rest < denominator, so denominator - rest compares with rest without overflow.
  if (rest > denominator - rest || (rest == denominator - rest && scaled % 2 == 1)) ++scaled;
  return scaled;
}

std::string exactDecimal(std::uint64_t numerator, std::uint64_t denominator, int decimals) {
  return fixedDecimal(scaledQuotient(numerator, denominator, decimals), decimals);
}

std::optional<std::uint64_t> madeFrequencyUnits(std::int64_t r, std::int64_t n, std::int64_t a,
                                                Synthesizer synthesizer, int decimals) {
  if (r <= 0 || n < 0 || a < 0) return std::nullopt;
  const MadeFrequency made =
      madeFrequency(static_cast<std::uint64_t>(r), static_cast<std::uint64_t>(n),
                    static_cast<std::uint64_t>(a), synthesizer);
  return scaledQuotient(made.units, made.unitsPerMHz, decimals);
}

std::optional<std::uint64_t> madeFrequencyUnits(const DividerSet& dividers, Synthesizer synthesizer,
                                                int decimals) {
  // N is whole wherever the run gives dividers; a negative one gives none.
  if (dividers.n < 0) return std::nullopt;
  return madeFrequencyUnits(dividers.r, static_cast<std::int64_t>(dividers.n), dividers.a,
                            synthesizer, decimals);
}

std::optional<std::string> madeFrequencyText(std::int64_t r, std::int64_t n, std::int64_t a,
                                             Synthesizer synthesizer, int decimals) {
  const std::optional<std::uint64_t> units = madeFrequencyUnits(r, n, a, synthesizer, decimals);
  if (!units) return std::nullopt;
  return fixedDecimal(*units, decimals);
}

std::optional<std::string> madeFrequencyText(const DividerSet& dividers, Synthesizer synthesizer,
                                             int decimals) {
  const std::optional<std::uint64_t> units = madeFrequencyUnits(dividers, synthesizer, decimals);
  if (!units) return std::nullopt;
  return fixedDecimal(*units, decimals);
}

std::optional<std::uint64_t> madeStepUnits(std::int64_t r, int decimals) {
  if (r <= 0) return std::nullopt;
  return scaledQuotient(kReferenceKHz, static_cast<std::uint64_t>(r), decimals);
}

std::optional<std::string> madeStepText(std::int64_t r, int decimals) {
  const std::optional<std::uint64_t> units = madeStepUnits(r, decimals);
  if (!units) return std::nullopt;
  return fixedDecimal(*units, decimals);
}

}  // namespace vexar
