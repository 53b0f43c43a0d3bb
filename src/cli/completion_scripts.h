#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/completion_model.h"

namespace vexar::cli {

// A shell that vexar writes a completion script for, and the writer.
struct CompletionShell {
  std::string_view name;
  std::string (*script)(const CompletedLine& line);
};

// bash (for bash-completion), zsh and fish.
const std::vector<CompletionShell>& completionShells();

std::string bashCompletionScript(const CompletedLine& line);
std::string zshCompletionScript(const CompletedLine& line);
std::string fishCompletionScript(const CompletedLine& line);

// What the writers share.

// The words joined by the separator.
std::string joinedWords(const std::vector<std::string>& words, std::string_view separator);

// The text in single quotes for bash and zsh, where a quote inside is '\''.
std::string posixQuoted(std::string_view text);

// The names of the command's options that take a value (in the next word,
// or after "=").
std::vector<std::string> namesTakingValue(const CompletedCommand& command);

// What stands before an option's value in the same word: "-C" of "-Csite",
// "--directory=" of "--directory=site".
std::string joinedValuePrefix(const std::string& name);

// The patterns of the words that give the option: each of its names and,
// for one that takes a value, each with its value in the same word ("-C?*",
// "--width=*").
std::vector<std::string> wordPatterns(const CompletedOption& option);

// The first line of every script: which program wrote it.
std::string writtenByLine(std::string_view shell);

}  // namespace vexar::cli
