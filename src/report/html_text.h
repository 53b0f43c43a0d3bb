#pragma once

#include <string>
#include <string_view>

namespace vexar {

// Bytes of a plan as HTML text: every byte that is not printable ASCII is
// shown as escapedText shows it, and &, <, >, " and ' become character
// references, so that no byte can become markup or an invalid character.
std::string htmlText(std::string_view bytes);

}  // namespace vexar
