/*
 * Checks how decimal and radix texts turn into 80-bit extended values, comparing results as hex
 * text so that the sign of a zero and the last significand bit both count. The expected side is a
 * literal pattern, the result for a plainer text, or a converted integer. The powers of ten are
 * checked along a separate path: exactPowerOfTen builds the whole integer, roundedInteger cuts it
 * to 64 bits, and the outcome must equal what the tested functions return.
 */
#include "numbers/numeric_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/powers_of_ten.h"
#include "numbers/extended_hex.h"

namespace vexar {
namespace {

// The pattern is the sign and exponent in four hex digits, a blank, then the 64-bit significand.
// "4005 C800000000000000" is 100: the exponent is 0x4005 - 0x3FFF = 6, the significand 0xC8 / 0x80
// = 1.5625, and 1.5625 x 64 = 100.
struct TextValue {
  std::string text;
  const char* bits;
};

// Expected patterns are the exact decimal values rounded to 64 bits by hand
// arithmetic on rationals, and for exponents beyond 27 the product of the
// rounded powers, rounded at every step.
TEST(NumericValue, DecimalTextsGiveTheirRoundedValues) {
  // Reading ends at the first character that cannot continue the number, and what was read so far
  // counts: "146.52.5" gives 146.52, while "146 .52" gives 146 because the blank ends it.
  const std::vector<TextValue> cases = {
      {"146.5200", "4006 92851EB851EB851F"},
      {"146.52", "4006 92851EB851EB851F"},
      {"  \t\n146.52", "4006 92851EB851EB851F"},
      {"146.52xyz", "4006 92851EB851EB851F"},
      {"1.4652E2", "4006 92851EB851EB851F"},
      {"14652d-2", "4006 92851EB851EB851F"},
      {"146.52.5", "4006 92851EB851EB851F"},
      {"146 .52", "4006 9200000000000000"},
      {"00146.5200", "4006 92851EB851EB851F"},
      {"147.1200", "4006 931EB851EB851EB8"},
      {".0125", "3FF8 CCCCCCCCCCCCCCCD"},
      {"0.0125", "3FF8 CCCCCCCCCCCCCCCD"},
      {"+.0125", "3FF8 CCCCCCCCCCCCCCCD"},
      {"125e-4", "3FF8 CCCCCCCCCCCCCCCD"},
      {"71.9", "4005 8FCCCCCCCCCCCCCD"},
      {"71.90", "4005 8FCCCCCCCCCCCCCD"},
      {"100.", "4005 C800000000000000"},
      {"1E2", "4005 C800000000000000"},
      {"-2.5", "C000 A000000000000000"},
      {"0.1", "3FFB CCCCCCCCCCCCCCCD"},
      {"1e27", "4058 CECB8F27F4200F3A"},
      {"1e-27", "3FA5 9E74D1B791E07E48"},
      {".123456789012345678e-9", "3FDE 87BDFF2F129C581F"},
      // Digits past the 18th are dropped, not rounded, but keep their place.
      {"1234567890123456789999", "4045 85DA247617B0402E"},
      {"1.23456789012345678999", "3FFF 9E06521462CFDB3A"},
      {"1E28", "405C 813F3978F8940984"},
      {"1E40", "4083 EB194F8E1AE525FD"},
      {"1E-40", "3F7A 8B61313BBABCE2C6"},
      {"15E299", "43E4 8F596B3002C1A5E2"},
      {"1E4100", "7532 EFB7941C199CC911"},
      {"3E-4930", "0007 B275B07DF112AC35"},
      {"123456789012345678E-4000", "0C50 85D7F58416368B53"},
      // Beyond the scale limits: 2^127 with the sign, or zero.
      {"1E4932", "407E 8000000000000000"},
      {"-1E4932", "C07E 8000000000000000"},
      {"1E99999", "407E 8000000000000000"},
      {"0.0001E4937", "407E 8000000000000000"},
      {"1E-4933", "0000 0000000000000000"},
      {"1E-99999", "0000 0000000000000000"},
  };
  for (const TextValue& c : cases) {
    EXPECT_EQ(hex(numericValue(c.text)), c.bits) << '"' << c.text << '"';
  }
}

// A minus sign survives even when no digits follow, so "- 5" gives -0 and not +0. A carriage
// return is not skipped as leading space, unlike the newline in the test above.
TEST(NumericValue, TextThatIsNotANumberGivesZero) {
  const std::vector<TextValue> cases = {
      {"", "0000 0000000000000000"},      {"   ", "0000 0000000000000000"},
      {"abc", "0000 0000000000000000"},   {"E5", "0000 0000000000000000"},
      {".", "0000 0000000000000000"},     {"000.000", "0000 0000000000000000"},
      {"- 5", "8000 0000000000000000"},   {"-0", "8000 0000000000000000"},
      {"\r5", "0000 0000000000000000"},   {"+-5", "0000 0000000000000000"},
  };
  for (const TextValue& c : cases) {
    EXPECT_EQ(hex(numericValue(c.text)), c.bits) << '"' << c.text << '"';
  }
}

// An exponent letter without digits after it is ignored, so "5E" is 5, and a blank ends the
// exponent as well. Both sides go through numericValue, so these rows show only that two texts
// agree; the absolute patterns are checked in the first test.
TEST(NumericValue, ExponentLettersAndLimits) {
  const std::vector<std::pair<std::string, std::string>> same = {
      {"5E", "5"},          {"5e+", "5"},        {"5D-", "5"},         {"5d3", "5000"},
      {"5E+03", "5000"},    {"5e-1", ".5"},      {"5E3x", "5000"},     {"5E 3", "5"},
      {"1E99999", "1E9999"}, {"1E-99999", "1E-9999"},
  };
  for (const auto& [text, equivalent] : same) {
    EXPECT_EQ(hex(numericValue(text)), hex(numericValue(equivalent))) << '"' << text << '"';
  }
}

// The upper half of the 16-bit range reads as negative, so &H8000 is -32768. A larger value gives
// zero and not its low 16 bits: &HFFFFF is 0, although its low bits alone would give -1. A bare &
// means octal, and digits outside the radix end the number, so &B102 is 2.
TEST(NumericValue, RadixTextsAreSixteenBitTwosComplement) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"&H3F", 63},     {"&h3f", 63},        {"&HF", 15},     {"&HFFFF", -1},
      {"&H8000", -32768}, {"&H7FFF", 32767}, {"&H10000", 0},  {"&O17", 15},
      {"&o17", 15},     {"&Q17", 15},        {"&17", 15},     {"&B101", 5},
      {"&b101", 5},     {"&", 0},            {"&H", 0},       {"&8", 0},
      {"&H-1", 0},      {"&B102", 2},        {"&H1G", 1},     {"  &H10", 16},
      {"&O177777", -1}, {"&O200000", 0},     {"&HFFFFF", 0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(hex(numericValue(text)), hex(Extended::fromInt(value))) << '"' << text << '"';
  }
}

// 10^n as a little-endian array of 32-bit words.
std::vector<std::uint32_t> exactPowerOfTen(int n) {
  std::vector<std::uint32_t> words = {1};
  for (int i = 0; i < n; ++i) {
    // The carry stays at 9 or below, so one extra word is enough for each step. A word is appended
    // only for a nonzero carry, which keeps the top word nonzero, as roundedInteger needs.
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words) {
      const std::uint64_t product = std::uint64_t{word} * 10 + carry;
      word = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words.push_back(static_cast<std::uint32_t>(carry));
  }
  return words;
}

// Bits below zero read as clear, so an integer shorter than 64 bits is padded with zeros on the
// right. There is no check at the upper end, so callers stay within the array.
bool bitAt(const std::vector<std::uint32_t>& words, long bit) {
  return bit >= 0 && ((words[static_cast<std::size_t>(bit / 32)] >> (bit % 32)) & 1) != 0;
}

// The correctly rounded extended value of a large integer, bit by bit.
Extended roundedInteger(const std::vector<std::uint32_t>& words) {
  // The integer must be nonzero, because the search below stops only at a set bit. For 10, binary
  // 1010, top becomes 3, the significand 0xA000000000000000 and the exponent field 16383 + 3.
  long top = static_cast<long>(words.size()) * 32 - 1;
  while (!bitAt(words, top)) --top;
  std::uint64_t significand = 0;
  for (long bit = top; bit > top - 64; --bit) significand = significand << 1 | bitAt(words, bit);
  const bool roundBit = bitAt(words, top - 64);
  bool sticky = false;
  for (long bit = top - 65; bit >= 0 && !sticky; --bit) sticky = bitAt(words, bit);
  int exponent = static_cast<int>(top);
  // Above a half rounds up. Exactly a half, with the sticky bit clear, rounds up only from an odd
  // significand, which is ties to even.
  if (roundBit && (sticky || (significand & 1))) {
    // Incrementing all ones wraps to zero, meaning the value reached the next power of two, so the
    // top bit is set again and the exponent moves up.
    if (++significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return Extended::fromBits(static_cast<std::uint16_t>(exponent + 16383), significand);
}

TEST(PowersOfTen, BinaryPowersAreCorrectlyRounded) {
  for (int bit = 0; bit < 10; ++bit) {
    // The ten entries stand for 10^8, 10^16 and on by doubling up to 10^4096.
    const int exponent = 8 << bit;
    EXPECT_EQ(hex(binaryPowerOfTen(bit)), hex(roundedInteger(exactPowerOfTen(exponent))))
        << "10^" << exponent;
  }
}

// 10^27 is 5^27 x 2^27, and 5^27 is below 2^63, so up to here roundedInteger drops nothing but
// zeros and the comparison is with the exact value.
TEST(PowersOfTen, SmallPowersAreExact) {
  for (int exponent = 0; exponent <= 27; ++exponent) {
    EXPECT_EQ(hex(powerOfTen(exponent)), hex(roundedInteger(exactPowerOfTen(exponent))))
        << "10^" << exponent;
  }
}

}  // namespace
}  // namespace vexar
