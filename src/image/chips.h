#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// An EPROM type that the images are burned into.
struct Chip {
  std::string_view name;  // as it is spelt in file names, such as "27C256"
  std::uint32_t size = 0;  // bytes
};

// The chip of that name in any letter case: 2716 to 27512, their CMOS forms
// 27C16 to 27C512, and 27C010.
std::optional<Chip> findChip(std::string_view name);

// The names of all chips, in the order that chipNames gives them.
std::vector<std::string_view> allChipNames();

// The names of all chips, separated by ", ".
std::string chipNames();

}  // namespace vexar
