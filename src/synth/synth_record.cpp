/*
 * Turns a synthesizer's dividers into the eight values of its record, appends them to an image as
 * bytes, and rebuilds dividers from such bytes. A and the low bytes of N and R are split into
 * base-16 digits, low digit first, while the high parts of N and R stay whole. Encoding only makes
 * sure that the high part of N fits 16 bits; whether each value fits a byte is checked when it is
 * appended.
 */
#include "synth/synth_record.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "synth/divider_failure.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

// An N of 2^62 or more in magnitude has no 64-bit integer, and its high part
// lies far beyond 16 bits.
constexpr float kLargestWholeN = 0x1p62f;
constexpr std::int64_t kByteBase = 256;

// The divider that each value of a record holds a part of, in file order.
constexpr DividerValue kDividerOfByte[kSynthRecordSize] = {
    DividerValue::a, DividerValue::a, DividerValue::n, DividerValue::n,
    DividerValue::n, DividerValue::r, DividerValue::r, DividerValue::r};

[[noreturn]] void raiseHighByteOverflow(float n, Synthesizer synthesizer) {
  raiseDividerFailure(error::kOverflow, ErrorPlace::mainDividerHighByte,
                      {synthesizer, DividerValue::nHighByte,
                       n < 0 ? DividerLimit::smallest : DividerLimit::largest});
}

}  // namespace

SynthRecord encodeSynthRecord(const DividerSet& dividers, Synthesizer synthesizer) {
  // N holds an integer, so N rem 256 and N quot 256 are exact in integers:
  // truncating division, the remainder with the sign of N.
  if (!(std::fabs(dividers.n) < kLargestWholeN)) raiseHighByteOverflow(dividers.n, synthesizer);
  // The bound above must come first: converting a float outside the 64-bit range is undefined, and
  // its negated comparison also stops a NaN.
  const auto n = static_cast<std::int64_t>(dividers.n);
  const auto lowN = static_cast<std::int16_t>(n % kByteBase);
  const std::int64_t quotient = n / kByteBase;
  // N = 8388607 gives 32767 and still passes here, though appending then refuses it as a byte.
  if (quotient < std::numeric_limits<std::int16_t>::min() ||
      quotient > std::numeric_limits<std::int16_t>::max()) {
    raiseHighByteOverflow(dividers.n, synthesizer);
  }
  const auto highN = static_cast<std::int16_t>(quotient);
  const int a = dividers.a;
  const int r = dividers.r;
  const int lowR = r % 256;
  SynthRecord record;
  // A = 64 gives 0 and 4; N = 1000 has low part 232 and gives 8, 14 and 3; R = 150 gives 6, 9 and
  // 0. A negative divider gives negative or zero parts, and appending stops at the first negative
  // one.
  record.values = {static_cast<std::int16_t>(a % 16), static_cast<std::int16_t>(a / 16),
                   static_cast<std::int16_t>(lowN % 16), static_cast<std::int16_t>(lowN / 16),
                   highN, static_cast<std::int16_t>(lowR % 16),
                   static_cast<std::int16_t>(lowR / 16), static_cast<std::int16_t>(r / 256)};
  return record;
}

void appendSynthRecord(ImageFile& image, const SynthRecord& record, Synthesizer synthesizer) {
  const ErrorPlace place = synthesizer == Synthesizer::receive ? ErrorPlace::receiveRecordByte
                                                               : ErrorPlace::transmitRecordByte;
  for (std::size_t index = 0; index < kSynthRecordSize; ++index) {
    const std::int16_t value = record.values[index];
    // The check comes just before each byte is written, so a failure leaves the earlier bytes in
    // the image: N = 70000 has high part 273 and stops at the fifth value, after four bytes.
    if (value < 0 || value > kLargestRecordByte) {
      raiseDividerFailure(error::kByteOutOfRange, place,
                          {synthesizer, kDividerOfByte[index],
                           value < 0 ? DividerLimit::smallest : DividerLimit::largest});
    }
    const char byte = static_cast<char>(static_cast<unsigned char>(value));
    appendToImage(image, std::string_view(&byte, 1));
  }
}

bool startsWithTrailer(const unsigned char* bytes, std::size_t size) {
  // Checked before any byte is read; bytes beyond the trailer's length are ignored.
  if (size < kSynthTrailer.size()) return false;
  for (std::size_t i = 0; i < kSynthTrailer.size(); ++i) {
    if (bytes[i] != static_cast<unsigned char>(kSynthTrailer[i])) return false;
  }
  return true;
}

ReadBackRecord readBackSynthRecord(const std::array<unsigned char, kSynthRecordSize>& bytes) {
  ReadBackRecord record;
  constexpr std::size_t kNibbles[] = {0, 1, 2, 3, 5, 6};
  for (const std::size_t nibble : kNibbles) {
    // Only the first digit above 15 is noted. Indexes 4 and 7 are left out because they hold whole
    // high bytes.
    if (bytes[nibble] > 15) {
      record.badNibble = nibble;
      break;
    }
  }
  // Computed even after a bad digit, with the bytes as they stand. For N, the bytes 8, 14 and 3
  // give 8 + 224 + 768 = 1000.
  record.dividers.a = bytes[0] + 16u * bytes[1];
  record.dividers.n = bytes[2] + 16u * bytes[3] + 256u * bytes[4];
  record.dividers.r = bytes[5] + 16u * bytes[6] + 256u * bytes[7];
  return record;
}

}  // namespace vexar
