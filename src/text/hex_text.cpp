/*
 * Formats numbers as upper-case hexadecimal with snprintf in fixed local buffers.
 */
#include "text/hex_text.h"

#include <cstdio>

namespace vexar {

std::string hexByte(unsigned char byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string hexNumber(std::uint64_t value, int digits) {
  // Holds "0x", up to 21 digits and the terminator; snprintf cuts anything longer.
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

}  // namespace vexar
