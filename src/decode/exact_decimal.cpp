/*
 * Turns quotients of integers into decimal text; exactDecimal works in integers alone, so no
 * floating-point error reaches the digits. The step and the frequency both refuse R = 0 before
 * they divide.
 */
#include "decode/exact_decimal.h"

#include "synth/made_frequency.h"
#include "synth/radio_constants.h"

namespace vexar {

std::string exactDecimal(std::uint64_t numerator, std::uint64_t denominator, int decimals) {
  const std::uint64_t scale = decimalScale(decimals);
  // The values here stay far below 2^64 / 10^6: N and R below 2^16, A below 2^8.
  std::uint64_t scaled = numerator / denominator * scale;
  // The remainder is scaled apart from the whole part. For 750 / 7 to four decimals, 107 gives
  // 1070000 and remainder 1 gives 1428 with rest 4; as 2 * 4 > 7, the sum 1071428 goes up to
  // 1071429, told as 107.1429.
  const std::uint64_t remainder = numerator % denominator * scale;
  scaled += remainder / denominator;
  const std::uint64_t rest = remainder % denominator;
  if (2 * rest > denominator || (2 * rest == denominator && scaled % 2 == 1)) ++scaled;
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    // to_string drops leading zeros, so a fraction of 5 at four decimals is padded to 0005.
    const std::string fraction = std::to_string(scaled % scale);
    text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::optional<std::string> stepKhz(std::uint32_t r) {
  if (r == 0) return std::nullopt;
  return exactDecimal(kReferenceKHz, r, 4);
}

std::optional<std::string> frequencyMhz(const StoredDividers& dividers, bool receive) {
  if (dividers.r == 0) return std::nullopt;
  const MadeFrequency made = madeFrequency(dividers.r, dividers.n, dividers.a,
                                           receive ? Synthesizer::receive : Synthesizer::transmit);
  return exactDecimal(made.units, made.unitsPerMHz, 6);
}

}  // namespace vexar
