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

// fish matches the words in any letter case where none matches in its own.
std::string valueFlags(const CompletedValue& value) {
  switch (value.kind) {
    case CompletedValue::Kind::words: return " -x -a " + fishQuoted(joinedWords(value.words, " "));
    case CompletedValue::Kind::files:
      return value.inRunFolder ? " -x -a '(__vexar_files)'" : " -r -F";
    case CompletedValue::Kind::folders:
      return value.inRunFolder ? " -x -a '(__vexar_files -d)'"
                               : " -x -a '(__fish_complete_directories (commandline -ct))'";
    case CompletedValue::Kind::anything: return " -x";
    case CompletedValue::Kind::none: break;
  }
  return "";
}

// "-s x -l extra": the option's names as complete and __fish_seen_argument
// take them.
std::string nameFlags(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += name.size() == 2 ? " -s " + name.substr(1) : " -l " + name.substr(2);
  }
  return text;
}

// The condition of the option's line: that of its command, and none of the
// options it excludes on the line.
std::string optionLine(const std::string& condition, const CompletedOption& option) {
  std::string shownWhen = condition;
  if (!option.excludes.empty()) {
    shownWhen += "; and not __fish_seen_argument" + nameFlags(option.excludes);
  }
  return "complete -c vexar -n " + fishQuoted(shownWhen) + nameFlags(option.names) +
         valueFlags(option.value) + " -d " + fishQuoted(option.description) + "\n";
}

std::string commandLines(const CompletedCommand& command) {
  const std::string condition = "__vexar_using " + command.name;
  std::string text;
  for (const CompletedOption& option : command.options) text += optionLine(condition, option);
  if (!command.operands.empty()) {
    text += "complete -c vexar -n " + fishQuoted(condition) + " -a '(__vexar_files)'\n";
  }
  return text;
}

// The patterns of the words that give one of the options, quoted where
// they hold a wildcard.
std::string wordPatternsOf(const std::vector<const CompletedOption*>& options) {
  std::vector<std::string> quoted;
  for (const CompletedOption* option : options) {
    for (const std::string& pattern : wordPatterns(*option)) {
      quoted.push_back(pattern.back() == '*' ? fishQuoted(pattern) : pattern);
    }
  }
  return joinedWords(quoted, " ");
}

// The functions that the lines call: the files of the folder that -C
// names, and whether a command word may come.
std::string helperFunctions(const CompletedLine& line) {
  std::vector<const CompletedOption*> runOnly;
  for (const CompletedOption& option : line.vexar.options) {
    if (option.runOnly) runOnly.push_back(&option);
  }
  std::string folderCases;
  for (const std::string& name : line.folderNames) {
    const std::string prefix = joinedValuePrefix(name);
    folderCases += "            case " + name +
                   "\n"
                   "                set -l next (math $i + 1)\n"
                   "                if set -q words[$next]\n"
                   "                    set folder $words[$next]\n"
                   "                end\n"
                   "            case " +
                   fishQuoted(prefix + "?*") + "\n                set folder (string sub -s " +
                   std::to_string(prefix.size() + 1) + " -- $words[$i])\n";
  }
  return "\n"
         "# The names of files (with -d, of folders) that complete the word, in the\n"
         "# folder that the line's -C names, where vexar reads them.\n"
         "function __vexar_files\n"
         "    set -l words (commandline -opc)\n"
         "    set -l folder\n"
         "    for i in (seq 2 (count $words))\n"
         "        switch $words[$i]\n" +
         folderCases +
         "        end\n"
         "    end\n"
         "    set folder (string replace -r -- '^~(?=/|$)' $HOME $folder)\n"
         "    if test -n \"$folder\"\n"
         "        pushd $folder 2>/dev/null; or return\n"
         "    end\n"
         "    if test \"$argv[1]\" = -d\n"
         "        __fish_complete_directories (commandline -ct)\n"
         "    else\n"
         "        __fish_complete_path (commandline -ct)\n"
         "    end\n"
         "    if test -n \"$folder\"\n"
         "        popd\n"
         "    end\n"
         "end\n"
         "\n"
         "# Whether a command word may come: the line has none yet, and no option of\n"
         "# the run alone.\n"
         "function __vexar_offers_commands\n"
         "    __vexar_using; or return\n"
         "    for word in (commandline -opc)\n"
         "        switch $word\n"
         "            case " +
         wordPatternsOf(runOnly) +
         "\n"
         "                return 1\n"
         "        end\n"
         "    end\n"
         "end\n";
}

}  // namespace

std::string fishCompletionScript(const CompletedLine& line) {
  std::string text = writtenByLine("fish");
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
      "end\n" +
      helperFunctions(line) +
      "\n"
      "complete -c vexar -f\n";
  for (const CompletedOption& option : line.vexar.options) {
    text += optionLine("__vexar_using", option);
  }
  for (const CompletedCommand& command : line.commands) {
    text += "complete -c vexar -n __vexar_offers_commands -a " + command.name + " -d " +
            fishQuoted(command.description) + "\n";
  }
  for (const CompletedCommand& command : line.commands) text += commandLines(command);
  return text;
}

}  // namespace vexar::cli
