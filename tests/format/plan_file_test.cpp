#include "format/plan_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"

namespace vexar {
namespace {

const std::string kHeader = "TITLE\r\nTX\r\nMHz\r\n----\r\n";

struct LongLineCase {
  const char* name;
  std::string plan;
  int longLine;  // 0: the plan is read whole
};

// A line past 32,750 characters is found in the plan's own way of cutting
// it: at CRs, or at LFs in a plan without any CR.
TEST(PlanFile, FindsTheFirstLineTooLongForTheRun) {
  const std::string longest(32750, 'x');
  const std::vector<LongLineCase> cases = {
      {"short lines", kHeader + "146.52\r\n", 0},
      {"a line of 32,750 characters and its CR LF", kHeader + longest + "\r\n", 0},
      {"a line of 32,751 characters", kHeader + longest + "x\r\n", 5},
      {"one line without any end", longest + "x", 1},
      {"a CR line whose LFs keep it one line", kHeader + std::string(20000, '\n') +
                                                   std::string(20000, 'x') + "\r\n", 5},
      {"short LF lines of a plan without CR", std::string(40000, '\n'), 0},
      {"a long LF line after short ones", "a\nb\n" + longest + "x\n", 3},
      {"a long stretch after a Ctrl-Z", kHeader + "\x1A" + longest + "x", 0},
  };
  for (const LongLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.put("p", c.plan);
    const PlanFile read = readPlanFile(files, "p");
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.longLine, c.longLine);
    EXPECT_EQ(read.bytes, c.longLine == 0 ? c.plan : "");
  }
}

// A plan of one line of many blocks is not read past the first block in
// which the line passes the limit.
TEST(PlanFile, StopsReadingAtALineTooLongInBothWaysOfCutting) {
  MemoryFileSystem files;
  files.put("p", std::string(8 * 65536, 'x'));
  const PlanFile read = readPlanFile(files, "p");
  EXPECT_EQ(read.longLine, 1);
  EXPECT_LT(read.bytes.capacity(), 65536u);
}

TEST(PlanFile, AMissingPlanIsItsError) {
  MemoryFileSystem files;
  const PlanFile read = readPlanFile(files, "p");
  EXPECT_EQ(read.error, 53);
  EXPECT_EQ(read.longLine, 0);
}

}  // namespace
}  // namespace vexar
