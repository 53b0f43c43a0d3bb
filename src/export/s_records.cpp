#include "export/s_records.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vexar {
namespace {

constexpr std::size_t kRecordBytes = 16;

// One record of the type with an address of addressBytes bytes; the
// checksum is the ones' complement of the low byte of the sum of the count,
// address and data bytes.
void addRecord(std::string& text, char type, std::uint32_t address, std::size_t addressBytes,
               const unsigned char* data, std::size_t size) {
  const std::size_t count = addressBytes + size + 1;
  unsigned sum = static_cast<unsigned>(count);
  char field[16];
  std::snprintf(field, sizeof field, "S%c%02X", type, static_cast<unsigned>(count));
  text += field;
  for (std::size_t i = addressBytes; i > 0; --i) {
    const unsigned byte = (address >> (8u * (i - 1))) & 0xFFu;
    std::snprintf(field, sizeof field, "%02X", byte);
    text += field;
    sum += byte;
  }
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(field, sizeof field, "%02X", data[i]);
    text += field;
    sum += data[i];
  }
  std::snprintf(field, sizeof field, "%02X\r\n", ~sum & 0xFFu);
  text += field;
}

}  // namespace

std::string motorolaSRecords(const std::vector<unsigned char>& bytes, std::string_view header) {
  const bool wide = bytes.size() > 0x10000;
  std::string text;
  addRecord(text, '0', 0, 2, reinterpret_cast<const unsigned char*>(header.data()), header.size());
  for (std::size_t at = 0; at < bytes.size(); at += kRecordBytes) {
    addRecord(text, wide ? '2' : '1', static_cast<std::uint32_t>(at), wide ? 3 : 2,
              bytes.data() + at, std::min(kRecordBytes, bytes.size() - at));
  }
  addRecord(text, wide ? '8' : '9', 0, wide ? 3 : 2, nullptr, 0);
  return text;
}

}  // namespace vexar
