#pragma once

#include <string>
#include <string_view>

namespace vexar {

// The text in double quotes, as findings quote what a field holds; its
// bytes are escaped as the finding is shown.
std::string quoted(std::string_view text);
// The text without the blanks before and after it.
std::string_view withoutOuterBlanks(std::string_view text);

}  // namespace vexar
