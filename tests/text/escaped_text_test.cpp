#include "text/escaped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexar {
namespace {

TEST(EscapedText, ShowsEveryByteOutsidePrintableAsciiAsAnEscape) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"146.5250", "146.5250"},
      {" !~", " !~"},
      {"1\x1b[2J47", "1\\x1B[2J47"},
      {"14\n6.5", "14\\n6.5"},
      {"\t67.0", "\\t67.0"},
      {"\r", "\\r"},
      {std::string("1\0" "2", 3), "1\\x002"},
      {"\x7f", "\\x7F"},
      {"\x80\xc3\xa9\xff", "\\x80\\xC3\\xA9\\xFF"},
      // A backslash of the text is doubled, so that no escape is ambiguous.
      {"\\x41", "\\\\x41"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(escapedText(c.bytes), c.text);
    // Appended, the same text follows what was there.
    std::string appended = "at 1\\x: ";
    appendEscapedText(appended, c.bytes);
    EXPECT_EQ(appended, "at 1\\x: " + c.text);
  }
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  for (const char c : escapedText(every)) {
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

}  // namespace
}  // namespace vexar
