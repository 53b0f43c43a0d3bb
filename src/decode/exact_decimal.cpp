#include "decode/exact_decimal.h"

namespace vexar {

std::string exactDecimal(std::uint64_t numerator, std::uint64_t denominator, int decimals) {
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The values here stay far below 2^64 / 10^6: N and R below 2^16, A below 2^8.
  std::uint64_t scaled = numerator / denominator * scale;
  const std::uint64_t remainder = numerator % denominator * scale;
  scaled += remainder / denominator;
  const std::uint64_t rest = remainder % denominator;
  if (2 * rest > denominator || (2 * rest == denominator && scaled % 2 == 1)) ++scaled;
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(scaled % scale);
    text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::optional<std::string> stepKhz(std::uint32_t r) {
  if (r == 0) return std::nullopt;
  return exactDecimal(750, r, 4);
}

std::optional<std::string> frequencyMhz(const StoredDividers& dividers, bool receive) {
  if (dividers.r == 0) return std::nullopt;
  // (64N + A) x 3 / (4R) + 216 / 10, over the common denominator 40R.
  const std::uint64_t ratio = 64u * std::uint64_t{dividers.n} + dividers.a;
  const std::uint64_t denominator = 40u * std::uint64_t{dividers.r};
  const std::uint64_t numerator = ratio * 30u + (receive ? 216u * 4u * dividers.r : 0u);
  return exactDecimal(numerator, denominator, 6);
}

}  // namespace vexar
