/*
 * Builds the text of a bash completion function from the description of the command line. In the
 * generated function a loop first finds the command word; a case on it then either answers for the
 * value of the option in $prev and returns, or sets options, commands and operands, from which the
 * closing lines choose the reply. bashCompletionScript writes the frame, commandCase one branch
 * for vexar itself and one for each command, and valueReply the answer for a single value.
 */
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
      return "COMPREPLY=($(compgen -W " + posixQuoted(joinedWords(value.words, " ")) +
             " -- \"$cur\"))";
    case CompletedValue::Kind::files: return "_filedir";
    case CompletedValue::Kind::folders: return "_filedir -d";
    case CompletedValue::Kind::anything:
    case CompletedValue::Kind::none: break;
  }
  // An empty string tells commandCase to write no reply line.
  return std::string();
}

// One command's case: the values of its options, then what it offers.
std::string commandCase(const CompletedCommand& command, const std::vector<std::string>& commands) {
  // The empty name belongs to vexar itself; its pattern '' matches while the loop has found no
  // command word.
  std::string text = "        " + (command.name.empty() ? "''" : command.name) + ")\n";
  text += "            case $prev in\n";
  std::vector<std::string> names;
  for (const CompletedOption& option : command.options) {
    names.insert(names.end(), option.names.begin(), option.names.end());
    // The names were already added above, so an option without a value is still offered; it just
    // gets no branch on $prev, and the word after it is completed as usual.
    if (option.value.kind == CompletedValue::Kind::none) continue;
    text += "                " + joinedWords(option.names, " | ") + ")\n";
    const std::string reply = valueReply(option.value);
    if (!reply.empty()) text += "                    " + reply + "\n";
    // Written even when there is no reply, so that a free-form value is not completed as an
    // option, a command or a file.
    text += "                    return\n";
    text += "                    ;;\n";
  }
  text += "            esac\n";
  text += "            options=" + posixQuoted(joinedWords(names, " ")) + "\n";
  if (!commands.empty()) text += "            commands=" + posixQuoted(joinedWords(commands, " ")) + "\n";
  // The script only tests whether operands is empty, so the word files works as a flag and is
  // never offered itself.
  if (!command.operands.empty()) text += "            operands=files\n";
  text += "            ;;\n";
  return text;
}

}  // namespace

std::string bashCompletionScript(const CompletedLine& line) {
  std::vector<std::string> commands;
  for (const CompletedCommand& command : line.commands) commands.push_back(command.name);
  std::string text = writtenByLine("bash");
  text +=
      "\n"
      "_vexar()\n"
      "{\n"
      "    local cur prev words cword split\n"
      "    _init_completion -s || return\n"
      "\n"
      "    # The command word: the first word that is neither one of vexar's\n"
      "    # options nor the value of one.\n"
      "    local command='' i\n"
      "    for ((i = 1; i < cword; i++)); do\n"
      "        case ${words[i]} in\n";
  // Skipping the value keeps it from being taken for the command: if --x takes a value, the word
  // check in "vexar --x check" is passed over. This branch must precede -*, since bash takes the
  // first pattern that matches, and it is left out when there are no names because a branch
  // without a pattern is a syntax error.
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
  // The catch-all has to follow the branches of the commands; an unknown command word gets no
  // completions.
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
      "        _filedir\n"
      "    fi\n"
      "} &&\n"
      "    complete -F _vexar vexar\n"
      "\n"
      "# ex: filetype=sh\n";
  return text;
}

}  // namespace vexar::cli
