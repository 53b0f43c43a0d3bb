#pragma once

#include <string>
#include <string_view>

namespace vexar::cli {

// The name that the help texts give the conversion run, which has no command
// word of its own.
inline constexpr std::string_view kRunTopic = "run";

// The end of the help of the run (kRunTopic) or of one command: what of the
// program's surroundings applies to it and the exit statuses it ends with.
std::string helpFooter(std::string_view topic);

}  // namespace vexar::cli
