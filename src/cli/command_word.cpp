#include "cli/command_word.h"

#include <CLI/CLI.hpp>

#include "cli/line_checks.h"

namespace vexar::cli {
namespace {

// Whether the word is an option of the app whose value is the next word:
// "--width" and "-C", not "--width=40" or "-Csite2".
bool takesNextWord(const CLI::App& app, const std::string& word) {
  const bool longName = word.rfind("--", 0) == 0 && word.find('=') == std::string::npos;
  const bool shortName = word.size() == 2 && word[0] == '-';
  if (!longName && !shortName) return false;
  // Not get_option_no_throw: memory that runs out there would end the
  // program, since it must not throw.
  const auto named =
      app.get_options([&word](const CLI::Option* option) { return option->check_name(word); });
  return !named.empty() && named.front()->get_items_expected_min() > 0;
}

bool isOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

std::optional<std::string> takeOutOptionsEnd(const CLI::App& app,
                                             std::vector<std::string>& words) {
  std::size_t at = 0;
  while (at < words.size() && words[at] != "--" && isOption(words[at])) {
    at += takesNextWord(app, words[at]) ? 2 : 1;
  }
  if (at >= words.size() || words[at] != "--") return std::nullopt;
  const auto afterEnd = words.begin() + static_cast<std::ptrdiff_t>(at) + 1;
  if (afterEnd == words.end()) return "'--' is not followed by a command";
  const std::string& word = *afterEnd;
  const auto commandsNamed =
      app.get_subcommands([&word](const CLI::App* command) { return command->check_name(word); });
  if (commandsNamed.empty()) {
    return strayWordsMessage(std::vector<std::string>(afterEnd, words.end()));
  }
  words.erase(afterEnd - 1);
  return std::nullopt;
}

}  // namespace vexar::cli
