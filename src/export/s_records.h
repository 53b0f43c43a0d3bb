#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// The bytes as Motorola S-records from address 0: an S0 header that holds
// the text, S1 data records of 16 bytes with 16-bit addresses (S2 with
// 24-bit ones when the bytes pass 64 KiB), and the matching end record S9
// (or S8); lines end in CR LF.
std::string motorolaSRecords(const std::vector<unsigned char>& bytes, std::string_view header);

}  // namespace vexar
