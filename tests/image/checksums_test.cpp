/*
 * Checks the running size, sum and CRC-32 of image bytes against known values, then the lookup of
 * chips by name. The checksum tests share one helper that adds a whole string in a single call.
 */
#include "image/checksums.h"

#include <gtest/gtest.h>

#include <string>

#include "image/chips.h"

namespace vexar {
namespace {

ImageChecksums checksumsOf(const std::string& bytes) {
  ImageChecksums checksums;
  checksums.add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return checksums;
}

TEST(ImageChecksums, SumAndCrcOfKnownBytes) {
  // 0xCBF43926 is the published check value of this CRC-32 for "123456789".
  const ImageChecksums digits = checksumsOf("123456789");
  EXPECT_EQ(digits.size(), 9u);
  // The codes 0x31 to 0x39 average 0x35, and 9 * 0x35 = 477 = 0x01DD.
  EXPECT_EQ(digits.sum(), 0x01DD);
  EXPECT_EQ(digits.crc32(), 0xCBF43926u);
  EXPECT_EQ(checksumsOf("").crc32(), 0u);
  // The sum wraps at 65536: 258 bytes of 0xFF add up to 65790.
  EXPECT_EQ(checksumsOf(std::string(258, '\xFF')).sum(), 65790 % 65536);
}

TEST(ImageChecksums, FillCountsAsThoseBytes) {
  // The fill follows two other bytes, so addFill must carry on from the sum and CRC reached so
  // far.
  ImageChecksums filled = checksumsOf("\x0A\x03");
  filled.addFill(0xFF, 300);
  const ImageChecksums written = checksumsOf("\x0A\x03" + std::string(300, '\xFF'));
  EXPECT_EQ(filled.size(), written.size());
  EXPECT_EQ(filled.sum(), written.sum());
  EXPECT_EQ(filled.crc32(), written.crc32());
}

TEST(Chips, NamesInAnyLetterCase) {
  const std::pair<const char*, std::uint32_t> known[] = {
      {"2716", 2048},     {"2732", 4096},      {"2764", 8192},     {"27128", 16384},
      {"27256", 32768},   {"27512", 65536},    {"27C010", 131072}, {"27c256", 32768},
      {"27C16", 2048},    {"27c512", 65536},
  };
  for (const auto& [name, size] : known) {
    const std::optional<Chip> chip = findChip(name);
    ASSERT_TRUE(chip) << name;
    EXPECT_EQ(chip->size, size) << name;
  }
  // Near misses: a name must match whole, with nothing before, inside or after it.
  for (const char* unknown : {"", "2717", "27C0100", "27 256", "x2716"}) {
    EXPECT_FALSE(findChip(unknown)) << unknown;
  }
}

}  // namespace
}  // namespace vexar
