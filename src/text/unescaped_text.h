#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexar {

// The bytes of a text that escapedText wrote: "\\", "\t", "\n", "\r" and
// "\x" with two hexadecimal digits stand for their bytes. None for a text
// that holds another backslash sequence or a byte that escapedText never
// writes as it is (a control, a byte above 0x7E).
std::optional<std::string> unescapedText(std::string_view text);

}  // namespace vexar
