#include "text/unescaped_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/escaped_text.h"

namespace vexar {
namespace {

TEST(UnescapedText, GivesBackEveryByteThatEscapedTextWrote) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  for (const std::string& bytes :
       {every, std::string("146.5\t00"), std::string("\\x41"), std::string("a\\"), std::string()}) {
    EXPECT_EQ(unescapedText(escapedText(bytes)), bytes) << escapedText(bytes);
  }
}

TEST(UnescapedText, RefusesATextThatEscapedTextCannotHaveWritten) {
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
  };
  const std::vector<Case> cases = {
      {"\\x1b", std::string("\x1b")},  // either case of the digits
      {"a\\", std::nullopt},
      {"\\q", std::nullopt},
      {"\\x4", std::nullopt},
      {"\\x4G", std::nullopt},
      {"\t", std::nullopt},
      {"\x1b", std::nullopt},
      {"\xc3\xa9", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unescapedText(c.text), c.bytes) << escapedText(c.text);
  }
}

}  // namespace
}  // namespace vexar
