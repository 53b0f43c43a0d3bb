#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexar {

// A count and its noun, singular for one: "1 byte", "2 bytes".
std::string countedText(std::uint64_t count, std::string_view singular, std::string_view plural);

}  // namespace vexar
