#pragma once

#include <string>
#include <string_view>

namespace vexar {

// Bytes of a plan or an image as a message may show them: printable ASCII as
// it is, a backslash doubled, a tab, line feed or carriage return as \t, \n
// or \r, and every other byte as \x and two hexadecimal digits ("\x1B",
// "\xC3"), so that no byte reaches the terminal as a control.
std::string escapedText(std::string_view bytes);
// The same, added at the end of text.
void appendEscapedText(std::string& text, std::string_view bytes);

}  // namespace vexar
