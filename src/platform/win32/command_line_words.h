#pragma once

#include <string>
#include <vector>

namespace vexar::platform {

// The words of a UTF-16 command line after the program's name, split by
// Windows' own rules of quotes and backslashes, each as UTF-8. The narrow
// argv of main is no use for this: it is in the ANSI code page, which cannot
// hold every name.
std::vector<std::string> commandLineWords(const wchar_t* commandLine);

}  // namespace vexar::platform
