#include "synth/synth_record.h"

#include "numbers/field_rounding.h"
#include "numbers/extended.h"

namespace vexar {

SynthRecord encodeSynthRecord(const DividerSet& dividers) {
  const Extended n = Extended::fromFloat32(dividers.n);
  const Extended byteBase = Extended::fromInt(256);
  // The remainder keeps the sign of N, as truncating division leaves it.
  const std::int16_t lowN = roundToInt16(n - byteBase * (n / byteBase).trunc(),
                                         ErrorPlace::mainDividerLowByte);
  const std::int16_t highN = roundToInt16((n.roundToIntegral() / byteBase).trunc(),
                                          ErrorPlace::mainDividerHighByte);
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
