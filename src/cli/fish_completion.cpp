/*
 * Writes the fish script from the CompletedLine. The script first defines two functions:
 * __vexar_command finds the command word typed so far, and __vexar_using compares it with a name.
 * After these come the complete lines: vexar's own options and the command words, offered while
 * the line has no command, then the options of each command, offered once that command stands on
 * the line.
 */
#include "cli/completion_scripts.h"

// The script for fish, which loads it from
// share/fish/vendor_completions.d/vexar.fish.

namespace vexar::cli {
namespace {

// The text in fish's single quotes, where a backslash and a quote are
// escaped with a backslash.
std::string fishQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// -x demands a value and offers no files, while -r -F demands one and brings back the files that
// the script's general -f turns off. The folder call stays in single quotes so that fish runs it
// at completion time, not when it loads the script.
std::string valueFlags(const CompletedValue& value) {
  switch (value.kind) {
    case CompletedValue::Kind::words:
      return " -x -a " + fishQuoted(joinedWords(value.words, " "));
    case CompletedValue::Kind::files: return " -r -F";
    case CompletedValue::Kind::folders:
      return " -x -a '(__fish_complete_directories (commandline -ct))'";
    case CompletedValue::Kind::anything: return " -x";
    case CompletedValue::Kind::none: break;
  }
  return "";
}

std::string optionLine(const std::string& condition, const CompletedOption& option) {
  std::string text = "complete -c vexar -n " + condition;
  for (const std::string& name : option.names) {
    // The length tells the two kinds apart: -C becomes "-s C", and --width becomes "-l width".
    text += name.size() == 2 ? " -s " + name.substr(1) : " -l " + name.substr(2);
  }
  return text + valueFlags(option.value) + " -d " + fishQuoted(option.description) + "\n";
}

std::string commandLines(const CompletedCommand& command) {
  // The function and its argument are quoted together because -n takes the whole condition as one
  // word.
  const std::string condition = fishQuoted("__vexar_using " + command.name);
  std::string text;
  for (const CompletedOption& option : command.options) text += optionLine(condition, option);
  // Operands are completed as files whatever their kind, and without regard to how many are
  // already given.
  if (!command.operands.empty()) text += "complete -c vexar -n " + condition + " -F\n";
  return text;
}

}  // namespace

std::string fishCompletionScript(const CompletedLine& line) {
  std::string text = writtenByLine("fish");
  // The names that take a value are written into the loop, so that a value is not mistaken for the
  // command: in "vexar -C site2 check", -C causes site2 to be skipped and check is printed. A
  // joined form such as --width=40 is passed over because it starts with a dash.
  text +=
      "\n"
      "# The command word of the line so far: the first word that is neither one\n"
      "# of vexar's options nor the value of one.\n"
      "function __vexar_command\n"
      "    set -l words (commandline -opc)\n"
      "    set -e words[1]\n"
      "    set -l value_next 0\n"
      "    for word in $words\n"
      "        if test $value_next = 1\n"
      "            set value_next 0\n"
      "        else if contains -- $word " +
      joinedWords(namesTakingValue(line.vexar), " ") +
      "\n"
      "            set value_next 1\n"
      "        else if not string match -q -- '-*' $word\n"
      "            echo $word\n"
      "            return\n"
      "        end\n"
      "    end\n"
      "end\n"
      "\n"
      "# Whether the line's command is the one named; without a name, whether the\n"
      "# line has no command yet.\n"
      "function __vexar_using\n"
      "    set -l command (__vexar_command)\n"
      "    test \"$command\" = \"$argv[1]\"\n"
      "end\n"
      "\n"
      "complete -c vexar -f\n";
  // Without an argument the function compares the command with an empty string, which holds until
  // a command word is typed.
  const std::string noCommand = "__vexar_using";
  for (const CompletedOption& option : line.vexar.options) text += optionLine(noCommand, option);
  for (const CompletedCommand& command : line.commands) {
    text += "complete -c vexar -n " + noCommand + " -a " + command.name + " -d " +
            fishQuoted(command.description) + "\n";
  }
  for (const CompletedCommand& command : line.commands) text += commandLines(command);
  return text;
}

}  // namespace vexar::cli
