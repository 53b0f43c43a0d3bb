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
       head + "@@ -1,1 +1,3 @@\n-a\\rb\\rc\n+a\r\n+b\r\n+c\n"},
      {"from nothing", "", "a\n", head + "@@ -0,0 +1,1 @@\n+a\n"},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unifiedDiff("p", c.before, c.after).text, c.diff);
  }
}

// Every byte of a line shown but its LF or CR LF end is escaped, and the diff
// tells whether any was.
TEST(UnifiedDiff, ShowsTheLinesBytesEscaped) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
    std::string body;  // after the two lines that name the sides
    bool escaped;
  };
  const std::vector<Case> cases = {
      {"CR LF and LF ends stay", "a\r\nb\n", "A\r\nb\n", "@@ -1,2 +1,2 @@\n-a\r\n+A\r\n b\n",
       false},
      {"ESC, BEL, NUL, CSI and 0xFF", std::string("x\x1B]0;p\x07\0\x9B\xFF\r\n", 12), "x\r\n",
       "@@ -1,1 +1,1 @@\n-x\\x1B]0;p\\x07\\x00\\x9B\\xFF\r\n+x\r\n", true},
      {"a tab", "a\tb\n", "a b\n", "@@ -1,1 +1,1 @@\n-a\\tb\n+a b\n", true},
      {"a backslash is doubled", "a\\\n", "b\n", "@@ -1,1 +1,1 @@\n-a\\\\\n+b\n", true},
      {"a CR that ends no line", "a\r", "a\r\n",
       "@@ -1,1 +1,1 @@\n-a\\r\n\\ No newline at end of file\n+a\r\n", true},
      {"in a line of context", "\x1B\n1\n", "\x1B\n2\n", "@@ -1,2 +1,2 @@\n \\x1B\n-1\n+2\n", true},
      {"in a line the diff does not show", "\x1B\n1\n2\n3\n4\n", "\x1B\n1\n2\n3\nX\n",
       "@@ -2,4 +2,4 @@\n 1\n 2\n 3\n-4\n+X\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UnifiedDiff diff = unifiedDiff("p", c.before, c.after);
    EXPECT_EQ(diff.text, "--- p\n+++ p\n" + c.body);
    EXPECT_EQ(diff.escaped, c.escaped);
  }
}

}  // namespace
}  // namespace vexar
