#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

// A "$ vexar ..." line of a document's blocks, with the lines that the
// document shows after it, up to the next "$ " line or the end of the block.
struct ShownCommand {
  std::vector<std::string> arguments;
  std::vector<std::string> shownLines;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::vector<ShownCommand> shownCommands(const std::string& document) {
  const std::string prompt = "$ vexar";
  std::vector<ShownCommand> commands;
  bool inBlock = false;
  bool inCommand = false;
  for (const std::string& line : linesOf(document)) {
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock;
      inCommand = false;
    } else if (inBlock && line.rfind("$ ", 0) == 0) {
      inCommand = line.rfind(prompt + " ", 0) == 0 || line == prompt;
      if (inCommand) commands.push_back({wordsOf(line.substr(prompt.size())), {}});
    } else if (inCommand) {
      commands.back().shownLines.push_back(line);
    }
  }
  return commands;
}

std::string withoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Whether the output is what a document shows: the same lines, but for
// their trailing blanks, where a shown line "..." stands for any number of
// lines left out.
::testing::AssertionResult showsOutput(const std::vector<std::string>& shown,
                                       const std::string& output) {
  std::vector<std::string> lines;
  for (const std::string& line : linesOf(output)) lines.push_back(withoutTrailingBlanks(line));
  std::size_t head = shown.size();
  std::size_t tail = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == "...") {
      head = i;
      tail = shown.size() - i - 1;
      break;
    }
  }
  const bool leavesOut = head != shown.size();
  bool same = leavesOut ? lines.size() >= head + tail : lines.size() == shown.size();
  for (std::size_t i = 0; same && i < head; ++i) same = lines[i] == shown[i];
  for (std::size_t i = 0; same && i < tail; ++i) {
    same = lines[lines.size() - tail + i] == shown[shown.size() - tail + i];
  }
  if (same) return ::testing::AssertionSuccess();
  std::string shownText;
  for (const std::string& line : shown) shownText += line + "\n";
  return ::testing::AssertionFailure() << "the document shows\n"
                                       << shownText << "but vexar prints\n"
                                       << output;
}

// Where a document's commands run: the README's first run in a folder that
// holds a copy of the example plan, the tour in one that holds "tour", the
// copy of the examples, and nothing else, so that a command of the tour
// that reads the examples themselves fails.
struct ShowingDocument {
  const char* path;
  const char* copy;  // the folder of the copy; empty for the plan alone
};

void makeCopy(RunDirectory& folder, const std::string& copy) {
  if (copy.empty()) {
    folder.write("Vexar.Chn", examplePlan());
    return;
  }
  folder.makeSubdirectory(copy);
  folder.makeSubdirectory(copy + "/mistakes");
  folder.write(copy + "/Vexar.Chn", examplePlan());
  folder.write(copy + "/mistakes/Vexar.Chn", sourceFile("examples/mistakes/Vexar.Chn"));
  folder.write(copy + "/radio.csv", sourceFile("examples/radio.csv"));
}

// The README's first run and the tour, command by command in their order:
// each prints what its document shows, with nothing on standard error.
TEST(ReadmeTour, EveryCommandShownPrintsWhatItsDocumentShows) {
  const ShowingDocument documents[] = {{"README.md", ""}, {"doc/tour.md", "tour"}};
  for (const ShowingDocument& document : documents) {
    SCOPED_TRACE(document.path);
    const std::vector<ShownCommand> commands = shownCommands(sourceFile(document.path));
    ASSERT_FALSE(commands.empty()) << "no \"$ vexar\" line";
    RunDirectory folder;
    makeCopy(folder, document.copy);
    for (const ShownCommand& command : commands) {
      std::string line = "vexar";
      for (const std::string& word : command.arguments) line += " " + word;
      SCOPED_TRACE(line);
      RunOptions options;
      options.arguments = command.arguments;
      const ProcessResult result = runVexarIn(folder, options);
      ASSERT_TRUE(result.exited) << result.output << result.errors;
      EXPECT_TRUE(showsOutput(command.shownLines, result.output));
      EXPECT_EQ(result.errors, "");
    }
  }
}

// The comparison itself: a line left out, a changed line, a line too many
// and a tail that differs are each told.
TEST(ReadmeTour, ShownOutputMustMatchLineForLine) {
  struct Case {
    std::vector<std::string> shown;
    std::string output;
    bool matches;
  };
  const Case cases[] = {
      {{"a", "b"}, "a\nb\n", true},
      {{"a", "b"}, "a  \nb \n", true},  // trailing blanks are not shown
      {{"a", "b"}, "a\n", false},
      {{"a", "b"}, "a\nb\nc\n", false},
      {{"a", "b"}, "a\nc\n", false},
      {{"a", " b"}, "a\nb\n", false},  // leading blanks count
      {{"a", "...", "z"}, "a\nb\nc\nz\n", true},
      {{"a", "...", "z"}, "a\nz\n", true},
      {{"a", "...", "z"}, "a\nb\ny\n", false},
      {{"a", "...", "z"}, "b\nz\n", false},
      {{"a", "...", "z"}, "z\n", false},
      {{}, "", true},
      {{}, "a\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(static_cast<bool>(showsOutput(c.shown, c.output)), c.matches);
  }
}

}  // namespace
}  // namespace vexar
