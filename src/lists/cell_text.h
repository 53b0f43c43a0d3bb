#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexar {

// The longest part of a cell that a message shows.
inline constexpr std::size_t kLongestCellShown = 80;

// A cell of a list as a finding quotes it: in quotes, and past 80 bytes cut
// short with "..." and its length, so that a long cell is not printed whole.
// Its bytes are escaped as the finding is shown.
std::string quotedCell(std::string_view cell);

}  // namespace vexar
