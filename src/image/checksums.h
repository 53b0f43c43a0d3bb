#pragma once

#include <cstddef>
#include <cstdint>

namespace vexar {

// The figures that identify an image's bytes: their count, the 16-bit sum
// that EPROM programmers show (all bytes added, mod 65536) and the CRC-32 of
// zlib and PNG (reflected polynomial 0xEDB88320).
class ImageChecksums {
 public:
  void add(const unsigned char* bytes, std::size_t size);
  // Adds count bytes of the value, as the fill of a chip behind an image.
  void addFill(unsigned char value, std::uint64_t count);

  std::uint64_t size() const { return size_; }
  std::uint16_t sum() const { return sum_; }
  std::uint32_t crc32() const { return ~crc_; }

 private:
  void addByte(unsigned char byte);

  std::uint64_t size_ = 0;
  std::uint16_t sum_ = 0;
  std::uint32_t crc_ = 0xFFFFFFFFu;
};

}  // namespace vexar
