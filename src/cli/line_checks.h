#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vexar::cli {

// The usage error of words that nothing on the command line takes, in the
// order given.
std::string strayWordsMessage(const std::vector<std::string>& words);

// The usage errors that the parser lets pass, once it has read the whole
// line: words that nothing takes, and an option of the run (one of runOnly)
// given with a command, where it means nothing. Returns the message.
std::optional<std::string> lineProblem(const CLI::App& app,
                                       const std::vector<const CLI::Option*>& runOnly);

}  // namespace vexar::cli
