#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// Bytes as pairs of hexadecimal digits apart by blanks, "0A 03 FF": how the
// tests show bytes that differ.
inline std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!hex.empty()) hex += ' ';
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

inline std::string hexOf(const std::vector<unsigned char>& bytes) {
  return hexOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The bytes that such a text shows: the inverse of hexOf.
inline std::string bytesFromHex(std::string_view hex) {
  std::string bytes;
  std::size_t at = 0;
  while (at < hex.size()) {
    if (hex[at] == ' ') {
      ++at;
      continue;
    }
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    at += 2;
  }
  return bytes;
}

}  // namespace vexar
