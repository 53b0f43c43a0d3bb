#include "text/hex_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vexar {
namespace {

TEST(HexText, ShowsAByteAsTwoCapitalDigitsHighFirst) {
  const struct {
    unsigned char byte;
    const char* text;
  } cases[] = {{0x00, "00"}, {0x0C, "0C"}, {0x10, "10"}, {0x9F, "9F"},
               {0xA0, "A0"}, {0x5A, "5A"}, {0xFF, "FF"}};
  for (const auto& c : cases) EXPECT_EQ(hexByte(c.byte), c.text) << int{c.byte};
}

// Every byte reads back as itself: no digit of the table is out of place.
TEST(HexText, EveryByteReadsBackAsItself) {
  std::set<std::string> seen;
  for (unsigned value = 0; value < 256; ++value) {
    const std::string text = hexByte(static_cast<unsigned char>(value));
    ASSERT_EQ(text.size(), 2u) << value;
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
    EXPECT_EQ(std::stoul(text, nullptr, 16), value) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 256u);
}

TEST(HexText, ShowsANumberWithAtLeastTheDigitsAsked) {
  EXPECT_EQ(hexNumber(0x12, 4), "0x0012");
  EXPECT_EQ(hexNumber(0x12345, 4), "0x12345");
  EXPECT_EQ(hexNumber(0xABCDEF, 2), "0xABCDEF");
}

}  // namespace
}  // namespace vexar
