#pragma once

#include <string>
#include <string_view>

namespace vexar {

// Bytes of a plan as HTML text: every byte that is not printable ASCII is
// shown as escapedText shows it, and &, <, >, " and ' become character
// references, so that no byte can become markup or an invalid character.
std::string htmlText(std::string_view bytes);

// Text that check has written, its bytes already shown as escapedText shows
// them, as HTML text: only &, <, >, " and ' become character references, so
// that the sheet shows "\x1B" where check shows it. A byte outside printable
// ASCII, which check never writes, is still shown as an escape.
std::string htmlOfShownText(std::string_view text);

}  // namespace vexar
