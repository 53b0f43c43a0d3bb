#include "synth/synth_record.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vexar {
namespace {

// An N of 2^62 or more in magnitude has no 64-bit integer, and its high part
// lies far beyond 16 bits.
constexpr float kLargestWholeN = 0x1p62f;
constexpr std::int64_t kByteBase = 256;

}  // namespace

SynthRecord encodeSynthRecord(const DividerSet& dividers) {
  // N holds an integer, so N rem 256 and N quot 256 are exact in integers:
  // truncating division, the remainder with the sign of N.
  if (!(std::fabs(dividers.n) < kLargestWholeN)) {
    raiseRunError(error::kOverflow, ErrorPlace::mainDividerHighByte);
  }
  const auto n = static_cast<std::int64_t>(dividers.n);
  const auto lowN = static_cast<std::int16_t>(n % kByteBase);
  const std::int64_t quotient = n / kByteBase;
  if (quotient < std::numeric_limits<std::int16_t>::min() ||
      quotient > std::numeric_limits<std::int16_t>::max()) {
    raiseRunError(error::kOverflow, ErrorPlace::mainDividerHighByte);
  }
  const auto highN = static_cast<std::int16_t>(quotient);
  const int a = dividers.a;
  const int r = dividers.r;
  const int lowR = r % 256;
  SynthRecord record;
  record.values = {static_cast<std::int16_t>(a % 16), static_cast<std::int16_t>(a / 16),
                   static_cast<std::int16_t>(lowN % 16), static_cast<std::int16_t>(lowN / 16),
                   highN, static_cast<std::int16_t>(lowR % 16),
                   static_cast<std::int16_t>(lowR / 16), static_cast<std::int16_t>(r / 256)};
  return record;
}

void appendSynthRecord(ImageFile& image, const SynthRecord& record, ErrorPlace place) {
  for (const std::int16_t value : record.values) {
    if (value < 0 || value > 255) raiseRunError(error::kByteOutOfRange, place);
    const char byte = static_cast<char>(static_cast<unsigned char>(value));
    appendToImage(image, std::string_view(&byte, 1));
  }
}

}  // namespace vexar
