#include "report/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vexar {
namespace {

TEST(HtmlText, NoByteOfAPlanBecomesMarkup) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"146.5250", "146.5250"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"R&D \"site\" 'A'", "R&amp;D &quot;site&quot; &#39;A&#39;"},
      {"&amp;", "&amp;amp;"},
      // Bytes that are no printable ASCII are shown, not passed on.
      {std::string("a\0b", 3), "a\\x00b"},
      {"\xC3\xA4\x1B[2J", "\\xC3\\xA4\\x1B[2J"},
      {"tab\there\r\n", "tab\\there\\r\\n"},
      // A plan's backslash is doubled, as in check's words.
      {"<\\x1B>\\", "&lt;\\\\x1B&gt;\\\\"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlText(c.bytes), c.text) << c.bytes;
}

// Check's words hold the plan's bytes escaped already: they are escaped for
// HTML once more, never for the terminal twice.
TEST(HtmlText, ShownTextKeepsItsEscapes) {
  struct Case {
    std::string shown;
    std::string text;
  };
  const Case cases[] = {
      {"\\x1B", "\\x1B"},
      {"\"\\x1B\\\\x\"", "&quot;\\x1B\\\\x&quot;"},
      {"<b> & 'a'", "&lt;b&gt; &amp; &#39;a&#39;"},
      // A raw byte, which check never writes, still gives no control.
      {std::string("a\x1B\tb", 4), "a\\x1B\\tb"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlOfShownText(c.shown), c.text) << c.shown;
}

}  // namespace
}  // namespace vexar
