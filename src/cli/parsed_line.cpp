#include "cli/parsed_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "cli/completion_model.h"
#include "cli/completion_scripts.h"
#include "cli/help_texts.h"

namespace vexar::cli {
namespace {

// A folder's name is never empty nor taken for an option: "-C ''" from an
// unset variable would run here, and "--directory= --no-wait" would take the
// option for the folder.
std::string checkFolderName(const std::string& name) {
  if (name.empty()) return "the folder's name is empty";
  if (name[0] == '-') {
    return "'" + name +
           "' is no folder's name but an option; a folder of that name is given as ./" + name;
  }
  return std::string();
}

std::string checkWidth(const std::string& width) {
  if (width == "40" || width == "80") return std::string();
  return "'" + width + "': the screen is 40 or 80 columns wide";
}

// What the option --completions takes: a shell's name.
struct CompletionsAsked {
  const CompletionShell* shell = nullptr;
};

std::string shellNames(std::string_view separator) {
  std::vector<std::string> names;
  for (const CompletionShell& shell : completionShells()) names.emplace_back(shell.name);
  return joinedWords(names, separator);
}

const CompletionShell* findShell(const std::string& name) {
  for (const CompletionShell& shell : completionShells()) {
    if (shell.name == name) return &shell;
  }
  return nullptr;
}

std::string checkShell(const std::string& name) {
  if (findShell(name) != nullptr) return std::string();
  return "'" + name + "': the shells are " + shellNames(", ");
}

// Fills in vexar's own options, by where they stand: the run's alone (also
// for the usage error of one given with a command), and those that a
// command takes after its word too.
CompletedOwnOptions describeOptions(CLI::App& app, ParsedLine& line, bool& version,
                                    CompletionsAsked& completions) {
  app.description(
      "Turns the channel plan Vexar.Chn of the working directory into the images\n"
      "VexarRx.Bin, VexarTx.Bin and VexarPL.Bin. Without options: the classic run,\n"
      "with its screen and a key press at the end.");
  app.set_help_flag("-h,--help", "Print this help and exit (on Windows also /?)");
  // A flag, not a call for the version, so that a usage error anywhere on the
  // line comes first.
  app.add_flag("--version", version, "Print the version and exit");
  const std::string shells = shellNames("|");
  app.add_option_function<std::string>(
         "--completions",
         [&completions](const std::string& name) { completions.shell = findShell(name); },
         "Print the completion script for the shell and exit")
      ->check(CLI::Validator(checkShell, shells))
      ->option_text(shells);
  CompletedOwnOptions own;
  // Every command takes -C, also after its name.
  own.folder = app.add_option("-C,--directory", line.directory,
                              "Run in DIR as if started there (also after a command word)")
                   ->check(CLI::Validator(checkFolderName, "DIR"))
                   ->option_text("DIR");
  own.sharedWithCommands.push_back(own.folder);
  app.require_subcommand(0, 1);
  // Stray words are reported once the whole line is read, in their order.
  app.allow_extras();
  RunOptions& run = line.run;
  own.runOnly = {
      app.add_flag("--no-wait", run.noWait, "No key wait at the end; standard input is never read"),
      app.add_flag("--plain", run.plain,
                   "Plain output (no escape sequences, no clearing, \\n line ends) even on a "
                   "terminal"),
      app.add_option_function<std::string>(
             "--width", [&run](const std::string& width) { run.width = std::stoi(width); },
             "The screen 40 or 80 columns wide, in every mode")
          ->check(CLI::Validator(checkWidth, "40|80"))
          ->option_text("40|80"),
      app.add_flag("--atomic", run.atomic,
                   "The images change only if the run gets through its last append"),
      app.add_flag("--fresh", run.fresh,
                   "Cut each image after what this run wrote, whatever older images held")};
  return own;
}

// The usage error of words that nothing on the command line takes, in the
// order given.
std::string strayWordsMessage(const std::vector<std::string>& words) {
  std::string text = words.size() > 1 ? "The following arguments were not expected:"
                                      : "The following argument was not expected:";
  for (const std::string& word : words) text += " " + word;
  return text;
}

// Whether the word is an option of the app whose value is the next word:
// "--width" and "-C", not "--width=40" or "-Csite2".
bool takesNextWord(const CLI::App& app, const std::string& word) {
  const bool longName = word.rfind("--", 0) == 0 && word.find('=') == std::string::npos;
  const bool shortName = word.size() == 2 && word[0] == '-';
  if (!longName && !shortName) return false;
  // Not get_option_no_throw: memory that runs out there would end the
  // program, since it must not throw.
  const auto named =
      app.get_options([&word](const CLI::Option* option) { return option->check_name(word); });
  return !named.empty() && named.front()->get_items_expected_min() > 0;
}

bool isOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// Where the command goes: the first word that is neither one of vexar's
// options nor an option's value, or "--" standing there.
std::size_t commandPlace(const CLI::App& app, const std::vector<std::string>& words) {
  std::size_t at = 0;
  while (at < words.size() && words[at] != "--" && isOption(words[at])) {
    at += takesNextWord(app, words[at]) ? 2 : 1;
  }
  return at;
}

bool asksForEveryCommand(const std::string& word) {
  return word == "-h" || word == "--help" || word.rfind("--completions", 0) == 0;
}

// Adds to the app the commands that the line may reach. Most lines name one
// command where the command goes and no other anywhere, or none at all: the
// parser then needs that one alone or none, and is made faster with fewer
// allocations. Help and the completions tell of every command, and a line
// that names a command elsewhere, or more than one, is read with all of them.
void addCommandsOfLine(CLI::App& app, std::optional<CommandSettings>& chosen,
                       const std::vector<std::string>& words) {
  if (std::any_of(words.begin(), words.end(), asksForEveryCommand)) {
    addCommands(app, chosen);
    return;
  }
  const auto named = std::count_if(words.begin(), words.end(), isCommandName);
  if (named == 0) return;
  std::size_t place = commandPlace(app, words);
  if (place < words.size() && words[place] == "--") ++place;
  if (named == 1 && place < words.size() && isCommandName(words[place])) {
    addCommandNamed(app, chosen, words[place]);
  } else {
    addCommands(app, chosen);
  }
}

// "--" where the command goes ends vexar's options, and the word after it
// must be a command, which then takes options of its own. Takes that "--"
// out of the words, and returns the usage error's message when no command
// follows it.
std::optional<std::string> takeOutOptionsEnd(const CLI::App& app, std::vector<std::string>& words) {
  const std::size_t at = commandPlace(app, words);
  if (at >= words.size() || words[at] != "--") return std::nullopt;
  const auto afterEnd = words.begin() + static_cast<std::ptrdiff_t>(at) + 1;
  if (afterEnd == words.end()) return "'--' is not followed by a command";
  const std::string& word = *afterEnd;
  const auto commandsNamed =
      app.get_subcommands([&word](const CLI::App* command) { return command->check_name(word); });
  if (commandsNamed.empty()) {
    return strayWordsMessage(std::vector<std::string>(afterEnd, words.end()));
  }
  words.erase(afterEnd - 1);
  return std::nullopt;
}

// The words that the parser left over: vexar's own (a command's stray words
// fall through to them) and the command's, where the parser also keeps the
// "--" that ended the command's options.
std::vector<std::string> strayWords(const CLI::App& app) {
  std::vector<std::string> words = app.remaining(false);
  for (const CLI::App* command : app.get_subcommands()) {
    std::vector<std::string> own = command->remaining(false);
    const auto optionsEnd = std::find(own.begin(), own.end(), "--");
    if (optionsEnd != own.end()) own.erase(optionsEnd);
    words.insert(words.end(), own.begin(), own.end());
  }
  return words;
}

// The usage error of a command's line names that command, whose help tells
// its options; one of the run's lines, or of an option of the run given with
// a command, names none.
ParsedLine usageError(std::string message, std::string commandName = std::string()) {
  ParsedLine line;
  line.request = ParsedLine::Request::usageError;
  line.text = std::move(message);
  line.commandName = std::move(commandName);
  return line;
}

// The command that the parser has reached, or none.
std::string commandReached(const CLI::App& app) {
  const std::vector<CLI::App*> commands = app.get_subcommands();
  return commands.empty() ? std::string() : commands.front()->get_name();
}

// The usage errors that the parser lets pass, once it has read the whole
// line: words that nothing takes, and an option of the run given with a
// command, where it means nothing.
std::optional<ParsedLine> lineProblem(const CLI::App& app,
                                      const std::vector<const CLI::Option*>& runOnly) {
  const std::string command = commandReached(app);
  const std::vector<std::string> strays = strayWords(app);
  if (!strays.empty()) return usageError(strayWordsMessage(strays), command);
  if (command.empty()) return std::nullopt;
  for (const CLI::Option* option : runOnly) {
    if (option->count() > 0) {
      return usageError(option->get_name() + " means nothing to " + command +
                        ": it is an option of the run");
    }
  }
  return std::nullopt;
}

// The ends of the help of the run and of each command, made only for the
// help that shows one.
void addHelpFooters(CLI::App& app) {
  app.footer(helpFooter(kRunTopic));
  for (CLI::App* command : app.get_subcommands({})) {
    command->footer(helpFooter(command->get_name()));
  }
}

}  // namespace

ParsedLine parseCommandLine(const std::vector<std::string>& words) {
  ParsedLine line;
  // The run without arguments, the program as it always was, needs no parser.
  if (words.empty()) return line;
  CLI::App app;
  app.name("vexar");
  bool version = false;
  CompletionsAsked completions;
  const CompletedOwnOptions own = describeOptions(app, line, version, completions);
  addCommandsOfLine(app, line.command, words);
  std::vector<std::string> given = words;
  if (const auto problem = takeOutOptionsEnd(app, given)) return usageError(*problem);
  bool helpAsked = false;
  try {
    // CLI11 takes the words last first.
    std::vector<std::string> lastFirst(given.rbegin(), given.rend());
    app.parse(lastFirst);
  } catch (const CLI::CallForHelp&) {
    helpAsked = true;
  } catch (const CLI::RequiredError& error) {
    // The version and the completions need none of a command's operands.
    if (!version && completions.shell == nullptr) {
      return usageError(error.what(), commandReached(app));
    }
  } catch (const CLI::ParseError& error) {
    return usageError(error.what(), commandReached(app));
  }
  if (auto problem = lineProblem(app, own.runOnly)) return std::move(*problem);
  if (version) {
    line.request = ParsedLine::Request::version;
  } else if (helpAsked) {
    line.request = ParsedLine::Request::help;
    addHelpFooters(app);
    line.text = app.help();
  } else if (completions.shell != nullptr) {
    line.request = ParsedLine::Request::completions;
    line.text = completions.shell->script(completedLine(app, own));
  } else if (line.command) {
    line.commandName = app.get_subcommands().front()->get_name();
  }
  return line;
}

}  // namespace vexar::cli
