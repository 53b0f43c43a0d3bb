#pragma once

#include <string>
#include <vector>

namespace vexar {

// The bytes as Intel HEX from address 0: data records of 16 bytes, an
// extended linear address record before each 64 KiB past the first, and the
// end record; lines end in CR LF.
std::string intelHex(const std::vector<unsigned char>& bytes);

}  // namespace vexar
