#include "cli/help_texts.h"

namespace vexar::cli {
namespace {

// Every exit status of the program, for the run and each command: the one
// table that a new status is added to. "*" stands for the run and every
// command.
struct ExitStatusLine {
  const char* status;
  const char* meaning;
  std::string_view topics;  // the run and the commands, separated by blanks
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
    {"1", "--check: the plan would change; or the images would change, or the plan could not "
          "be read or written: nothing written", "format"},
    {"0", "the plan was written", "import"},
    {"1", "a row cannot be held (nothing written), or the plan exists without --force", "import"},
    {"2", "the tones differ by direction and --first-tone was not given", "import plan"},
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
    {"1",
     "problems found, or plans differ, but no run-time error (check, verify, decode,\n"
     "            export, diff, new, format, report)",
     "run"},
    {"7", "memory ran out", "decode export"},
    {"2", "usage error", "*"},
    {"3", "standard output could not be written (all else went well)", "*"},
};

bool appliesTo(std::string_view topics, std::string_view topic) {
  if (topics == "*") return true;
  while (!topics.empty()) {
    const std::size_t blank = topics.find(' ');
    if (topics.substr(0, blank) == topic) return true;
    topics = blank == std::string_view::npos ? std::string_view() : topics.substr(blank + 1);
  }
  return false;
}

std::string exitStatuses(std::string_view topic) {
  std::string text = "Exit status:\n";
  for (const ExitStatusLine& line : kExitStatusLines) {
    if (!appliesTo(line.topics, topic)) continue;
    std::string status = line.status;
    status.resize(10, ' ');
    text += "  " + status + line.meaning + "\n";
  }
  return text;
}

constexpr const char* kRunNotes =
    "Without --width the screen is 80 columns wide, or 40 on a terminal known to be\n"
    "narrower. On Windows, /? asks for this help too. -C may also stand after a\n"
    "command word: vexar check -C site2.\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR  when not empty, no colour attribute sequences\n"
    "  TERM=dumb plain output, as --plain\n";

}  // namespace

std::string helpFooter(std::string_view topic) {
  if (topic == kRunTopic) return std::string(kRunNotes) + "\n" + exitStatuses(topic);
  return "vexar's -C,--directory DIR may stand before or after the command word.\n\n" +
         exitStatuses(topic);
}

}  // namespace vexar::cli
