#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vexar::cli {

// vexar's own options come first; the first word that is neither one of them
// nor an option's value stands where the command goes. "--" there ends
// vexar's options, and the word after it must be a command, which then takes
// options of its own. Takes that "--" out of the words, and returns the
// usage error's message when no command follows it.
std::optional<std::string> takeOutOptionsEnd(const CLI::App& app, std::vector<std::string>& words);

}  // namespace vexar::cli
