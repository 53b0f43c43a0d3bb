#include "cli/completion_model.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>

#include "image/chips.h"

namespace vexar::cli {
namespace {

std::vector<std::string> alternatives(const std::string& placeholder) {
  std::vector<std::string> words;
  std::size_t begin = 0;
  while (true) {
    const std::size_t bar = placeholder.find('|', begin);
    // After the last bar the count is huge, and substr cuts it to the end of the text: "40|80"
    // gives "40", then "80".
    words.push_back(placeholder.substr(begin, bar - begin));
    if (bar == std::string::npos) return words;
    begin = bar + 1;
  }
}

std::vector<std::string> namesOf(const CLI::Option& option) {
  std::vector<std::string> names;
  for (const std::string& name : option.get_snames()) names.push_back("-" + name);
  for (const std::string& name : option.get_lnames()) names.push_back("--" + name);
  return names;
}

bool contains(const std::vector<const CLI::Option*>& options, const CLI::Option* option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

CompletedOption completedOption(const CLI::Option& option, const CompletedOwnOptions& own) {
  CompletedOption completed;
  completed.names = namesOf(option);
  completed.description = option.get_description();
  if (option.get_items_expected_min() > 0) {
    completed.value = valueOfPlaceholder(option.get_option_text());
    completed.value.inRunFolder = &option != own.folder;
  }
  for (const CLI::Option* excluded : option.get_excludes()) {
    const std::vector<std::string> names = namesOf(*excluded);
    completed.excludes.insert(completed.excludes.end(), names.begin(), names.end());
  }
  // Sorted, for the set is in the order of addresses, which differs from run
  // to run.
  std::sort(completed.excludes.begin(), completed.excludes.end());
  completed.runOnly = contains(own.runOnly, &option);
  return completed;
}

void addOptions(const std::vector<const CLI::Option*>& options, const CompletedOwnOptions& own,
                CompletedCommand& command) {
  for (const CLI::Option* option : options) {
    if (option->nonpositional()) {
      command.options.push_back(completedOption(*option, own));
    } else {
      CompletedValue files;
      files.kind = CompletedValue::Kind::files;
      files.placeholder = option->get_name();
      command.operands.push_back({option->get_name(), option->get_required(), files});
    }
  }
}

}  // namespace

CompletedValue valueOfPlaceholder(const std::string& placeholder) {
  CompletedValue value;
  value.placeholder = placeholder;
  if (placeholder.find('|') != std::string::npos) {
    value.kind = CompletedValue::Kind::words;
    value.words = alternatives(placeholder);
  } else if (placeholder == "NAME") {
    value.kind = CompletedValue::Kind::words;
    for (const std::string_view name : allChipNames()) value.words.emplace_back(name);
    value.anyCase = true;
  } else if (placeholder == "DIR") {
    value.kind = CompletedValue::Kind::folders;
  } else if (placeholder == "FILE" || placeholder == "PLAN") {
    value.kind = CompletedValue::Kind::files;
  } else {
    value.kind = CompletedValue::Kind::anything;
  }
  return value;
}

CompletedLine completedLine(const CLI::App& app, const CompletedOwnOptions& own) {
  CompletedLine line;
  addOptions(app.get_options(), own, line.vexar);
  for (const CLI::App* command : app.get_subcommands({})) {
    CompletedCommand completed;
    completed.name = command->get_name();
    completed.description = command->get_description();
    addOptions(command->get_options(), own, completed);
    addOptions(own.sharedWithCommands, own, completed);
    line.commands.push_back(completed);
  }
  if (own.folder != nullptr) line.folderNames = namesOf(*own.folder);
  return line;
}

}  // namespace vexar::cli
