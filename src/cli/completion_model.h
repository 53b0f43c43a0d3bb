#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vexar::cli {

// What the shell offers for the value of an option or for a command's operand.
struct CompletedValue {
  enum class Kind {
    none,      // a flag takes no value
    words,     // one of the words
    files,     // a file's name
    folders,   // a folder's name
    anything,  // a value that nothing can offer, such as a fill byte
  };
  Kind kind = Kind::none;
  std::vector<std::string> words;
  // The words are taken in any letter case, as the chips' names are.
  bool anyCase = false;
  // A file or folder is named as vexar reads it: in the folder that -C
  // names, if the line has one; -C's own folder is named from where the
  // shell is.
  bool inRunFolder = true;
  // As the help shows it, such as "DIR" or "40|80".
  std::string placeholder;
};

struct CompletedOption {
  // With their dashes, short names first: "-C", "--directory".
  std::vector<std::string> names;
  std::string description;
  CompletedValue value;
  // The names of the options that this one excludes: once it is on the
  // line, they are not offered.
  std::vector<std::string> excludes;
  // An option of the run alone: once it is on the line, no command word is.
  bool runOnly = false;
};

struct CompletedOperand {
  std::string name;
  bool required = false;
  CompletedValue value;
};

// vexar's own options before a command word (name empty), or one command
// with its options, vexar's options that stand after its word too, and its
// operands.
struct CompletedCommand {
  std::string name;
  std::string description;
  std::vector<CompletedOption> options;
  std::vector<CompletedOperand> operands;
};

// The whole command line as the shells complete it.
struct CompletedLine {
  CompletedCommand vexar;
  std::vector<CompletedCommand> commands;
  // The names of -C, the option whose folder the run or the command works in.
  std::vector<std::string> folderNames;
};

// What the placeholder of a value in the help stands for: alternatives
// ("40|80") are those words, "NAME" the chips' names, "DIR" a folder,
// "FILE" and "PLAN" a file; any other placeholder, nothing to offer.
CompletedValue valueOfPlaceholder(const std::string& placeholder);

// vexar's own options that the completions tell apart.
struct CompletedOwnOptions {
  // -C, which names the folder that the run or the command works in.
  const CLI::Option* folder = nullptr;
  // Those that a command takes after its word too.
  std::vector<const CLI::Option*> sharedWithCommands;
  // Those of the run alone, which no command takes.
  std::vector<const CLI::Option*> runOnly;
};

// Reads the command line from the app that parses it: its options, every
// command with its own, and those of vexar's options that a command takes
// after its word. A command's operands name files.
CompletedLine completedLine(const CLI::App& app, const CompletedOwnOptions& own);

}  // namespace vexar::cli
