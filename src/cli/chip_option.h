#pragma once

#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vexar::cli {

// Adds --chip NAME to the command; a name that is no known chip is a usage
// error that lists the known ones.
CLI::Option* addChipOption(CLI::App& command, std::string& name, const std::string& help);

}  // namespace vexar::cli
