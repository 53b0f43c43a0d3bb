#include "cli/help_texts.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vexar::cli {
namespace {

// Every exit status of the program, for the run and each command: the one
// table that a new status is added to. Each help lists a status once, in
// the order of the numbers, with the meanings that apply to it joined in
// the table's order. "*" stands for the run and every command.
struct ExitStatusLine {
  const char* status;
  const char* meaning;
  std::string_view topics;  // the run and the commands, separated by blanks
  // Whether the meaning ends with the commands that end with this status.
  bool namesCommands = false;
};

constexpr ExitStatusLine kExitStatusLines[] = {
    {"0", "the run completed, or --help, --version or --completions was given", "run"},
    {"0", "the plan converts, without a warning", "check"},
    {"1", "warnings only", "check"},
    {"0", "every chip holds what the plan gives", "verify"},
    {"1", "a chip differs or cannot be read", "verify"},
    {"0", "nothing found that a run does not write", "decode"},
    {"1", "findings", "decode"},
    {"0", "every copy was written", "export"},
    {"1", "an image was refused, or a copy could not be written", "export"},
    {"0", "both plans give the same images and the same ending", "diff"},
    {"1", "the images or the ending differ", "diff"},
    {"0", "the plan was written", "new"},
    {"1", "the file exists (without --force), or it could not be written", "new"},
    {"0", "the plan was laid out anew, was laid out already, or the diff was shown", "format"},
    {"1",
     "--check: the plan would change; or the images would change, or the plan could not "
     "be read or written: nothing written",
     "format"},
    {"0", "the plan was written", "import"},
    {"1", "a row cannot be held: nothing written, or with --skip-refused the other rows; or "
          "the plan exists without --force", "import"},
    {"2", "the tones differ by direction and --first-tone was not given", "import plan"},
    {"0", "the plan was written", "recover"},
    {"1", "refused, nothing written: a record that no texts make, images that no run writes, "
          "tones whose slots cannot be told, or the plan exists without --force or cannot be "
          "written", "recover"},
    {"0", "the plan was shown", "plan"},
    {"0", "the sheet was written", "report"},
    {"1", "nothing written: the file exists (without --force) or cannot be written", "report"},
    {"5 to 242", "the run stops with that run-time error: the lines before it shown", "plan"},
    {"5 to 242", "the run stopped with that run-time error", "run"},
    {"5 to 242", "the run would stop with that run-time error", "check"},
    {"5 to 242", "the plan does not convert: that run-time error", "verify"},
    {"5 to 242",
     "NEW does not convert, or OLD or NEW cannot be read (nothing compared): that run-time "
     "error",
     "diff"},
    {"5 to 242",
     "the plan stops the run with that run-time error: the sheet, written, says so; a plan "
     "that cannot be read writes nothing",
     "report"},
    {"1", "problems found, or plans differ, but no run-time error", "run", true},
    {"7", "memory ran out", "decode export"},
    {"2", "usage error", "*"},
    {"3", "standard output could not be written (all else went well)", "*"},
};

// What a help tells besides its options and statuses, by topic.
struct HelpNote {
  std::string_view topic;
  const char* text;
};

constexpr HelpNote kHelpNotes[] = {
    {kRunTopic,
     "Without --width the screen is 80 columns wide, or 40 on a terminal known to be\n"
     "narrower. On Windows, /? asks for this help too. -C may also stand after a\n"
     "command word: vexar check -C site2.\n"
     "\n"
     "Environment:\n"
     "  NO_COLOR  when not empty, no colour attribute sequences\n"
     "  TERM=dumb plain output, as --plain\n"},
    {"recover",
     "The images hold no channel numbers: the channels are numbered 1, 2, 3 ... in\n"
     "record order, from 1 again after each 127th when there are no tones. The tone\n"
     "image's codes are taken as the first tones of channels 1 to n (n codes for n\n"
     "records), then as their second tones (2n codes); any other count is refused\n"
     "unless --no-tones. Each frequency is the text nearest what its dividers make\n"
     "among those whose run gives its record, the made one's own where it does.\n"},
    {"format",
     "A plan without any carriage return, which the run reads as one line, is taken\n"
     "line by line at its line feeds; in a plan with carriage returns a line feed\n"
     "alone is a byte of its line and stays.\n"},
};

constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kMeaningColumn = 12;

// The words of a list separated by blanks.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    if (blank != 0) words.push_back(text.substr(0, blank));
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  return words;
}

bool appliesTo(std::string_view topics, std::string_view topic) {
  const std::vector<std::string_view> words = wordsOf(topics);
  return topics == "*" || std::find(words.begin(), words.end(), topic) != words.end();
}

// The commands that the table names, in the order it first names them.
std::vector<std::string_view> namedCommands() {
  std::vector<std::string_view> commands;
  for (const ExitStatusLine& line : kExitStatusLines) {
    for (const std::string_view word : wordsOf(line.topics)) {
      if (word != "*" && word != kRunTopic &&
          std::find(commands.begin(), commands.end(), word) == commands.end()) {
        commands.push_back(word);
      }
    }
  }
  return commands;
}

std::string meaningOf(const ExitStatusLine& line) {
  std::string meaning = line.meaning;
  if (!line.namesCommands) return meaning;
  std::string commands;
  for (const std::string_view command : namedCommands()) {
    for (const ExitStatusLine& other : kExitStatusLines) {
      if (std::string_view(other.status) == line.status && appliesTo(other.topics, command)) {
        commands += (commands.empty() ? "" : ", ") + std::string(command);
        break;
      }
    }
  }
  return meaning + " (" + commands + ")";
}

// The status and its meaning, the meaning broken at blanks into lines of the
// help's width that start at its column.
std::string statusLine(std::string status, const std::string& meaning) {
  status.resize(kMeaningColumn - 2, ' ');
  std::string text = "  " + status;
  std::size_t column = kMeaningColumn;
  bool lineStart = true;
  for (const std::string_view word : wordsOf(meaning)) {
    if (!lineStart && column + 1 + word.size() > kHelpWidth) {
      text += "\n" + std::string(kMeaningColumn, ' ');
      column = kMeaningColumn;
      lineStart = true;
    }
    if (!lineStart) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    lineStart = false;
  }
  return text + "\n";
}

std::string exitStatuses(std::string_view topic) {
  std::vector<const char*> statuses;
  for (const ExitStatusLine& line : kExitStatusLines) {
    const auto same = [&line](const char* status) {
      return std::string_view(status) == line.status;
    };
    if (appliesTo(line.topics, topic) && std::none_of(statuses.begin(), statuses.end(), same)) {
      statuses.push_back(line.status);
    }
  }
  // "5 to 242" goes by its first number.
  std::stable_sort(statuses.begin(), statuses.end(),
                   [](const char* a, const char* b) { return std::atoi(a) < std::atoi(b); });
  std::string text = "Exit status:\n";
  for (const char* status : statuses) {
    std::string meanings;
    for (const ExitStatusLine& line : kExitStatusLines) {
      if (std::string_view(line.status) != status || !appliesTo(line.topics, topic)) continue;
      meanings += (meanings.empty() ? "" : "; ") + meaningOf(line);
    }
    text += statusLine(status, meanings);
  }
  return text;
}

std::string notesOf(std::string_view topic) {
  for (const HelpNote& note : kHelpNotes) {
    if (note.topic == topic) return std::string(note.text) + "\n";
  }
  return std::string();
}

}  // namespace

std::string helpFooter(std::string_view topic) {
  if (topic == kRunTopic) return notesOf(topic) + exitStatuses(topic);
  return notesOf(topic) +
         "vexar's -C,--directory DIR may stand before or after the command word.\n\n" +
         exitStatuses(topic);
}

}  // namespace vexar::cli
