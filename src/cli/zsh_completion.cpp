/*
 * Writes the zsh script from the CompletedLine. Each command gets a function of its own that
 * completes its options and operands. The function _vexar then completes vexar's own options and
 * the command word, and passes the words after it to the matching command's function. Both levels
 * take their _arguments entries from argumentsLines, so options are described in the same way in
 * each.
 */
#include "cli/completion_scripts.h"

// The script for zsh's completion system, which autoloads it as the function
// _vexar from share/zsh/vendor-completions/_vexar.

namespace vexar::cli {
namespace {

// Text inside the brackets of an _arguments entry, or a _describe entry's
// name: the characters that end or split them are escaped.
std::string escapedForEntry(const std::string& text, std::string_view special) {
  std::string escaped;
  for (const char c : text) {
    // The backslash is escaped whatever the caller names as special, or one in the text would act
    // on the character after it. With ":" as special, "a:b" becomes "a\:b".
    if (c == '\\' || special.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string valueAction(const CompletedValue& value) {
  switch (value.kind) {
    case CompletedValue::Kind::words: return "(" + joinedWords(value.words, " ") + ")";
    case CompletedValue::Kind::files: return "_files";
    case CompletedValue::Kind::folders: return "_files -/";
    case CompletedValue::Kind::anything:
    case CompletedValue::Kind::none: break;
  }
  // A lone blank makes _arguments show the placeholder as a message and offer no matches.
  return " ";
}

// One line of _arguments: "(-C --directory)"{-C+,--directory=}"[...]:DIR:_files -/".
// A short name takes its value joined or in the next word, a long one after
// "=" or in the next word.
std::string optionEntry(const CompletedOption& option) {
  const bool takesValue = option.value.kind != CompletedValue::Kind::none;
  std::vector<std::string> forms;
  for (const std::string& name : option.names) {
    const bool shortName = name.size() == 2;
    forms.push_back(takesValue ? name + (shortName ? "+" : "=") : name);
  }
  std::string entry = "[" + escapedForEntry(option.description, "[]") + "]";
  if (takesValue) {
    entry += ":" + escapedForEntry(option.value.placeholder, ":") + ":" + valueAction(option.value);
  }
  // A single name needs neither a list of names that exclude each other nor braces.
  if (forms.size() == 1) return "        " + posixQuoted(forms.front() + entry);
  // The list in parentheses stops zsh from offering one spelling once another is given. The braces
  // stay outside the quotes, because the shell must expand them into one entry for each form.
  return "        " + posixQuoted("(" + joinedWords(option.names, " ") + ")") + "{" +
         joinedWords(forms, ",") + "}" + posixQuoted(entry);
}

// Each entry begins with a backslash and a line break, which continues the _arguments call before
// it. A command without options or operands adds nothing, and the call still stands.
std::string argumentsLines(const CompletedCommand& command) {
  std::string text;
  for (const CompletedOption& option : command.options) text += " \\\n" + optionEntry(option);
  for (const CompletedOperand& operand : command.operands) {
    // One colon marks an operand that must be given, two an optional one.
    text += " \\\n        " +
            posixQuoted((operand.required ? ":" : "::") + escapedForEntry(operand.name, ":") + ":" +
                        valueAction(operand.value));
  }
  return text;
}

std::string functionName(const CompletedCommand& command) { return "_vexar_" + command.name; }

}  // namespace

std::string zshCompletionScript(const CompletedLine& line) {
  // The #compdef line must be the very first, since that is where zsh's completion system looks
  // for it.
  std::string text = "#compdef vexar\n" + writtenByLine("zsh");
  for (const CompletedCommand& command : line.commands) {
    // -s lets one-letter options be joined behind one dash, and -S offers no options after "--".
    text += "\n" + functionName(command) + "() {\n    _arguments -s -S" + argumentsLines(command) +
            "\n}\n";
  }
  // The states hand control to the case below: "->command" for the first word, "->argument" for
  // the rest. The "*::" form narrows the words to those that remain, so that a command's function
  // sees its own line. -C lets _arguments change curcontext, which is why that is local here.
  text +=
      "\n"
      "_vexar() {\n"
      "    local curcontext=$curcontext state state_descr line ret=1\n"
      "    typeset -A opt_args\n"
      "    _arguments -C -s" +
      argumentsLines(line.vexar) +
      " \\\n"
      "        ': :->command' \\\n"
      "        '*:: :->argument' && ret=0\n"
      "    case $state in\n"
      "        command)\n"
      "            local -a commands=(\n";
  for (const CompletedCommand& command : line.commands) {
    // _describe splits an entry at its first unescaped colon, so only the name needs escaping;
    // later colons belong to the description.
    text += "                " +
            posixQuoted(escapedForEntry(command.name, ":") + ":" + command.description) + "\n";
  }
  text +=
      "            )\n"
      "            _describe -t commands 'vexar command' commands && ret=0\n"
      "            ;;\n"
      "        argument)\n"
      "            curcontext=${curcontext%:*:*}:vexar-$line[1]:\n"
      "            case $line[1] in\n";
  for (const CompletedCommand& command : line.commands) {
    // The names called here come from functionName, as do those defined above, so the two cannot
    // drift apart. ret turns 0 when the command's function succeeds.
    text += "                " + command.name + ") " + functionName(command) + " && ret=0 ;;\n";
  }
  // The closing call is needed because zsh loads the file on the first completion: the definitions
  // alone would offer nothing that time.
  text +=
      "            esac\n"
      "            ;;\n"
      "    esac\n"
      "    return ret\n"
      "}\n"
      "\n"
      "_vexar \"$@\"\n";
  return text;
}

}  // namespace vexar::cli
