#include "cli/completion_scripts.h"

namespace vexar::cli {

const std::vector<CompletionShell>& completionShells() {
  static const std::vector<CompletionShell> shells = {
      {"bash", bashCompletionScript},
      {"zsh", zshCompletionScript},
      {"fish", fishCompletionScript},
  };
  return shells;
}

// An empty word at the front gets no separator after it: "" and "a" give "a".
std::string joinedWords(const std::vector<std::string>& words, std::string_view separator) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += separator;
    text += word;
  }
  return text;
}

std::string posixQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Closes the quote, adds an escaped one and opens again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::vector<std::string> namesTakingValue(const CompletedCommand& command) {
  std::vector<std::string> names;
  for (const CompletedOption& option : command.options) {
    if (option.value.kind == CompletedValue::Kind::none) continue;
    // Both spellings of an option go in, since either may stand before the value.
    names.insert(names.end(), option.names.begin(), option.names.end());
  }
  return names;
}

std::string joinedValuePrefix(const std::string& name) {
  return name.size() == 2 ? name : name + "=";
}

std::vector<std::string> wordPatterns(const CompletedOption& option) {
  std::vector<std::string> patterns;
  for (const std::string& name : option.names) {
    patterns.push_back(name);
    if (option.value.kind != CompletedValue::Kind::none) {
      patterns.push_back(joinedValuePrefix(name) + (name.size() == 2 ? "?*" : "*"));
    }
  }
  return patterns;
}

std::string writtenByLine(std::string_view shell) {
  return "# " + std::string(shell) + " completion for vexar, written by `vexar --completions " +
         std::string(shell) + "` from vexar's own command line.\n";
}

}  // namespace vexar::cli
