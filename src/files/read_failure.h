#pragma once

#include <string>

#include "platform/file_system.h"

namespace vexar {

// What a command says, after its own name, of a file that it cannot read,
// given the error that the opening or the reading met: "cannot read PATH:
// file not found (error 53)", the path escaped as escapedText writes it. A
// folder in the file's place is said to be one.
std::string readFailureText(platform::FileSystem& files, const std::string& path, int error);

}  // namespace vexar
