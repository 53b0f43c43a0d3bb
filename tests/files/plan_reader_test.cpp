#include "files/plan_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/raised_error.h"
#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

using namespace std::string_literals;

struct PlanLines {
  std::vector<std::string> lines;
  int error = 0;  // the error that ended the reading, or 0 at the end of the plan
};

// Every line of the plan as the run would read it, until the plan ends or a
// read fails.
PlanLines readAll(const std::string& content, std::size_t blockSize) {
  MemoryFileSystem files;
  files.put("Vexar.Chn", content);
  PlanReader plan = openChannelPlan(files, "Vexar.Chn", blockSize);
  PlanLines result;
  try {
    while (!atEndOfPlan(plan)) result.lines.emplace_back(readPlanLine(plan));
    readPlanLine(plan);
  } catch (const RunError& failure) {
    result.error = failure.number;
  }
  return result;
}

struct LineCase {
  std::string content;
  std::vector<std::string> lines;
};

TEST(PlanReader, LineEndsCtrlZAndTheEndOfTheFile) {
  const std::vector<LineCase> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\rc", {"a", "b", "c"}},
      {"a\nb\r\n", {"a\nb"}},
      {"a\r\n\nb\r\n", {"a", "\nb"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"AB\x1A" "CD\r\n", {"AB"}},
      {"a\r\n\x1A", {"a"}},
      {"a\r\n\x1A" "b\r\n", {"a"}},
      {"x\ty\0z\r\n"s, {"x\ty\0z"s}},  // every other byte is a character
      {"", {}},
      {"\x1A", {}},
  };
  for (const LineCase& c : cases) {
    for (const std::size_t blockSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, kPlanBlockSize}) {
      const PlanLines read = readAll(c.content, blockSize);
      EXPECT_EQ(read.lines, c.lines) << "block " << blockSize;
      // Reading past the end of the plan always fails the same way.
      EXPECT_EQ(read.error, error::kInputPastEnd) << "block " << blockSize;
    }
  }
}

TEST(PlanReader, CrLfSplitAcrossBlocksIsOneLineEnd) {
  for (std::size_t blockSize = 1; blockSize <= 8; ++blockSize) {
    EXPECT_EQ(readAll("abc\r\ndef\r\n\r\nxyz", blockSize).lines,
              (std::vector<std::string>{"abc", "def", "", "xyz"}))
        << "block " << blockSize;
  }
}

struct LengthCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;
  int error;
};

// A line holds up to 32,750 bytes however it ends and wherever the blocks
// fall; at one byte more the reading stops with error 15, and the line is not
// returned.
TEST(PlanReader, LongestLineIs32750Bytes) {
  const std::string longest(32750, 'x');
  const std::vector<LengthCase> cases = {
      {"ended by CR LF", longest + "\r\nnext\r\n", {longest, "next"}, error::kInputPastEnd},
      {"ended by CR alone", longest + "\rnext", {longest, "next"}, error::kInputPastEnd},
      {"ended by a Ctrl-Z", longest + "\x1A" + "next\r\n", {longest}, error::kInputPastEnd},
      {"ended by the end of the file", longest, {longest}, error::kInputPastEnd},
      {"one byte more", longest + "y\r\n", {}, error::kLineTooLong},
      {"one byte more at the end of the file", longest + "y", {}, error::kLineTooLong},
      {"one byte more after a shorter line", "a\r\n" + longest + "y\r\n", {"a"},
       error::kLineTooLong},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t blockSize : {std::size_t{1}, std::size_t{7}, kPlanBlockSize}) {
      const PlanLines read = readAll(c.content, blockSize);
      EXPECT_EQ(read.lines, c.lines) << "block " << blockSize;
      EXPECT_EQ(read.error, c.error) << "block " << blockSize;
    }
  }
  MemoryFileSystem files;
  files.put("Vexar.Chn", longest + "y\r\n");
  PlanReader plan = openChannelPlan(files, "Vexar.Chn");
  EXPECT_EQ(raisedError([&] { readPlanLine(plan); }).place, ErrorPlace::planLineTooLong);
}

TEST(PlanReader, MissingPlanIsNotCreated) {
  MemoryFileSystem files;
  const RunError failure = raisedError([&] { openChannelPlan(files, "Vexar.Chn"); });
  EXPECT_EQ(failure.number, error::kFileNotFound);
  EXPECT_EQ(failure.place, ErrorPlace::openChannelPlan);
  EXPECT_FALSE(files.exists("Vexar.Chn"));
}

}  // namespace
}  // namespace vexar
