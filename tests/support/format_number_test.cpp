/*
 * Checks formatNumber against a table of known texts and against a slower reference that works on
 * exact digits. The reference takes a float apart into its full decimal digits, rounds them first
 * to 18 and then to seven, and picks the point form or the exponent form. It is itself checked
 * against known texts, and then compared with formatNumber over all 16-bit integers and over
 * ranges of float bit patterns. Texts are compared through visible, so that blanks can be seen in
 * a failure.
 */
#include "support/format_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vexar {
namespace {

// Copying the bytes gives exactly the float with these bits, without a conversion of the number
// and without reading an integer through a float pointer.
float floatFromBits(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Blanks as ␣, so that a misplaced blank shows in a failure message.
std::string visible(const std::string& text) {
  std::string shown;
  // Both branches are strings because the blank sign takes several bytes in UTF-8 and does not fit
  // in a char.
  for (char c : text) shown += c == ' ' ? std::string("\u2423") : std::string(1, c);
  return shown;
}

// ---------------------------------------------------------------------------
// Reference: the exact value as binary fixed point (32-bit limbs, 176 bits
// after the point), its integer digits by long division by ten and its
// fraction digits by repeated multiplication by ten; the roundings work on
// digit strings and the text is chosen from the plain positional form.

constexpr int kFractionBits = 176;  // frexp puts the smallest float at 2^-172
// 176 bits take five whole limbs and 16 bits of a sixth. The upper 16 bits of that limb are left
// free for the digit that moves in front of the point.
constexpr std::size_t kFractionLimbs = kFractionBits / 32 + 1;
constexpr std::size_t kDigitLimb = kFractionBits / 32;
constexpr int kDigitShift = kFractionBits % 32;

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
  // A 24-bit mantissa shifted by up to 31 needs at most 55 bits, so it lies across no more than
  // two limbs.
  const std::uint64_t wide = std::uint64_t{mantissa} << (shift % 32);
  const auto limb = static_cast<std::size_t>(shift / 32);
  x[limb] = static_cast<std::uint32_t>(wide);
  if (limb + 1 < limbCount) x[limb + 1] = static_cast<std::uint32_t>(wide >> 32);
  return x;
}

// Long division from the highest limb down; leaves the quotient in x and returns the lowest
// decimal digit, so 146 becomes 14 and gives 6. The remainder is below ten, so each partial
// quotient fits in 32 bits.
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
  // Runs from the lowest limb up, so that each carry reaches the next one. For 0.5 the top limb is
  // 0x8000; times ten it is 0x50000, which gives the digit 5 and leaves nothing.
  for (std::uint32_t& limb : fraction) {
    const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  const int digit = static_cast<int>(fraction[kDigitLimb] >> kDigitShift);
  // Takes the digit out again; otherwise it would be multiplied with the rest and the fraction
  // would not reach zero.
  fraction[kDigitLimb] &= (std::uint32_t{1} << kDigitShift) - 1;
  return digit;
}

// The digits of an exact value, with the point between the two strings. The fraction keeps its
// leading zeros, which tell how far the first digit is from the point.
struct PositionalDigits {
  std::string whole;     // no leading zeros, empty when below one
  std::string fraction;  // no trailing zeros
};

PositionalDigits positionalDigits(float magnitude) {
  int binaryExponent = 0;
  const double fraction = std::frexp(static_cast<double>(magnitude), &binaryExponent);
  // frexp gives a value from 0.5 to below 1, so this is a whole number of exactly 24 bits, and
  // nothing is lost because a float has no more. The value is then mantissa × 2^binaryExponent.
  const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  binaryExponent -= 24;

  // Whole digits come lowest first and are put in front; fraction digits come highest first and
  // are appended. Each multiplication by ten takes a factor of two out of the denominator, so the
  // fraction is used up after at most 176 digits.
  PositionalDigits digits;
  Binary whole{0};
  Binary fractionPart(kFractionLimbs, 0);
  if (binaryExponent >= 0) {
    // The largest float needs 128 bits, which six limbs hold.
    whole = shiftedLeft(mantissa, binaryExponent, 6);
  } else if (-binaryExponent < 32) {
    // The point lies inside the mantissa's word. For 146.52 the mantissa is 0x92851F and the
    // exponent -16: the upper part 0x92 is 146, and 0x851F remains as the fraction.
    whole = Binary{mantissa >> -binaryExponent};
    const std::uint32_t fractionBits = mantissa & ((std::uint32_t{1} << -binaryExponent) - 1);
    fractionPart = shiftedLeft(fractionBits, kFractionBits + binaryExponent, kFractionLimbs);
  } else {
    // The value is below one here, and a shift of the 32-bit mantissa by 32 or more would be
    // undefined. The smallest float has exponent -172, which leaves a shift of 4.
    fractionPart = shiftedLeft(mantissa, kFractionBits + binaryExponent, kFractionLimbs);
  }
  while (!isZero(whole)) digits.whole.insert(digits.whole.begin(), static_cast<char>('0' + divideByTen(whole)));
  while (!isZero(fractionPart)) digits.fraction += static_cast<char>('0' + nextFractionDigit(fractionPart));
  return digits;
}

// Adds one to the last digit; returns true when the carry leaves the string,
// which then reads all zeros.
bool incrementDigits(std::string& digits) {
  // "1299" becomes "1300" and returns false; "999" becomes "000" and returns true, and the caller
  // then puts a 1 in front and moves the point.
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  return true;
}

std::string referenceText(float value) {
  // Negative zero compares equal too and loses its sign. The steps below need a digit other than
  // zero.
  if (value == 0) return " 0 ";
  const PositionalDigits positional = positionalDigits(std::fabs(value));
  const std::string all = positional.whole + positional.fraction;
  const std::size_t first = all.find_first_not_of('0');
  std::string significant = all.substr(first);
  // Reads the value as 0.ddd × 10^pointPosition: 146.52 gives 3, and 0.0125, with one zero after
  // the point, gives -1.
  int pointPosition = static_cast<int>(positional.whole.size()) - static_cast<int>(first);

  // Only ever lengthens, so that the cuts and the indexes below stay within the string.
  significant.resize(std::max<std::size_t>(significant.size(), 18), '0');
  const std::string dropped = significant.substr(18);
  significant.resize(18);
  // Has the same length as the dropped digits, so comparing the strings compares the numbers.
  const std::string half = dropped.empty() ? "" : "5" + std::string(dropped.size() - 1, '0');
  const bool lastOdd = (significant[17] - '0') % 2 == 1;
  // An exact half goes to the even digit at this first rounding, unlike the second one below.
  const bool upAt18 = !dropped.empty() && (dropped > half || (dropped == half && lastOdd));
  if (upAt18 && incrementDigits(significant)) {
    // The digits were all nines and now read zeros; a leading 1 with the point one place further
    // right is the same value.
    significant = "1" + significant.substr(1);
    ++pointPosition;
  }

  std::string seven = significant.substr(0, 7);
  // The eighth digit alone decides, and a half goes up: 1234.5625 has the digits 1234562 and then
  // 5, which gives 1234563.
  if (significant[7] >= '5' && incrementDigits(seven)) {
    seven[0] = '1';
    ++pointPosition;
  }
  // The first digit is not zero, so at least one digit remains. Zeros needed before the point are
  // put back later.
  seven.erase(seven.find_last_not_of('0') + 1);
  const int count = static_cast<int>(seven.size());

  const int placesBefore = std::max(pointPosition, 0);
  const int placesAfter = std::max(count - pointPosition, 0);
  std::string digitsPart;
  // Both sides of the point may have at most seven places. 0.0123456 needs seven after it and
  // keeps the point form; 0.01234567 needs eight and takes the exponent.
  if (placesBefore <= 7 && placesAfter <= 7) {
    // Zeros fill the gap to the point on either side: 0.0125 becomes "0125" with four places after
    // the point, hence ".0125", and "12345" with the point at 7 becomes "1234500".
    std::string padded = std::string(static_cast<std::size_t>(std::max(-pointPosition, 0)), '0') + seven +
                         std::string(static_cast<std::size_t>(std::max(pointPosition - count, 0)), '0');
    const std::size_t point = padded.size() - static_cast<std::size_t>(placesAfter);
    digitsPart = padded.substr(0, point) + (placesAfter > 0 ? "." + padded.substr(point) : "");
  } else {
    // One less, because the exponent form has one digit before the point: 12345678 has the point
    // at 8 and ends in E+7.
    const int exponent = pointPosition - 1;
    digitsPart = seven.substr(0, 1) + (count > 1 ? "." + seven.substr(1) : "") + (exponent < 0 ? "E-" : "E+") +
                 std::to_string(std::abs(exponent));
  }
  return (std::signbit(value) ? "-" : " ") + digitsPart + " ";
}

// ---------------------------------------------------------------------------

struct FloatCase {
  const char* what;
  float value;
  const char* text;
};

// The table has exact halves, carries into a new digit, the limit of seven places on both sides of
// the point, and the ends of the float range. 12345665 shows that a half goes up even after an
// even digit.
TEST(FormatNumber, FloatsShowTheirExactValueInSevenDigits) {
  const FloatCase cases[] = {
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
  for (const FloatCase& c : cases) {
    EXPECT_EQ(visible(formatNumber(c.value)), visible(c.text)) << c.what;
  }
}

TEST(FormatNumber, SixteenBitIntegersShowAsTheSameNumberHeldAsAFloat) {
  const struct {
    std::int16_t value;
    const char* text;
  } cases[] = {
      {0, " 0 "}, {1, " 1 "}, {-3, "-3 "}, {60, " 60 "}, {1000, " 1000 "}, {-32768, "-32768 "}, {32767, " 32767 "},
  };
  for (const auto& c : cases) EXPECT_EQ(visible(formatNumber(c.value)), visible(c.text)) << c.value;

  int mismatches = 0;
  // The counter is an int, since a 16-bit one could not pass 32767 to end the loop.
  for (int value = std::numeric_limits<std::int16_t>::min(); value <= std::numeric_limits<std::int16_t>::max();
       ++value) {
    const std::string text = formatNumber(static_cast<std::int16_t>(value));
    const std::string expected = referenceText(static_cast<float>(value));
    // The count rises only on a mismatch, and only the first five are printed; the total is
    // checked after the loop.
    if (text != expected && ++mismatches <= 5) ADD_FAILURE() << value << ": " << visible(text) << " != " << visible(expected);
  }
  EXPECT_EQ(mismatches, 0);
}

// Holds the reference to fixed texts, since the comparisons below say little if it is wrong
// itself.
TEST(FormatNumber, ReferenceAgreesWithTheKnownTexts) {
  EXPECT_EQ(visible(referenceText(floatFromBits(0x322BCC77))), visible(" 1E-8 "));
  EXPECT_EQ(visible(referenceText(floatFromBits(0x449A5200))), visible(" 1234.563 "));
  EXPECT_EQ(visible(referenceText(floatFromBits(0xBC4CCCCD))), visible("-.0125 "));
  EXPECT_EQ(visible(referenceText(floatFromBits(0x00000001))), visible(" 1.401298E-45 "));
  EXPECT_EQ(visible(referenceText(floatFromBits(0x7F7FFFFF))), visible(" 3.402823E+38 "));
  EXPECT_EQ(visible(referenceText(floatFromBits(0x4B189680))), visible(" 1E+7 "));
}

// Both ends are bit patterns and belong to the range, though a stride above 1 may step over the
// last.
struct FloatRange {
  const char* what;
  std::uint32_t firstBits;
  std::uint32_t lastBits;
  std::uint32_t stride;
};

// Neighbouring bit patterns of one sign are neighbouring floats, so a stride of 1 tests each float
// around a limit. The stride of 65537 changes the low bits as well as the high ones and takes
// 32,640 values from zero to the largest finite float. Infinities and NaNs lie outside the ranges,
// as the reference has no text for them.
TEST(FormatNumber, DenseRangesMatchAnIndependentReference) {
  const FloatRange ranges[] = {
      {"[1, 2)", 0x3F800000, 0x3FFFFFFF, 127},
      {"around 1E+7", 0x4B189680 - 8000, 0x4B189680 + 8000, 1},
      {"around 0.01", 0x3C23D70A - 8000, 0x3C23D70A + 8000, 1},
      {"around 0.001", 0x3A83126F - 8000, 0x3A83126F + 8000, 1},
      {"around 1E-7", 0x33D6BF95 - 8000, 0x33D6BF95 + 8000, 1},
      {"around 1E-8", 0x322BCC77 - 8000, 0x322BCC77 + 8000, 1},
      {"smallest subnormals", 0x00000001, 0x00001000, 1},
      {"all subnormals", 0x00000001, 0x007FFFFF, 4099},
      {"near the largest finite", 0x7F7FFFFF - 8000, 0x7F7FFFFF, 1},
      {"all finite positive", 0x00000000, 0x7F7FFFFF, 65537},
      {"all finite negative", 0x80000000, 0xFF7FFFFF, 65539},
  };
  for (const FloatRange& range : ranges) {
    int mismatches = 0;
    // Counts in 64 bits, so that adding the stride near the top of the 32-bit range cannot wrap
    // round.
    for (std::uint64_t bits = range.firstBits; bits <= range.lastBits; bits += range.stride) {
      const float value = floatFromBits(static_cast<std::uint32_t>(bits));
      const std::string text = formatNumber(value);
      const std::string expected = referenceText(value);
      if (text != expected && ++mismatches <= 5) {
        ADD_FAILURE() << range.what << ", bits " << std::hex << bits << ": " << visible(text)
                      << " != " << visible(expected);
      }
    }
    EXPECT_EQ(mismatches, 0) << range.what;
  }
}

}  // namespace
}  // namespace vexar
