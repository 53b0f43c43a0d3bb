#pragma once

#include <string>

namespace CLI {
class App;
}

namespace vexar::cli {

// Adds --fill XX, two hex digits, to the command.
void addFillOption(CLI::App& command, std::string& fill, const std::string& help);

// The byte of a fill that the option accepted.
unsigned char fillByte(const std::string& fill);

}  // namespace vexar::cli
