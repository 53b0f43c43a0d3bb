#pragma once

#include <string_view>

namespace vexar {

// Ends the fuzz case unless the text, which a command shows, holds only
// printable ASCII and line ends: LF, and where crBeforeLf a CR just before an
// LF. No byte of a plan may reach a terminal as a control.
void expectShownText(std::string_view what, std::string_view text, bool crBeforeLf = false);

}  // namespace vexar
