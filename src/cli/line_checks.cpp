#include "cli/line_checks.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace vexar::cli {
namespace {

// The words that the parser left over: vexar's own (a command's stray words
// fall through to them) and the command's, where the parser also keeps the
// "--" that ended the command's options.
std::vector<std::string> strayWords(const CLI::App& app) {
  std::vector<std::string> words = app.remaining(false);
  for (const CLI::App* command : app.get_subcommands()) {
    std::vector<std::string> own = command->remaining(false);
    const auto optionsEnd = std::find(own.begin(), own.end(), "--");
    if (optionsEnd != own.end()) own.erase(optionsEnd);
    words.insert(words.end(), own.begin(), own.end());
  }
  return words;
}

}  // namespace

std::string strayWordsMessage(const std::vector<std::string>& words) {
  std::string text = words.size() > 1 ? "The following arguments were not expected:"
                                      : "The following argument was not expected:";
  for (const std::string& word : words) text += " " + word;
  return text;
}

std::optional<std::string> lineProblem(const CLI::App& app,
                                       const std::vector<const CLI::Option*>& runOnly) {
  const std::vector<std::string> strays = strayWords(app);
  if (!strays.empty()) return strayWordsMessage(strays);
  const std::vector<CLI::App*> commands = app.get_subcommands();
  if (commands.empty()) return std::nullopt;
  for (const CLI::Option* option : runOnly) {
    if (option->count() > 0) {
      return option->get_name() + " means nothing to " + commands.front()->get_name() +
             ": it is an option of the run";
    }
  }
  return std::nullopt;
}

}  // namespace vexar::cli
