#pragma once

#include <cstdint>
#include <string>

namespace vexar {

// A byte as two hexadecimal digits: "0C".
std::string hexByte(unsigned char byte);

// A number or an offset as "0x" and at least that many hexadecimal digits:
// "0x0012".
std::string hexNumber(std::uint64_t value, int digits);

}  // namespace vexar
