#pragma once

#include <string>

namespace CLI {
class App;
}

namespace vexar::cli {

// Adds --fill XX, two hex digits, to the command, which sets the fill byte.
void addFillOption(CLI::App& command, unsigned char& fill, const std::string& help);

}  // namespace vexar::cli
