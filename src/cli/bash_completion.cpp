#include "cli/completion_scripts.h"

// The script for bash-completion, which loads it from
// share/bash-completion/completions/vexar and gives it _init_completion and
// _filedir.

namespace vexar::cli {
namespace {

// The words offered for the value, in a case on the word before; none for a
// value that nothing can offer.
std::string valueReply(const CompletedValue& value) {
  switch (value.kind) {
    case CompletedValue::Kind::words:
      if (value.anyCase) return "_vexar_any_case " + joinedWords(value.words, " ");
      return "COMPREPLY=($(compgen -W " + posixQuoted(joinedWords(value.words, " ")) +
             " -- \"$cur\"))";
    case CompletedValue::Kind::files: return value.inRunFolder ? "_vexar_files" : "_filedir";
    case CompletedValue::Kind::folders:
      return value.inRunFolder ? "_vexar_files -d" : "_filedir -d";
    case CompletedValue::Kind::anything:
    case CompletedValue::Kind::none: break;
  }
  return std::string();
}

// The loop that takes out of the options offered those that an option on
// the line excludes; empty when no option excludes another.
std::string exclusionsLoop(const CompletedCommand& command) {
  std::string cases;
  for (const CompletedOption& option : command.options) {
    if (option.excludes.empty()) continue;
    cases += "                    " + joinedWords(wordPatterns(option), " | ") + ")";
    for (const std::string& excluded : option.excludes) {
      cases += " options=${options/ " + excluded + " / }";
    }
    cases += " ;;\n";
  }
  if (cases.empty()) return cases;
  return "            for i in \"${words[@]:1:cword-1}\"; do\n"
         "                case $i in\n" +
         cases +
         "                esac\n"
         "            done\n";
}

// One command's case: the values of its options, then what it offers.
std::string commandCase(const CompletedCommand& command, const std::vector<std::string>& commands) {
  std::string text = "        " + (command.name.empty() ? "''" : command.name) + ")\n";
  text += "            case $prev in\n";
  std::vector<std::string> names;
  for (const CompletedOption& option : command.options) {
    names.insert(names.end(), option.names.begin(), option.names.end());
    if (option.value.kind == CompletedValue::Kind::none) continue;
    text += "                " + joinedWords(option.names, " | ") + ")\n";
    const std::string reply = valueReply(option.value);
    if (!reply.empty()) text += "                    " + reply + "\n";
    text += "                    return\n";
    text += "                    ;;\n";
  }
  text += "            esac\n";
  // Blanks around each name, so that one is taken out whole.
  text += "            options=" + posixQuoted(" " + joinedWords(names, " ") + " ") + "\n";
  text += exclusionsLoop(command);
  if (!commands.empty()) {
    text +=
        "            [[ -n $run_only ]] || commands=" + posixQuoted(joinedWords(commands, " ")) +
        "\n";
  }
  if (!command.operands.empty()) text += "            operands=files\n";
  text += "            ;;\n";
  return text;
}

std::vector<std::string> runOnlyPatterns(const CompletedCommand& vexar) {
  std::vector<std::string> patterns;
  for (const CompletedOption& option : vexar.options) {
    if (!option.runOnly) continue;
    const std::vector<std::string> own = wordPatterns(option);
    patterns.insert(patterns.end(), own.begin(), own.end());
  }
  return patterns;
}

// The functions that the cases call: the files of the folder that -C names,
// and words in any letter case.
std::string helperFunctions(const CompletedLine& line) {
  std::string folderCases;
  for (const std::string& name : line.folderNames) {
    const std::string prefix = joinedValuePrefix(name);
    folderCases += "            " + name + ") ((i + 1 < cword)) && folder=${words[i + 1]} ;;\n";
    folderCases += "            " + prefix + "?*) folder=${words[i]#" + prefix + "} ;;\n";
  }
  return "\n"
         "# The names of files (with -d, of folders) that complete the word, in the\n"
         "# folder that the line's -C names, where vexar reads them.\n"
         "_vexar_files()\n"
         "{\n"
         "    local folder='' i\n"
         "    for ((i = 1; i < cword; i++)); do\n"
         "        case ${words[i]} in\n" +
         folderCases +
         "        esac\n"
         "    done\n"
         "    # Quotes around the whole name, escaped blanks and a leading ~ as the\n"
         "    # shell takes them.\n"
         "    [[ $folder == \\'*\\' || $folder == \\\"*\\\" ]] && folder=${folder:1:-1}\n"
         "    folder=${folder//\\\\ / }\n"
         "    [[ $folder == \\~ || $folder == \\~/* ]] && folder=$HOME${folder#\\~}\n"
         "    if [[ -z $folder ]]; then\n"
         "        _filedir \"$@\"\n"
         "    elif pushd -- \"$folder\" >/dev/null 2>&1; then\n"
         "        _filedir \"$@\"\n"
         "        popd >/dev/null\n"
         "    fi\n"
         "}\n"
         "\n"
         "# The words that begin with the word being completed, in any letter case.\n"
         "_vexar_any_case()\n"
         "{\n"
         "    local word\n"
         "    COMPREPLY=()\n"
         "    for word in \"$@\"; do\n"
         "        [[ ${word,,} == \"${cur,,}\"* ]] && COMPREPLY+=(\"$word\")\n"
         "    done\n"
         "}\n";
}

}  // namespace

std::string bashCompletionScript(const CompletedLine& line) {
  std::vector<std::string> commands;
  for (const CompletedCommand& command : line.commands) commands.push_back(command.name);
  std::string text = writtenByLine("bash") + helperFunctions(line);
  text +=
      "\n"
      "_vexar()\n"
      "{\n"
      "    local cur prev words cword split\n"
      "    _init_completion -s || return\n"
      "\n"
      "    # The command word: the first word that is neither one of vexar's\n"
      "    # options nor the value of one. After an option of the run alone no\n"
      "    # command word is offered.\n"
      "    local command='' run_only='' i\n"
      "    for ((i = 1; i < cword; i++)); do\n";
  const std::vector<std::string> runOnly = runOnlyPatterns(line.vexar);
  if (!runOnly.empty()) {
    text += "        case ${words[i]} in\n";
    text += "            " + joinedWords(runOnly, " | ") + ") run_only=1 ;;\n";
    text += "        esac\n";
  }
  text += "        case ${words[i]} in\n";
  const std::vector<std::string> takingValue = namesTakingValue(line.vexar);
  if (!takingValue.empty()) {
    text += "            " + joinedWords(takingValue, " | ") + ") ((i++)) ;;\n";
  }
  text +=
      "            -*) ;;\n"
      "            *)\n"
      "                command=${words[i]}\n"
      "                break\n"
      "                ;;\n"
      "        esac\n"
      "    done\n"
      "\n"
      "    local options='' commands='' operands=''\n"
      "    case $command in\n";
  text += commandCase(line.vexar, commands);
  for (const CompletedCommand& command : line.commands) text += commandCase(command, {});
  text +=
      "        *) return ;;\n"
      "    esac\n"
      "    # --name=value of an option that takes none.\n"
      "    $split && return\n"
      "\n"
      "    if [[ $cur == -* ]]; then\n"
      "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "    elif [[ -n $commands ]]; then\n"
      "        COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
      "    elif [[ -n $operands ]]; then\n"
      "        _vexar_files\n"
      "    fi\n"
      "} &&\n"
      "    complete -F _vexar vexar\n"
      "\n"
      "# ex: filetype=sh\n";
  return text;
}

}  // namespace vexar::cli
