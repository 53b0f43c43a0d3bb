#include "text/hex_text.h"

#include <cstdio>

namespace vexar {

std::string hexByte(unsigned char byte) {
  // A table, not a formatted print: export writes two digits per image byte.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4u], kDigits[byte & 0x0Fu]};
}

std::string hexNumber(std::uint64_t value, int digits) {
  // Holds "0x", up to 21 digits and the terminator; snprintf cuts anything longer.
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

}  // namespace vexar
