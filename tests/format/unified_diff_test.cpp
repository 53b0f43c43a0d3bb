/*
 * Checks the text of unifiedDiff: nothing for equal inputs, otherwise two head lines and hunks
 * with up to three lines of context. Lines end at LF, so a CR is an ordinary character.
 */
#include "format/unified_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexar {
namespace {

struct DiffCase {
  const char* name;
  std::string before;
  std::string after;
  std::string diff;
};

TEST(UnifiedDiff, ShowsTheChangedLinesWithThreeOfContext) {
  const std::string head = "--- p\n+++ p\n";
  const std::vector<DiffCase> cases = {
      {"equal", "a\nb\n", "a\nb\n", ""},
      {"one line of one", "a\n", "b\n", head + "@@ -1,1 +1,1 @@\n-a\n+b\n"},
      {"context is cut at the start and the end", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
       "1\n2\n3\n4\nX\n6\n7\n8\n9\n",
       head + "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+X\n 6\n 7\n 8\n"},
      {"changes six lines apart share a hunk", "a\n1\n2\n3\n4\n5\n6\nb\n",
       "A\n1\n2\n3\n4\n5\n6\nB\n",
       head + "@@ -1,8 +1,8 @@\n-a\n+A\n 1\n 2\n 3\n 4\n 5\n 6\n-b\n+B\n"},
      {"changes seven lines apart do not", "a\n1\n2\n3\n4\n5\n6\n7\nb\n",
       "A\n1\n2\n3\n4\n5\n6\n7\nB\n",
       head + "@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-b\n+B\n"},
      {"a last line without an LF", "a\nb", "a\nb\n",
       head + "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
      {"more lines: one hunk between what the ends share", "a\rb\rc\n", "a\r\nb\r\nc\n",
       head + "@@ -1,1 +1,3 @@\n-a\rb\rc\n+a\r\n+b\r\n+c\n"},
      {"from nothing", "", "a\n", head + "@@ -0,0 +1,1 @@\n+a\n"},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unifiedDiff("p", c.before, c.after), c.diff);
  }
}

}  // namespace
}  // namespace vexar
