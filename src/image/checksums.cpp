/*
 * Keeps a running count, 16-bit sum and CRC over bytes that may come in pieces, with one table
 * lookup for each byte.
 */
#include "image/checksums.h"

#include <array>

namespace vexar {
namespace {

std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i;
    // Works out the eight bit steps for each byte value in advance, lowest bit first.
    for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
    table[i] = value;
  }
  return table;
}

const std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

}  // namespace

void ImageChecksums::addByte(unsigned char byte) {
  // The cast wraps the sum: 65535 + 1 gives 0.
  sum_ = static_cast<std::uint16_t>(sum_ + byte);
  crc_ = kCrcTable[(crc_ ^ byte) & 0xFFu] ^ (crc_ >> 8);
}

void ImageChecksums::add(const unsigned char* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) addByte(bytes[i]);
  // addByte leaves the size alone, so its callers add their own counts.
  size_ += size;
}

void ImageChecksums::addFill(unsigned char value, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) addByte(value);
  size_ += count;
}

}  // namespace vexar
