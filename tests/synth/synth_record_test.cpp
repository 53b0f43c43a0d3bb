/*
 * Follows a channel from texts to the eight values of its record: step to R, then R, frequency and
 * step to N and A, then encoding, appending and reading back. Encoded values are signed 16-bit and
 * may lie outside a byte; that range is enforced only when they are appended. The tests therefore
 * look for overflow in the computing and encoding steps and for byte errors in the appending step,
 * and they pin the exact edges of both.
 */
#include "synth/synth_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "errors/raised_error.h"
#include "errors/run_error.h"
#include "files/image_file.h"
#include "hex_of.h"
#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"
#include "platform/memory_file_system.h"
#include "support/example_channel.h"
#include "synth/dividers.h"

namespace vexar {
namespace {

float float32(const std::string& text) {
  return roundToFloat32(numericValue(text), ErrorPlace::transmitFrequencyField);
}

// A record's eight values from its bytes in hexadecimal.
std::array<std::int16_t, 8> valuesOf(std::string_view hex) {
  const std::string bytes = bytesFromHex(hex);
  std::array<std::int16_t, 8> values{};
  // Stops at the shorter of the two lengths: missing bytes stay 0 and extra ones are dropped.
  for (std::size_t i = 0; i < values.size() && i < bytes.size(); ++i) {
    // Without the cast, a byte of 0x80 or more would turn negative where char is signed.
    values[i] = static_cast<unsigned char>(bytes[i]);
  }
  return values;
}

// The expected values are signed and wider than a byte because a negative N or R gives negative
// values, which encoding must keep.
struct SynthCase {
  std::string frequency;
  std::string step;
  Synthesizer synthesizer;
  std::int16_t r;
  float n;
  std::int16_t a;
  std::array<std::int16_t, 8> values;
};

// The rows agree with R = 0.75 / step and with a ratio of frequency / step, less 21.6 from the
// frequency when receiving. N is the ratio / 64 rounded down, and A is what remains, rounded. For
// 146.52 at .0125 the transmit ratio is 11721.6, so N = 183 and A = 9.6, rounded to 10. Rounding
// down also holds below zero: with a step of -.0125 the ratio / 64 is -183.15, N is -184 and A is
// 54.
TEST(SynthRecord, DividersAndRecordsOfKnownChannels) {
  constexpr Synthesizer rx = Synthesizer::receive;
  constexpr Synthesizer tx = Synthesizer::transmit;
  const std::vector<SynthCase> cases = {
      {"147.1200", ".0125", rx, 60, 156, 58, valuesOf(kExampleReceiveRecord)},
      {"146.5200", ".0125", tx, 60, 183, 10, valuesOf(kExampleTransmitRecord)},
      {"146.5200", "0.005", rx, 150, 390, 24, {0x08, 0x01, 0x06, 0x08, 0x01, 0x06, 0x09, 0x00}},
      {"146.5200", "0.005", tx, 150, 457, 56, {0x08, 0x03, 0x09, 0x0C, 0x01, 0x06, 0x09, 0x00}},
      {"144.6000", ".0125", rx, 60, 153, 48, {0x00, 0x03, 0x09, 0x09, 0x00, 0x0C, 0x03, 0x00}},
      // The ratio lies just below 64 x 180: N stays 179 and A is 64.
      {"144.0000", ".0125", tx, 60, 179, 64, {0x00, 0x04, 0x03, 0x0B, 0x00, 0x0C, 0x03, 0x00}},
      {"455.0000", "0.025", rx, 30, 270, 56, {0x08, 0x03, 0x0E, 0x00, 0x01, 0x0E, 0x01, 0x00}},
      {"450.0000", "0.025", tx, 30, 281, 16, {0x00, 0x01, 0x09, 0x01, 0x01, 0x0E, 0x01, 0x00}},
      // A blank step is 10: R = 0.075 rounds to 0.
      {"146.5200", "10", tx, 0, 0, 15, {0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"146.5200", "10", rx, 0, 0, 12, {0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"21.6", ".0125", rx, 60, 0, 0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x03, 0x00}},
      {"146.5200", ".001", tx, 750, 2289, 24, {0x08, 0x01, 0x01, 0x0F, 0x08, 0x0E, 0x0E, 0x02}},
      // Below the receive offset N and its low byte go negative.
      {"0", "10", rx, 0, -1, 62, {0x0E, 0x03, -1, 0, 0, 0x00, 0x00, 0x00}},
      {"20.0", ".0125", rx, 60, -3, 64, {0x00, 0x04, -3, 0, 0, 0x0C, 0x03, 0x00}},
      {"146.52", "-.0125", tx, -60, -184, 54, {0x06, 0x03, -8, -11, 0, -12, -3, 0}},
  };
  for (const SynthCase& c : cases) {
    const float step = float32(c.step);
    const std::int16_t r = computeReferenceDivider(step);
    const DividerSet dividers = computeDividers(r, float32(c.frequency), step, c.synthesizer);
    const std::string name = c.frequency + " / " + c.step;
    EXPECT_EQ(dividers.r, c.r) << name;
    EXPECT_EQ(dividers.n, c.n) << name;
    EXPECT_EQ(dividers.a, c.a) << name;
    EXPECT_EQ(encodeSynthRecord(dividers, c.synthesizer).values, c.values) << name;
    // What a run can write reads back as the same dividers.
    std::array<unsigned char, kSynthRecordSize> bytes{};
    // The casts in the loop wrap values outside 0 to 255, so bytes means something only while this
    // stays true. The last three rows, with their negative N, are left out of the reading back.
    bool writable = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      writable = writable && c.values[i] >= 0 && c.values[i] <= 255;
      bytes[i] = static_cast<unsigned char>(c.values[i]);
    }
    if (!writable) continue;
    const ReadBackRecord back = readBackSynthRecord(bytes);
    EXPECT_FALSE(back.badNibble) << name;
    EXPECT_EQ(back.dividers.r, static_cast<std::uint32_t>(c.r)) << name;
    EXPECT_EQ(back.dividers.n, static_cast<std::uint32_t>(c.n)) << name;
    EXPECT_EQ(back.dividers.a, static_cast<std::uint32_t>(c.a)) << name;
  }
}

// Rows with two bad bytes show that the first is reported. No row expects index 4 or 7, the places
// of the quotients by 256: N = 65535 needs a full 255 at index 4.
TEST(SynthRecord, ReadingBackFindsTheFirstHalfByteAboveFifteenAndTheTrailer) {
  const std::vector<std::pair<std::array<unsigned char, kSynthRecordSize>, std::size_t>> bad = {
      {{0x10, 0, 0, 0, 0, 0, 0, 0}, 0}, {{0, 0x1F, 0x10, 0, 0, 0, 0, 0}, 1},
      {{0, 0, 0xFF, 0, 0, 0, 0, 0}, 2}, {{0, 0, 0, 0x10, 0xFF, 0, 0, 0}, 3},
      {{0, 0, 0, 0, 0, 0x10, 0, 0xFF}, 5}, {{0, 0, 0, 0, 0, 0, 0xA0, 0}, 6},
  };
  for (const auto& [bytes, index] : bad) EXPECT_EQ(readBackSynthRecord(bytes).badNibble, index);
  // The trailer is 00 FF FF. The fourth byte shows that what follows it does not matter, and lets
  // the last check read three bytes from the second one without leaving the array.
  const unsigned char trailer[] = {0x00, 0xFF, 0xFF, 0x12};
  EXPECT_TRUE(startsWithTrailer(trailer, 3));
  EXPECT_FALSE(startsWithTrailer(trailer, 2));
  EXPECT_FALSE(startsWithTrailer(trailer + 1, 3));
}

TEST(SynthRecord, ValuesTooLargeForTheirWidthsStopTheRun) {
  // 0.75 / .0000228 is about 32895, just above the 32767 that R can hold.
  const RunError r = raisedError([] { computeReferenceDivider(float32(".0000228")); });
  EXPECT_EQ(r.number, error::kOverflow);
  EXPECT_EQ(r.place, ErrorPlace::referenceDivider);

  // The quotient is near 5E66, far beyond a float's 3.4E38. The R of 0 plays no part in this
  // failure.
  const RunError n = raisedError(
      [] { computeDividers(0, float32("3E38"), float32("1E-30"), Synthesizer::transmit); });
  EXPECT_EQ(n.number, error::kOverflow);
  EXPECT_EQ(n.place, ErrorPlace::mainDivider);

  // N = 125000000 fits a float but its high part does not fit 16 bits.
  const DividerSet large = computeDividers(60, float32("1E8"), float32(".0125"), Synthesizer::transmit);
  // The float nearest .0125 is slightly larger, so the ratio is about 7999999880.8 and not
  // 8000000000. Divided by 64 that is about 124999998, but floats of this size are 8 apart and N
  // becomes 125000000. 64 x N then exceeds the ratio by about 119, which leaves A negative.
  EXPECT_EQ(large.n, 125000000.0f);
  EXPECT_EQ(large.a, -119);
  const RunError high = raisedError([&] { encodeSynthRecord(large, Synthesizer::transmit); });
  EXPECT_EQ(high.number, error::kOverflow);
  EXPECT_EQ(high.place, ErrorPlace::mainDividerHighByte);
}

// T is the remainder of N by 256, and division truncates toward zero, so the parts of a negative N
// are negative or 0: -257 gives T = -1 and a quotient of -1. The quotient must fit 16 bits, which
// puts the last good values at 8388607 and -8388863, one short of 32768 x 256 and -32769 x 256.
TEST(SynthRecord, MainDividerBytesKeepTheSignOfNAndStopBeyondSixteenBits) {
  const struct {
    float n;
    std::array<std::int16_t, 3> bytes;  // T rem 16, T quot 16, N quot 256
  } cases[] = {
      {-0.0f, {0, 0, 0}},       {255, {15, 15, 0}},         {256, {0, 0, 1}},
      {65535, {15, 15, 255}},   {-1, {-1, 0, 0}},           {-257, {-1, 0, -1}},
      {-4095, {-15, -15, -15}}, {8388607, {15, 15, 32767}}, {-8388863, {-15, -15, -32768}},
  };
  for (const auto& c : cases) {
    const SynthRecord record = encodeSynthRecord({1, c.n, 0}, Synthesizer::transmit);
    EXPECT_EQ((std::array<std::int16_t, 3>{record.values[2], record.values[3], record.values[4]}), c.bytes)
        << c.n;
  }
  // The first two values are the nearest failing ones on each side. 3e38 lies beyond 64-bit
  // integers too, where converting a float is undefined in C++, so it must be refused by its
  // range.
  for (const float n : {8388608.0f, -8388864.0f, 1e18f, 0x1p62f, -0x1p62f, 3e38f, -3e38f}) {
    const RunError failure = raisedError([n] { encodeSynthRecord({1, n, 0}, Synthesizer::transmit); });
    EXPECT_EQ(failure.number, error::kOverflow) << n;
    EXPECT_EQ(failure.place, ErrorPlace::mainDividerHighByte) << n;
  }
}

// A byte of 255 is written; 256 stops the record at that byte, the bytes
// before it in the image.
TEST(SynthRecord, EveryByteFromZeroToTwoHundredFiftyFiveIsWrittenAndNoneBeyond) {
  for (std::size_t index = 0; index < kSynthRecordSize; ++index) {
    for (const std::int16_t value : {std::int16_t{255}, std::int16_t{256}, std::int16_t{-1}}) {
      SynthRecord record;
      // The other values stay 0, which is a valid byte, so this one alone decides whether and
      // where the append stops.
      record.values[index] = value;
      MemoryFileSystem files;
      ImageFile image = openImageFile(files, "VexarRx.Bin");
      const std::string name = std::to_string(value) + " at " + std::to_string(index);
      if (value == 255) {
        appendSynthRecord(image, record, Synthesizer::receive);
        EXPECT_EQ(files.file("VexarRx.Bin").bytes.at(index), 255) << name;
        EXPECT_EQ(image.position(), kSynthRecordSize) << name;
        continue;
      }
      const RunError failure =
          raisedError([&] { appendSynthRecord(image, record, Synthesizer::receive); });
      EXPECT_EQ(failure.number, error::kByteOutOfRange) << name;
      EXPECT_EQ(failure.place, ErrorPlace::receiveRecordByte) << name;
      // Exactly index zeros are in the file: bytes go out one by one, and those before the failure
      // are not taken back.
      EXPECT_EQ(files.file("VexarRx.Bin").bytes, std::vector<unsigned char>(index, 0)) << name;
    }
  }
}

// With a step of 1/64 MHz the transmit N is the frequency itself: 65535 is
// the largest N that a record holds, and 65536 stops at its fifth byte.
TEST(SynthRecord, MainDividerOfSixteenBitsIsTheLargestThatARecordHolds) {
  // 1/64 is exact in binary, so no rounding blurs the edge. R is 0.75 x 64 = 48, and N = 65536 has
  // a quotient by 256 of 256, one more than a byte holds.
  const float step = 0.015625f;
  const std::int16_t r = computeReferenceDivider(step);
  ASSERT_EQ(r, 48);

  MemoryFileSystem files;
  ImageFile image = openImageFile(files, "VexarTx.Bin");
  const DividerSet largest = computeDividers(r, 65535.0f, step, Synthesizer::transmit);
  ASSERT_EQ(largest.n, 65535.0f);
  appendSynthRecord(image, encodeSynthRecord(largest, Synthesizer::transmit), Synthesizer::transmit);
  EXPECT_EQ(files.file("VexarTx.Bin").bytes,
            (std::vector<unsigned char>{0, 0, 15, 15, 255, 0, 3, 0}));

  const DividerSet beyond = computeDividers(r, 65536.0f, step, Synthesizer::transmit);
  ASSERT_EQ(beyond.n, 65536.0f);
  const RunError failure = raisedError(
      [&] { appendSynthRecord(image, encodeSynthRecord(beyond, Synthesizer::transmit), Synthesizer::transmit); });
  EXPECT_EQ(failure.number, error::kByteOutOfRange);
  EXPECT_EQ(failure.place, ErrorPlace::transmitRecordByte);
  EXPECT_EQ(image.position(), kSynthRecordSize + 4) << "four bytes of the second record";
}

// The step field has five columns. The smallest step that they hold with an
// R that fits 16 bits gives R = 32609, so R never reaches its limit of 32767.
TEST(SynthRecord, FiveColumnStepReachesAReferenceDividerOfAtMost32609) {
  // The place given here differs from the one for R, so a step text that overflows by itself
  // cannot be mistaken for an R that does.
  const auto referenceDivider = [](const std::string& stepField) {
    return computeReferenceDivider(roundToFloat32(numericValue(stepField), ErrorPlace::stepField));
  };
  // 0.75 / 23E-6 is 32608.7, rounded to 32609, while 22E-6 would give about 34091.
  EXPECT_EQ(referenceDivider("23E-6"), 32609);
  const RunError tooSmall = raisedError([&] { referenceDivider("22E-6"); });
  EXPECT_EQ(tooSmall.number, error::kOverflow);
  EXPECT_EQ(tooSmall.place, ErrorPlace::referenceDivider);

  // Every five-column text of digits, point, exponent letter, signs and blanks.
  const std::string alphabet = "0123456789.E-+ ";
  std::int16_t largest = 0;
  std::string field(5, ' ');
  std::size_t counter[5] = {};
  // Counts through the 15^5 = 759375 texts like an odometer whose first column turns fastest. A
  // column that wraps goes back to 0 and carries into the next; digit reaches 5 only when the last
  // column wraps, which ends the loop.
  for (std::size_t digit = 0; digit < 5;) {
    for (std::size_t i = 0; i < 5; ++i) field[i] = alphabet[counter[i]];
    // Texts that raise an error yield no R and are passed over, leaving the largest found so far.
    try {
      largest = std::max(largest, referenceDivider(field));
    } catch (const RunError&) {
    }
    digit = 0;
    while (digit < 5 && ++counter[digit] == alphabet.size()) counter[digit++] = 0;
  }
  EXPECT_EQ(largest, 32609);
}

}  // namespace
}  // namespace vexar
