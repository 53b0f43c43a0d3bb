#include "export/s_records.h"

#include <algorithm>
#include <cstdint>

#include "text/hex_text.h"

namespace vexar {
namespace {

constexpr std::size_t kRecordBytes = 16;

// One record of the type with an address of addressBytes bytes; the
// checksum is the ones' complement of the low byte of the sum of the count,
// address and data bytes.
void addRecord(std::string& text, char type, std::uint32_t address, std::size_t addressBytes,
               const unsigned char* data, std::size_t size) {
  unsigned sum = 0;
  const auto addByte = [&](unsigned byte) {
    text += hexByte(static_cast<unsigned char>(byte));
    sum += byte;
  };
  text += 'S';
  text += type;
  addByte(static_cast<unsigned>(addressBytes + size + 1));
  for (std::size_t i = addressBytes; i > 0; --i) addByte((address >> (8u * (i - 1))) & 0xFFu);
  for (std::size_t i = 0; i < size; ++i) addByte(data[i]);
  text += hexByte(static_cast<unsigned char>(~sum & 0xFFu)) + "\r\n";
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
