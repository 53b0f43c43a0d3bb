#include "numbers/format_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/big_decimal_text.h"

namespace vexar {
namespace {

float floatFromBits(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Blanks as ␣, so that a misplaced blank shows in a failure message.
std::string visible(const std::string& text) {
  std::string shown;
  for (char c : text) shown += c == ' ' ? std::string("\u2423") : std::string(1, c);
  return shown;
}

// ---------------------------------------------------------------------------
// Reference: the exact value as binary fixed point (32-bit limbs, 176 bits
// after the point), its integer digits by long division by ten and its
// fraction digits by repeated multiplication by ten; the roundings work on
// digit strings and the text is chosen from the plain positional form.

constexpr int kFractionBits = 176;  // frexp puts the smallest float at 2^-172
constexpr std::size_t kFractionLimbs = kFractionBits / 32 + 1;
constexpr std::size_t kDigitLimb = kFractionBits / 32;
constexpr int kDigitShift = kFractionBits % 32;
constexpr std::size_t kWholeLimbs = 5;  // the largest float is below 2^128
constexpr std::size_t kLeadingDigits = 18;
constexpr int kShownDigits = 7;

using Binary = std::vector<std::uint32_t>;  // little-endian 32-bit limbs

bool isZero(const Binary& x) {
  for (std::uint32_t limb : x) {
    if (limb != 0) return false;
  }
  return true;
}

// mantissa × 2^shift, shift >= 0.
Binary shiftedLeft(std::uint32_t mantissa, int shift, std::size_t limbCount) {
  Binary x(limbCount, 0);
  const std::uint64_t wide = std::uint64_t{mantissa} << (shift % 32);
  const auto limb = static_cast<std::size_t>(shift / 32);
  x[limb] = static_cast<std::uint32_t>(wide);
  if (limb + 1 < limbCount) x[limb + 1] = static_cast<std::uint32_t>(wide >> 32);
  return x;
}

int divideByTen(Binary& x) {
  std::uint64_t remainder = 0;
  for (auto limb = x.rbegin(); limb != x.rend(); ++limb) {
    const std::uint64_t dividend = (remainder << 32) | *limb;
    *limb = static_cast<std::uint32_t>(dividend / 10);
    remainder = dividend % 10;
  }
  return static_cast<int>(remainder);
}

// Multiplies the fraction by ten and returns the digit that moved in front of
// the point.
int nextFractionDigit(Binary& fraction) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : fraction) {
    const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  const int digit = static_cast<int>(fraction[kDigitLimb] >> kDigitShift);
  fraction[kDigitLimb] &= (std::uint32_t{1} << kDigitShift) - 1;
  return digit;
}

struct PositionalDigits {
  std::string whole;     // no leading zeros, empty when below one
  std::string fraction;  // no trailing zeros
};

PositionalDigits positionalDigits(float magnitude) {
  int binaryExponent = 0;
  const double fraction = std::frexp(static_cast<double>(magnitude), &binaryExponent);
  const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  binaryExponent -= 24;

  PositionalDigits digits;
  Binary whole{0};
  Binary fractionPart(kFractionLimbs, 0);
  if (binaryExponent >= 0) {
    whole = shiftedLeft(mantissa, binaryExponent, kWholeLimbs);
  } else if (-binaryExponent < 32) {
    whole = Binary{mantissa >> -binaryExponent};
    const std::uint32_t fractionBits = mantissa & ((std::uint32_t{1} << -binaryExponent) - 1);
    fractionPart = shiftedLeft(fractionBits, kFractionBits + binaryExponent, kFractionLimbs);
  } else {
    fractionPart = shiftedLeft(mantissa, kFractionBits + binaryExponent, kFractionLimbs);
  }
  while (!isZero(whole)) digits.whole.insert(digits.whole.begin(), static_cast<char>('0' + divideByTen(whole)));
  while (!isZero(fractionPart)) digits.fraction += static_cast<char>('0' + nextFractionDigit(fractionPart));
  return digits;
}

// Adds one to the last digit; returns true when the carry leaves the string,
// which then reads all zeros.
bool incrementDigits(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  return true;
}

// Significant digits, the point standing pointPosition places after the first.
struct Significant {
  std::string digits;
  int pointPosition = 0;
};

Significant exactSignificant(float magnitude) {
  const PositionalDigits positional = positionalDigits(magnitude);
  const std::string all = positional.whole + positional.fraction;
  const std::size_t first = all.find_first_not_of('0');
  return {all.substr(first), static_cast<int>(positional.whole.size()) - static_cast<int>(first)};
}

// Rounded to nearest, ties to even, by comparing the dropped digits with a half.
Significant roundedToEighteen(const Significant& exact) {
  Significant rounded = exact;
  rounded.digits.resize(kLeadingDigits, '0');
  if (exact.digits.size() <= kLeadingDigits) return rounded;
  const std::string dropped = exact.digits.substr(kLeadingDigits);
  const std::string half = "5" + std::string(dropped.size() - 1, '0');
  const bool lastOdd = (rounded.digits.back() - '0') % 2 == 1;
  if ((dropped > half || (dropped == half && lastOdd)) && incrementDigits(rounded.digits)) {
    rounded.digits.front() = '1';
    ++rounded.pointPosition;
  }
  return rounded;
}

// The first seven of the eighteen, up when the eighth is 5 or more, without
// trailing zeros.
Significant roundedToSeven(const Significant& leading) {
  Significant rounded{leading.digits.substr(0, kShownDigits), leading.pointPosition};
  if (leading.digits[kShownDigits] >= '5' && incrementDigits(rounded.digits)) {
    rounded.digits.front() = '1';
    ++rounded.pointPosition;
  }
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  return rounded;
}

// The plain positional form when it needs at most seven places on either side
// of the point, else the exponent form.
std::string referenceDigitsPart(const Significant& shown) {
  const int count = static_cast<int>(shown.digits.size());
  const int placesBefore = std::max(shown.pointPosition, 0);
  const int placesAfter = std::max(count - shown.pointPosition, 0);
  if (placesBefore <= kShownDigits && placesAfter <= kShownDigits) {
    const std::string padded = std::string(static_cast<std::size_t>(std::max(-shown.pointPosition, 0)), '0') +
                               shown.digits +
                               std::string(static_cast<std::size_t>(std::max(shown.pointPosition - count, 0)), '0');
    const std::size_t point = padded.size() - static_cast<std::size_t>(placesAfter);
    return padded.substr(0, point) + (placesAfter > 0 ? "." + padded.substr(point) : "");
  }
  const int exponent = shown.pointPosition - 1;
  return shown.digits.substr(0, 1) + (count > 1 ? "." + shown.digits.substr(1) : "") + (exponent < 0 ? "E-" : "E+") +
         std::to_string(std::abs(exponent));
}

std::string referenceText(float value) {
  if (value == 0) return " 0 ";
  const Significant shown = roundedToSeven(roundedToEighteen(exactSignificant(std::fabs(value))));
  return (std::signbit(value) ? "-" : " ") + referenceDigitsPart(shown) + " ";
}

// ---------------------------------------------------------------------------

struct FloatCase {
  const char* what;
  float value;
  const char* text;
};

const std::vector<FloatCase>& knownFloatTexts() {
  static const std::vector<FloatCase> cases = {
      {"1", 1.0f, " 1 "},
      {"0", 0.0f, " 0 "},
      {"negative zero", -0.0f, " 0 "},
      {"-3", -3.0f, "-3 "},
      {"146.52 (146.52000427...)", floatFromBits(0x4312851F), " 146.52 "},
      {"147.12 (147.11999511...)", floatFromBits(0x43131EB8), " 147.12 "},
      {"0.0125 (0.01250000018...)", floatFromBits(0x3C4CCCCD), " .0125 "},
      {"-0.0125", floatFromBits(0xBC4CCCCD), "-.0125 "},
      {"1234.5625, an exact half at the eighth digit", 1234.5625f, " 1234.563 "},
      {"1234567", 1234567.0f, " 1234567 "},
      {"9999999", 9999999.0f, " 9999999 "},
      {"10000000", 10000000.0f, " 1E+7 "},
      {"12345678", 12345678.0f, " 1.234568E+7 "},
      {"12345665, an exact half", 12345665.0f, " 1.234567E+7 "},
      {"1234500, zeros restored", 1234500.0f, " 1234500 "},
      {"0.0012345 (0.00123449997...)", floatFromBits(0x3AA1CEF2), " .0012345 "},
      {"0.0123456 (0.01234559994...)", floatFromBits(0x3C4A4533), " .0123456 "},
      {"0.01234567, eight places needed", floatFromBits(0x3C4A457E), " 1.234567E-2 "},
      {"0.0000001 (1.0000000116...E-7)", floatFromBits(0x33D6BF95), " .0000001 "},
      {"0.00000001 (9.99999993...E-9), the carry", floatFromBits(0x322BCC77), " 1E-8 "},
      {"0.00012345 (1.23449994...E-4)", floatFromBits(0x3901725B), " 1.2345E-4 "},
      {"0.00000015, eight places needed", floatFromBits(0x34210FB0), " 1.5E-7 "},
      {"0.01 (0.0099999997...), the carry in the point form", floatFromBits(0x3C23D70A), " .01 "},
      {"1/3", floatFromBits(0x3EAAAAAB), " .3333333 "},
      {"0.1", floatFromBits(0x3DCCCCCD), " .1 "},
      {"2^127", floatFromBits(0x7F000000), " 1.701412E+38 "},
      {"largest finite", floatFromBits(0x7F7FFFFF), " 3.402823E+38 "},
      {"largest finite, negative", floatFromBits(0xFF7FFFFF), "-3.402823E+38 "},
      {"smallest subnormal", floatFromBits(0x00000001), " 1.401298E-45 "},
      {"smallest normal", floatFromBits(0x00800000), " 1.175494E-38 "},
  };
  return cases;
}

TEST(FormatNumber, FloatsShowTheirExactValueInSevenDigits) {
  for (const FloatCase& c : knownFloatTexts()) {
    EXPECT_EQ(visible(formatNumber(c.value)), visible(c.text)) << c.what;
  }
}

// Compares formatNumber with a reference computation and reports the first
// few differences.
class ReferenceComparison {
 public:
  explicit ReferenceComparison(std::string (*reference)(float)) : reference_(reference) {}

  void check(const char* what, std::uint32_t bits) {
    const float value = floatFromBits(bits);
    if (value - value != 0) return;  // infinities and NaNs are never shown
    const std::string text = formatNumber(value);
    const std::string expected = reference_(value);
    if (text != expected && ++mismatches_ <= 5) {
      ADD_FAILURE() << what << ", bits " << std::hex << bits << ": " << visible(text) << " != " << visible(expected);
    }
  }

  // Every 16-bit integer against the reference for the same number held as a float.
  void checkEverySixteenBitInteger() {
    for (int value = std::numeric_limits<std::int16_t>::min(); value <= std::numeric_limits<std::int16_t>::max();
         ++value) {
      const std::string text = formatNumber(static_cast<std::int16_t>(value));
      const std::string expected = reference_(static_cast<float>(value));
      if (text != expected && ++mismatches_ <= 5) ADD_FAILURE() << value << ": " << visible(text) << " != " << visible(expected);
    }
  }

  int mismatches() const { return mismatches_; }

 private:
  std::string (*reference_)(float);
  int mismatches_ = 0;
};

// The reference is trusted below only because it gives the known texts.
TEST(FormatNumber, ReferenceGivesTheKnownTexts) {
  for (const FloatCase& c : knownFloatTexts()) EXPECT_EQ(visible(referenceText(c.value)), visible(c.text)) << c.what;
}

TEST(FormatNumber, SixteenBitIntegersShowAsTheSameNumberHeldAsAFloat) {
  const struct {
    std::int16_t value;
    const char* text;
  } cases[] = {
      {0, " 0 "}, {1, " 1 "}, {-3, "-3 "}, {60, " 60 "}, {1000, " 1000 "}, {-32768, "-32768 "}, {32767, " 32767 "},
  };
  for (const auto& c : cases) EXPECT_EQ(visible(formatNumber(c.value)), visible(c.text)) << c.value;

  ReferenceComparison comparison(referenceText);
  comparison.checkEverySixteenBitInteger();
  EXPECT_EQ(comparison.mismatches(), 0);
}

struct FloatRange {
  const char* what;
  std::uint32_t firstBits;
  std::uint32_t lastBits;
  std::uint32_t stride;
};

TEST(FormatNumber, DenseRangesMatchAnIndependentReference) {
  const FloatRange ranges[] = {
      {"[1, 2)", 0x3F800000, 0x3FFFFFFF, 331},
      {"around 1E+7", 0x4B189680 - 2000, 0x4B189680 + 2000, 1},
      {"around 0.01", 0x3C23D70A - 2000, 0x3C23D70A + 2000, 1},
      {"around 0.001", 0x3A83126F - 2000, 0x3A83126F + 2000, 1},
      {"around 1E-7", 0x33D6BF95 - 2000, 0x33D6BF95 + 2000, 1},
      {"around 1E-8", 0x322BCC77 - 2000, 0x322BCC77 + 2000, 1},
      {"smallest subnormals", 0x00000001, 0x00000800, 1},
      {"all subnormals", 0x00000001, 0x007FFFFF, 8191},
      {"near the largest finite", 0x7F7FFFFF - 3000, 0x7F7FFFFF, 1},
      {"all finite positive", 0x00000000, 0x7F7FFFFF, 131071},
      {"all finite negative", 0x80000000, 0xFF7FFFFF, 131063},
  };
  for (const FloatRange& range : ranges) {
    ReferenceComparison comparison(referenceText);
    for (std::uint64_t bits = range.firstBits; bits <= range.lastBits; bits += range.stride) {
      comparison.check(range.what, static_cast<std::uint32_t>(bits));
    }
    EXPECT_EQ(comparison.mismatches(), 0) << range.what;
  }
}

TEST(FormatNumber, BoundaryFloatsMatchTheBigDecimalComputation) {
  // Odd mantissas in [128, 256) and [64, 100) have exactly 19 significant
  // digits, the last a 5: the 18th digit is a tie.
  const FloatRange ranges[] = {
      {"ties at the 18th digit in [128, 256)", 0x43000001, 0x437FFFFF, 2 * 613},
      {"ties at the 18th digit in [64, 100)", 0x42800001, 0x42C80000, 2 * 409},
      {"smallest subnormals", 0x00000001, 0x00000400, 1},
      {"all subnormals", 0x00000001, 0x007FFFFF, 4093},
      {"near the largest finite", 0x7F7FFFFF - 1000, 0x7F7FFFFF, 1},
      {"near the largest finite, negative", 0xFF7FFFFF - 1000, 0xFF7FFFFF, 1},
  };
  ReferenceComparison comparison(bigDecimalText);
  for (const FloatRange& range : ranges) {
    for (std::uint64_t bits = range.firstBits; bits <= range.lastBits; bits += range.stride) {
      comparison.check(range.what, static_cast<std::uint32_t>(bits));
    }
  }
  // Around every power of ten the first digit moves on and seven or 18
  // digits carry into one more.
  for (int power = -45; power <= 38; ++power) {
    const float nearest = std::strtof(("1e" + std::to_string(power)).c_str(), nullptr);
    std::uint32_t center = 0;
    std::memcpy(&center, &nearest, sizeof center);
    for (std::uint32_t bits = center - std::min<std::uint32_t>(center, 300); bits <= center + 300; ++bits) {
      comparison.check("near a power of ten", bits);
    }
  }
  // Around every power of two the mantissa gains a bit.
  for (std::uint32_t exponentField = 1; exponentField <= 254; ++exponentField) {
    for (std::uint32_t bits = (exponentField << 23) - 3; bits <= (exponentField << 23) + 3; ++bits) {
      comparison.check("near a power of two", bits);
    }
  }
  EXPECT_EQ(comparison.mismatches(), 0);
}

TEST(FormatNumber, RandomFloatsMatchTheBigDecimalComputation) {
  std::mt19937 random(20240611);
  ReferenceComparison comparison(bigDecimalText);
  for (int i = 0; i < 200000; ++i) comparison.check("random", static_cast<std::uint32_t>(random()));
  EXPECT_EQ(comparison.mismatches(), 0);
}

TEST(FormatNumber, EverySixteenBitIntegerMatchesTheBigDecimalComputation) {
  ReferenceComparison comparison(bigDecimalText);
  comparison.checkEverySixteenBitInteger();
  EXPECT_EQ(comparison.mismatches(), 0);
}

// A whole float in digits as far as a 64-bit integer holds it exactly, then
// as the screen shows it, without the blanks around it.
TEST(WholeNumberText, GivesDigitsThenTheScreensForm) {
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {0.0F, "0"},
      {156.0F, "156"},
      {-3.0F, "-3"},
      {18262472.0F, "18262472"},
      {0x1p62f - 0x1p38f, "4611685743549480960"},
      {0x1p62f, "4.611686E+18"},
      {-1.0633823e37F, "-1.063382E+37"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wholeNumberText(c.value), c.text) << c.value;
  }
}

}  // namespace
}  // namespace vexar
