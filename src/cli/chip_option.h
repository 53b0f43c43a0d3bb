#pragma once

#include <optional>
#include <string>

#include "image/chips.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vexar::cli {

// Adds --chip NAME to the command, which sets the chip of that name; a name
// that is no known chip is a usage error that lists the known ones.
CLI::Option* addChipOption(CLI::App& command, std::optional<Chip>& chip, const std::string& help);

}  // namespace vexar::cli
