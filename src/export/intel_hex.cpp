/*
 * Builds the text record by record: intelHex walks the bytes in steps of 16 and chooses the record
 * types, and addRecord turns each record into hex digits with its checksum.
 */
#include "export/intel_hex.h"

#include <algorithm>
#include <cstdint>

#include "text/hex_text.h"

namespace vexar {
namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr std::size_t kSegment = 0x10000;

// One record: its fields, each byte added into the checksum, which makes
// the record's bytes sum to 0 mod 256.
void addRecord(std::string& text, unsigned type, std::uint16_t address, const unsigned char* data,
               std::size_t size) {
  unsigned sum = 0;
  const auto addByte = [&](unsigned byte) {
    text += hexByte(static_cast<unsigned char>(byte));
    sum += byte;
  };
  text += ':';
  addByte(static_cast<unsigned>(size));
  addByte(address >> 8u);
  addByte(address & 0xFFu);
  addByte(type);
  for (std::size_t i = 0; i < size; ++i) addByte(data[i]);
  // The outer mask is for a sum whose low byte is 0, where 0x100 - 0 would not fit a byte and has
  // to give 00. The end record sums to 1, so its checksum is FF.
  text += hexByte(static_cast<unsigned char>((0x100u - (sum & 0xFFu)) & 0xFFu)) + "\r\n";
}

}  // namespace

std::string intelHex(const std::vector<unsigned char>& bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += kRecordBytes) {
    // A data record has room for 16 address bits only. At 0x10000 the segment is 1, sent as 00 01,
    // and the data addresses start again from 0000.
    if (at > 0 && at % kSegment == 0) {
      const auto segment = static_cast<std::uint16_t>(at / kSegment);
      const unsigned char upper[2] = {static_cast<unsigned char>(segment >> 8u),
                                      static_cast<unsigned char>(segment & 0xFFu)};
      addRecord(text, 4, 0, upper, 2);
    }
    addRecord(text, 0, static_cast<std::uint16_t>(at % kSegment), bytes.data() + at,
              std::min(kRecordBytes, bytes.size() - at));
  }
  addRecord(text, 1, 0, nullptr, 0);
  return text;
}

}  // namespace vexar
