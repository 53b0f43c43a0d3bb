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
    case CompletedValue::Kind::words:
      if (value.anyCase) return "_vexar_any_case " + joinedWords(value.words, " ");
      return "(" + joinedWords(value.words, " ") + ")";
    case CompletedValue::Kind::files: return value.inRunFolder ? "_vexar_files" : "_files";
    case CompletedValue::Kind::folders: return value.inRunFolder ? "_vexar_files -/" : "_files -/";
    case CompletedValue::Kind::anything:
    case CompletedValue::Kind::none: break;
  }
  return " ";
}

// What an option on the line takes out of what is offered: its other names,
// the options it excludes and, for an option of the run alone, the command
// word and what follows it (": *").
std::string exclusionList(const CompletedOption& option) {
  std::vector<std::string> excluded;
  if (option.names.size() > 1) excluded = option.names;
  excluded.insert(excluded.end(), option.excludes.begin(), option.excludes.end());
  if (option.runOnly) excluded.insert(excluded.end(), {":", "*"});
  return excluded.empty() ? std::string() : "(" + joinedWords(excluded, " ") + ")";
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
  const std::string excluded = exclusionList(option);
  if (forms.size() == 1) return "        " + posixQuoted(excluded + forms.front() + entry);
  return "        " + posixQuoted(excluded) + "{" + joinedWords(forms, ",") + "}" +
         posixQuoted(entry);
}

// The functions that the entries call: the files of the folder that -C
// names, and words in any letter case.
std::string helperFunctions(const CompletedLine& line) {
  std::string folderCases;
  for (const std::string& name : line.folderNames) {
    const std::string prefix = joinedValuePrefix(name);
    folderCases += "            (" + name + ") (( i + 1 < CURRENT )) && folder=$words[i+1] ;;\n";
    folderCases += "            (" + prefix + "?*) folder=${words[i]#" + prefix + "} ;;\n";
  }
  return "\n"
         "# The names of files (with -/, of folders) that complete the word, in the\n"
         "# folder that the line's -C names, where vexar reads them; a -C before the\n"
         "# command word is kept in _vexar_folder.\n"
         "_vexar_files() {\n"
         "    local folder=$_vexar_folder i\n"
         "    for ((i = 1; i < CURRENT; i++)); do\n"
         "        case $words[i] in\n" +
         folderCases +
         "        esac\n"
         "    done\n"
         "    folder=${(Q)folder}\n"
         "    [[ $folder == '~' || $folder == '~/'* ]] && folder=$HOME${folder#\\~}\n"
         "    if [[ -n $folder ]]; then\n"
         "        # -W takes the name of an array of folders.\n"
         "        local -a folders=(\"$folder\")\n"
         "        _files -W folders \"$@\"\n"
         "    else\n"
         "        _files \"$@\"\n"
         "    fi\n"
         "}\n"
         "\n"
         "# The words, matched in any letter case.\n"
         "_vexar_any_case() {\n"
         "    compadd -M 'm:{a-zA-Z}={A-Za-z}' -- \"$@\"\n"
         "}\n";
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

// The folder of a -C before the command word, for _vexar_files, as the
// line has it: opt_args quotes its backslashes once more.
std::string folderKept(const CompletedLine& line) {
  std::string text = "            local _vexar_folder";
  for (const std::string& name : line.folderNames) {
    text += "\n            (( ${+opt_args[" + name + "]} )) && _vexar_folder=${(Q)opt_args[" +
            name + "]}";
  }
  return text + "\n";
}

std::string functionName(const CompletedCommand& command) { return "_vexar_" + command.name; }

}  // namespace

std::string zshCompletionScript(const CompletedLine& line) {
  std::string text = "#compdef vexar\n" + writtenByLine("zsh") + helperFunctions(line);
  for (const CompletedCommand& command : line.commands) {
    text += "\n" + functionName(command) + "() {\n    _arguments -s -S" + argumentsLines(command) +
            "\n}\n";
  }
  text +=
      "\n"
      "_vexar() {\n"
      "    local curcontext=$curcontext state state_descr line ret=1\n"
      "    typeset -A opt_args\n"
      "    _arguments -C -s" +
      argumentsLines(line.vexar) +
      " \\\n"
      "        '(-): :->command' \\\n"
      "        '(-)*:: :->argument' && ret=0\n"
      "    case $state in\n"
      "        command)\n"
      "            local -a commands=(\n";
  for (const CompletedCommand& command : line.commands) {
    text += "                " +
            posixQuoted(escapedForEntry(command.name, ":") + ":" + command.description) + "\n";
  }
  text +=
      "            )\n"
      "            _describe -t commands 'vexar command' commands && ret=0\n"
      "            ;;\n"
      "        argument)\n"
      "            curcontext=${curcontext%:*:*}:vexar-$line[1]:\n" +
      folderKept(line) + "            case $line[1] in\n";
  for (const CompletedCommand& command : line.commands) {
    text += "                " + command.name + ") " + functionName(command) + " && ret=0 ;;\n";
  }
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
