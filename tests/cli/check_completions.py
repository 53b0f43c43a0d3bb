#!/usr/bin/env python3
"""Completes vexar's command line in a non-interactive bash, through
bash-completion's own script and then the one the build wrote, and in fish
with the build's vexar.fish sourced; fails on every command, long option and value
that the help lists and that does not complete from its first letters, on a
chip's name that does not complete in another letter case, on a file or
folder not taken from the folder that -C names, on a command word offered
after an option of the run alone and on an option offered after one that
excludes it. zsh -n and fish -n check the syntax of their scripts.

    check_completions.py VEXAR SCRIPTS_DIR BASH_COMPLETION WORK_DIR

Ends with 77 (a skip) when bash-completion, zsh or fish is missing."""

import os
import re
import shutil
import subprocess
import sys

SKIP = 77


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                          check=False, **kwargs)


class Help:
    """The options (long name -> placeholder or None), short names, commands
    and operands that one --help text lists."""

    def __init__(self, text):
        self.text = text
        self.options = {}
        self.short_names = []
        self.commands = []
        lines = text.splitlines()
        section = None
        for at, line in enumerate(lines):
            if line and not line.startswith(" "):
                section = line
                continue
            if section == "Subcommands:" and line.strip():
                self.commands.append(line.split()[0])
            if section != "Options:" or not re.match(r"^ +-", line):
                continue
            # The names and the placeholder fill the first 30 columns; longer
            # ones stand alone, with the description on the next line.
            alone = at + 1 < len(lines) and lines[at + 1].startswith(" " * 30)
            field = line if alone or len(line) < 30 or line[29] != " " else line[:29]
            words = field.split()
            names = words[0].split(",")
            # CLI11 shows "Excludes: --other" where a placeholder would stand.
            placeholder = words[1] if len(words) > 1 and words[1] != "Excludes:" else None
            for name in names:
                if name.startswith("--"):
                    self.options[name] = placeholder
                else:
                    self.short_names.append(name)
        usage = re.search(r"^Usage: .*\[OPTIONS\](.*)$", text, re.M)
        self.operands = usage.group(1).split() if usage else []


class Queries:
    """Lines to complete, each with a word that must or must not come."""

    def __init__(self):
        self.items = []

    def expect(self, line, word, present=True):
        self.items.append((line, word, present))

    def every_prefix(self, before, word, skip):
        for end in range(skip + 1, len(word) + 1):
            self.expect(before + word[:end], word)


def value_queries(queries, before, option, placeholder, chips):
    if placeholder is None:
        return
    if "|" in placeholder or placeholder == "NAME":
        words = placeholder.split("|") if "|" in placeholder else chips
        for word in words:
            queries.expect(f"{before}{option} ", word)
            queries.expect(f"{before}{option} {word[0]}", word)
            queries.expect(f"{before}{option}={word[0]}", word)
            if placeholder == "NAME":
                # A chip is named in any letter case.
                for other_case in (word.lower(), word.upper()):
                    queries.expect(f"{before}{option} {other_case}", word)
                    queries.expect(f"{before}{option}={other_case[:3]}", word)
        queries.expect(f"{before}{option} ", "a_file.bin", False)
    elif placeholder == "DIR":
        queries.expect(f"{before}{option} a_", "a_folder")
        queries.expect(f"{before}{option} a_", "a_file.bin", False)
    elif placeholder in ("FILE", "PLAN"):
        queries.expect(f"{before}{option} a_", "a_file.bin")
    else:
        queries.expect(f"{before}{option} a_", "a_file.bin", False)


def folder_queries(queries, command, option, placeholder):
    """The file or folder of an option or an operand (option None) is taken
    in the folder that -C names, wherever -C stands, and in its forms."""
    wanted = {"FILE": "inner_file.bin", "PLAN": "inner_file.bin",
              "DIR": "inner_folder"}.get(placeholder)
    if wanted is None:
        return
    value = f"{option} in" if option else "in"
    for folder in ("-C a_folder", "--directory=a_folder", "-Ca_folder"):
        queries.expect(f"vexar {folder} {command} {value}", wanted)
        queries.expect(f"vexar {command} {folder} {value}", wanted)
    queries.expect(f"vexar -C a_folder {command} {option + ' ' if option else ''}a_",
                   "a_file.bin", False)
    queries.expect(f"vexar {command} {value}", wanted, False)


def run_only_options(vexar, work, top):
    """The options of the run alone, with a value where they take one: those
    that a command refuses as the run's."""
    found = []
    for option, placeholder in top.options.items():
        if placeholder is not None and "|" not in placeholder:
            continue
        given = [option] + ([placeholder.split("|")[0]] if placeholder else [])
        error = run([vexar] + given + [top.commands[0]], cwd=work).stderr
        if "it is an option of the run" in error:
            found.append(" ".join(given))
    if not found:
        sys.exit("vexar names no option of the run alone")
    return found


def excluding_flags(vexar, work, command, options):
    """The pairs of the command's flags that exclude each other."""
    flags = [option for option, placeholder in options.items()
             if placeholder is None and option != "--help"]
    pairs = []
    for first in flags:
        for second in flags:
            if first != second:
                error = run([vexar, command, first, second], cwd=work).stderr
                if f"{first} excludes {second}" in error or f"{second} excludes {first}" in error:
                    pairs.append((first, second))
    return pairs


def build_queries(vexar, work):
    top = Help(run([vexar, "--help"], cwd=work).stdout)
    if not top.commands or not top.options:
        sys.exit(f"vexar --help lists no commands or no options:\n{top.text}")
    helps = {command: Help(run([vexar, command, "--help"], cwd=work).stdout)
             for command in top.commands}
    chips = []
    for command, help in helps.items():
        if helps[command].options.get("--chip") == "NAME":
            error = run([vexar, command, "--chip", "no-such-chip"], cwd=work).stderr
            found = re.search(r"the chips: (.*)", error)
            if not found:
                sys.exit(f"vexar {command} --chip no-such-chip names no chips:\n{error}")
            chips = found.group(1).split(", ")
            break

    queries = Queries()
    for command in top.commands:
        queries.every_prefix("vexar ", command, 0)
    queries.expect("vexar -- ", top.commands[0])
    queries.expect("vexar -C a_folder ", top.commands[0])
    for option in run_only_options(vexar, work, top):
        # No command word after an option of the run alone.
        for form in sorted({option, option.replace(" ", "=")}):
            queries.expect(f"vexar {form} ", top.commands[0], False)
            queries.expect(f"vexar {form} {top.commands[0][0]}", top.commands[0], False)
            queries.expect(f"vexar {form} --", "--help")
    queries.expect("vexar a_", "a_file.bin", False)
    for option, placeholder in top.options.items():
        queries.every_prefix("vexar ", option, 2)
        value_queries(queries, "vexar ", option, placeholder, chips)
    for name in top.short_names:
        queries.expect("vexar -", name)
    for command, help in helps.items():
        before = f"vexar {command} "
        mentioned = set(re.findall(r"--[a-z][a-z-]*", help.text)) & set(top.options)
        options = dict(help.options)
        for option in mentioned:
            options.setdefault(option, top.options[option])
        for option, placeholder in options.items():
            queries.every_prefix(before, option, 2)
            value_queries(queries, before, option, placeholder, chips)
            if option not in top.options:
                folder_queries(queries, command, option, placeholder)
        queries.expect(f"vexar -C a_folder {command} --", next(iter(options)))
        queries.expect(before + "a_", "a_file.bin", bool(help.operands))
        if help.operands:
            folder_queries(queries, command, None, "FILE")
        for first, second in excluding_flags(vexar, work, command, options):
            queries.expect(f"{before}{first} --", second, False)
            queries.expect(f"{before}{first} {second[:3]}", second, False)
    return queries.items


def bash_quoted(text):
    return "'" + text.replace("'", "'\\''") + "'"


def bash_words(line):
    """The words that bash makes of the line: blanks part them, and "=" is a
    word of its own."""
    words = []
    for word in line.split(" "):
        parts = word.split("=")
        words.append(parts[0])
        for part in parts[1:]:
            words += ["=", part]
    return words


def bash_candidates(script, bash_completion, lines, work):
    program = [f"source {bash_quoted(bash_completion)}", f"source {bash_quoted(script)}",
               "function=$(complete -p vexar | sed -n 's/.* -F \\([^ ]*\\) .*/\\1/p')",
               'test -n "$function" || { echo "no complete -F for vexar" >&2; exit 1; }',
               "query() {",
               '    COMP_LINE=$1; COMP_POINT=${#1}; shift',
               '    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=()',
               '    "$function" vexar "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"',
               "    local IFS=$'\\t'; printf '%s\\n' \"${COMPREPLY[*]}\"",
               "}"]
    for line in lines:
        words = " ".join(bash_quoted(word) for word in bash_words(line))
        program.append(f"query {bash_quoted(line)} {words}")
    result = run(["bash", "--norc", "--noprofile", "-c", "\n".join(program)], cwd=work)
    if result.returncode != 0:
        sys.exit(f"bash ended with {result.returncode}:\n{result.stderr}")
    return result.stdout.split("\n")[:len(lines)]


def fish_quoted(text):
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'") + "'"


def fish_candidates(scripts, lines, work):
    program = [f"source {fish_quoted(os.path.join(scripts, 'vexar.fish'))}"]
    for line in lines:
        program.append(f"echo (complete -C {fish_quoted(line)} | string split -f1 \\t"
                       " | string join \\t)")
    environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
                       XDG_DATA_HOME=os.path.join(work, "data"))
    result = run(["fish", "--no-config", "-c", "\n".join(program)], cwd=work, env=environment)
    if result.returncode != 0:
        sys.exit(f"fish ended with {result.returncode}:\n{result.stderr}")
    return result.stdout.split("\n")[:len(lines)]


def words_of(candidates, line):
    """The words offered, without a folder's slash or the "--name=" that fish
    repeats."""
    last = line.split(" ")[-1]
    repeated = last[:last.index("=") + 1] if "=" in last else ""
    words = set()
    for candidate in filter(None, candidates.split("\t")):
        if repeated and candidate.startswith(repeated):
            candidate = candidate[len(repeated):]
        words.add(candidate.rstrip("/"))
    return words


def main():
    vexar, scripts, bash_completion, work = (os.path.abspath(arg) for arg in sys.argv[1:5])
    missing = [tool for tool in ("zsh", "fish") if shutil.which(tool) is None]
    if not os.path.isfile(bash_completion):
        missing.append(bash_completion)
    if missing:
        print("skipped: missing " + ", ".join(missing) + " (Debian's bash-completion, zsh, fish)")
        return SKIP
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "a_folder", "inner_folder"))
    open(os.path.join(work, "a_file.bin"), "wb").close()
    open(os.path.join(work, "a_folder", "inner_file.bin"), "wb").close()

    failures = []
    for shell, script in (("zsh", "_vexar"), ("fish", "vexar.fish"), ("bash", "vexar")):
        result = run([shell, "-n", os.path.join(scripts, script)])
        if result.returncode != 0:
            failures.append(f"{shell} -n {script} ended with {result.returncode}: {result.stderr}")

    items = build_queries(vexar, work)
    lines = [line for line, _, _ in items]
    for shell, answers in (
            ("bash", bash_candidates(os.path.join(scripts, "vexar"), bash_completion, lines, work)),
            ("fish", fish_candidates(scripts, lines, work))):
        for (line, word, present), candidates in zip(items, answers):
            if (word in words_of(candidates, line)) != present:
                wanted = "offers no" if present else "offers"
                failures.append(f"{shell}: '{line}' {wanted} '{word}': "
                                f"[{candidates.replace(chr(9), ' ')}]")
    for failure in failures:
        print(failure)
    print(f"{len(items)} completions checked in bash and fish, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
