#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/parsed_line.h"

namespace vexar::cli {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string helpOf(const std::vector<std::string>& words) {
  const ParsedLine line = parseCommandLine(words);
  EXPECT_EQ(line.request, ParsedLine::Request::help);
  return line.text;
}

// The commands that the run's help lists.
std::vector<std::string> commandsOfHelp(const std::string& help) {
  std::vector<std::string> commands;
  bool listed = false;
  for (const std::string& line : linesOf(help)) {
    if (!line.empty() && line[0] != ' ') listed = line == "Subcommands:";
    if (listed && line.rfind("  ", 0) == 0)
      commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return commands;
}

// One status of a help's "Exit status:" list, its meaning with the lines
// that continue it joined by blanks.
struct ListedStatus {
  std::string status;
  std::string meaning;
};

std::vector<ListedStatus> statusesOfHelp(const std::string& help) {
  std::vector<ListedStatus> statuses;
  bool listed = false;
  for (const std::string& line : linesOf(help)) {
    if (!line.empty() && line[0] != ' ') listed = line == "Exit status:";
    if (!listed || line.size() < 12 || line.rfind("  ", 0) != 0) continue;
    if (line[2] != ' ') {
      const std::string status = line.substr(2, 10);
      statuses.push_back({status.substr(0, status.find_last_not_of(' ') + 1), line.substr(12)});
    } else if (!statuses.empty()) {
      statuses.back().meaning += " " + line.substr(12);
    }
  }
  return statuses;
}

struct HelpOfTopic {
  std::string name;
  std::string text;
};

std::vector<HelpOfTopic> everyHelp() {
  std::vector<HelpOfTopic> helps = {{"the run", helpOf({"--help"})}};
  for (const std::string& command : commandsOfHelp(helps.front().text)) {
    helps.push_back({command, helpOf({command, "--help"})});
  }
  return helps;
}

// Each help lists each of its statuses once, the numbers rising, in lines
// of at most 80 columns; every help has 0, 2 and 3.
TEST(HelpTexts, EachHelpListsEachStatusOnceInOrder) {
  const std::vector<HelpOfTopic> helps = everyHelp();
  ASSERT_GT(helps.size(), 10u);
  for (const HelpOfTopic& help : helps) {
    SCOPED_TRACE(help.name);
    const std::vector<ListedStatus> statuses = statusesOfHelp(help.text);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
      shown.push_back(statuses[i].status);
      if (i > 0) {
        EXPECT_LT(std::atoi(statuses[i - 1].status.c_str()), std::atoi(statuses[i].status.c_str()))
            << statuses[i - 1].status << " before " << statuses[i].status;
      }
    }
    for (const char* status : {"0", "2", "3"}) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), status), shown.end()) << status;
    }
    const std::string list = help.text.substr(help.text.find("Exit status:\n"));
    for (const std::string& line : linesOf(list)) EXPECT_LE(line.size(), 80u) << line;
  }
}

struct StatusMeaningCase {
  std::vector<std::string> helpWords;
  std::string status;
  std::string meaningHas;
};

// A status with two meanings for one command tells both in its one line.
TEST(HelpTexts, AStatusTellsEachOfItsMeanings) {
  const std::vector<StatusMeaningCase> cases = {
      {{"import", "--help"}, "2", "the tones differ by direction"},
      {{"import", "--help"}, "2", "usage error"},
      {{"plan", "--help"}, "2", "the tones differ by direction"},
      {{"plan", "--help"}, "2", "usage error"},
      {{"format", "--help"}, "1", "--check: the plan would change"},
      {{"--help"}, "1", "problems found"},
  };
  for (const StatusMeaningCase& c : cases) {
    SCOPED_TRACE(c.helpWords.front() + " " + c.status + " " + c.meaningHas);
    bool found = false;
    for (const ListedStatus& listed : statusesOfHelp(helpOf(c.helpWords))) {
      if (listed.status == c.status) found = listed.meaning.find(c.meaningHas) != std::string::npos;
    }
    EXPECT_TRUE(found);
  }
}

// The run's line for status 1 names every command whose help lists it, and
// no other.
TEST(HelpTexts, TheRunsHelpNamesEveryCommandThatEndsWithOne) {
  const std::vector<HelpOfTopic> helps = everyHelp();
  std::string runsMeaning;
  for (const ListedStatus& listed : statusesOfHelp(helps.front().text)) {
    if (listed.status == "1") runsMeaning = listed.meaning;
  }
  ASSERT_NE(runsMeaning, "");
  for (std::size_t i = 1; i < helps.size(); ++i) {
    bool endsWithOne = false;
    for (const ListedStatus& listed : statusesOfHelp(helps[i].text)) {
      endsWithOne = endsWithOne || listed.status == "1";
    }
    const std::string named = helps[i].name;
    const bool listed = runsMeaning.find(" " + named + ",") != std::string::npos ||
                        runsMeaning.find("(" + named + ",") != std::string::npos ||
                        runsMeaning.find(" " + named + ")") != std::string::npos;
    EXPECT_EQ(listed, endsWithOne) << named << " in: " << runsMeaning;
  }
}

// A plan of line feeds alone: format's help says how it is taken, as the
// manual page does.
TEST(HelpTexts, FormatsHelpTellsHowAPlanOfLineFeedsIsTaken) {
  const std::string help = helpOf({"format", "--help"});
  for (const char* text :
       {"A plan without any carriage return", "line by line at its line feeds",
        "in a plan with carriage returns a line feed\nalone is a byte of its line"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text << " in\n" << help;
  }
}

}  // namespace
}  // namespace vexar::cli
