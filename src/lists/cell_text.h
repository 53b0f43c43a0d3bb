#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexar {

// The longest part of a cell that a message shows.
inline constexpr std::size_t kLongestCellShown = 80;

// A cell of a list as a message quotes it: in quotes, escaped as
// escapedText writes bytes, and past 80 bytes cut short with "..." and its
// length, so that no byte reaches the terminal as a control and a long cell
// is not printed whole.
std::string quotedCell(std::string_view cell);

}  // namespace vexar
