#pragma once

#include <string>
#include <string_view>

namespace vexar::platform {

// UTF-8 text as the UTF-16 that the wide Windows calls take.
std::wstring wideText(std::string_view text);

// UTF-16 from a wide Windows call as the UTF-8 that the rest of vexar takes.
std::string narrowText(std::wstring_view text);

}  // namespace vexar::platform
