/*
 * Reads the CLI11 app that parses the command line and copies its names, descriptions and values
 * into a plain model, so that completion follows the options as they are defined. completedLine
 * walks the app and its subcommands, addOptions separates options from operands, and
 * valueOfPlaceholder decides from the help's placeholder what can be offered.
 */
#include "cli/completion_model.h"

#include <CLI/CLI.hpp>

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

CompletedOption completedOption(const CLI::Option& option) {
  CompletedOption completed;
  for (const std::string& name : option.get_snames()) completed.names.push_back("-" + name);
  for (const std::string& name : option.get_lnames()) completed.names.push_back("--" + name);
  completed.description = option.get_description();
  // A flag expects no item, so its value stays at Kind::none.
  if (option.get_items_expected_min() > 0) {
    completed.value = valueOfPlaceholder(option.get_option_text());
  }
  return completed;
}

void addOptions(const std::vector<const CLI::Option*>& options, CompletedCommand& command) {
  for (const CLI::Option* option : options) {
    if (option->nonpositional()) {
      command.options.push_back(completedOption(*option));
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
  // Bars are looked for first, so a list of words is never compared with the fixed placeholders.
  if (placeholder.find('|') != std::string::npos) {
    value.kind = CompletedValue::Kind::words;
    value.words = alternatives(placeholder);
  } else if (placeholder == "NAME") {
    value.kind = CompletedValue::Kind::words;
    for (const std::string_view name : allChipNames()) value.words.emplace_back(name);
  } else if (placeholder == "DIR") {
    value.kind = CompletedValue::Kind::folders;
  } else if (placeholder == "FILE" || placeholder == "PLAN") {
    value.kind = CompletedValue::Kind::files;
  } else {
    value.kind = CompletedValue::Kind::anything;
  }
  return value;
}

CompletedLine completedLine(const CLI::App& app,
                            const std::vector<const CLI::Option*>& sharedWithCommands) {
  CompletedLine line;
  addOptions(app.get_options(), line.vexar);
  for (const CLI::App* command : app.get_subcommands({})) {
    CompletedCommand completed;
    completed.name = command->get_name();
    completed.description = command->get_description();
    addOptions(command->get_options(), completed);
    // These come after the command's own options and are repeated for every command.
    addOptions(sharedWithCommands, completed);
    line.commands.push_back(completed);
  }
  return line;
}

}  // namespace vexar::cli
