#pragma once

#include <string>
#include <string_view>

namespace vexar {

// The text in double quotes, as findings show what a field holds.
std::string quoted(std::string_view text);
// The text without the blanks before and after it.
std::string_view withoutOuterBlanks(std::string_view text);

}  // namespace vexar
