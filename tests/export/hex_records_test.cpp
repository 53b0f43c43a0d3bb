/*
 * Pins the exact text of two exports of an image, Intel HEX and Motorola S-records, on three bytes
 * and on sizes around 64 KiB, where the form of the addresses changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/intel_hex.h"
#include "export/s_records.h"
#include "support/count_of.h"

namespace vexar {
namespace {

TEST(IntelHex, RecordsWithTheirChecksumsAndTheEnd) {
  // The checksum is the two's complement of the byte sum: 03 + 01 + 02 + 03 = 09 gives F7.
  EXPECT_EQ(intelHex({0x01, 0x02, 0x03}), ":03000000010203F7\r\n:00000001FF\r\n");
  const std::string past64k = intelHex(std::vector<unsigned char>(0x20000 + 16, 0xFF));
  // Data records of 16 bytes, a linear address record at 64 and at 128 KiB.
  EXPECT_EQ(countOf(past64k, ":10"), 0x2001u);
  EXPECT_EQ(countOf(past64k, ":02000004"), 2u);
  EXPECT_NE(past64k.find(":020000040001F9\r\n:10000000"), std::string::npos);
  EXPECT_NE(past64k.find(":020000040002F8\r\n:10000000"), std::string::npos);
  // Exactly 64 KiB still fits 16-bit offsets, so no address record appears.
  EXPECT_EQ(intelHex(std::vector<unsigned char>(0x10000, 0)).find(":02000004"), std::string::npos);
}

TEST(MotorolaSRecords, AddressWidthFollowsTheSize) {
  // Here the checksum is the ones' complement: 06 + 01 + 02 + 03 = 0C gives F3.
  EXPECT_EQ(motorolaSRecords({0x01, 0x02, 0x03}, "A"),
            "S004000041BA\r\nS1060000010203F3\r\nS9030000FC\r\n");
  const std::string full64k = motorolaSRecords(std::vector<unsigned char>(0x10000, 0), "");
  EXPECT_EQ(countOf(full64k, "\nS113"), 0x1000u);
  EXPECT_NE(full64k.find("\nS113FFF0"), std::string::npos);
  EXPECT_NE(full64k.find("\nS9030000FC\r\n"), std::string::npos);
  const std::string past64k = motorolaSRecords(std::vector<unsigned char>(0x10010, 0), "");
  // One record past 64 KiB gives all data records three address bytes, so the length byte grows
  // from 13 to 14 and the end record turns from S9 into S8.
  EXPECT_EQ(countOf(past64k, "\nS214"), 0x1001u);
  EXPECT_NE(past64k.find("\nS214010000"), std::string::npos);
  EXPECT_NE(past64k.find("\nS804000000FB\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vexar
