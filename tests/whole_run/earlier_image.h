#pragma once

#include <cstddef>
#include <string>

namespace vexar {

// Bytes that no run writes in this order, so that a kept or moved byte shows.
inline std::string earlierImage(std::size_t length) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(0x80 + i * 7 % 101));
  return bytes;
}

}  // namespace vexar
