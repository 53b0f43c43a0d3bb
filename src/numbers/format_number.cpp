#include "numbers/format_number.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

#include "numbers/uint128.h"

namespace vexar {
namespace {

constexpr int kLeadingDigitCount = 18;
constexpr int kShownDigitCount = 7;
// 18 leading digits that round up to 10^18 carry into one more digit,
// becoming 10^17; seven shown digits that reach 10^7 become 10^6.
constexpr std::uint64_t kLeadingDigitsOverflow = 1000000000000000000;
constexpr std::uint64_t kLeadingDigitsAfterCarry = 100000000000000000;
constexpr std::uint64_t kShownDigitsOverflow = 10000000;
constexpr std::uint64_t kShownDigitsAfterCarry = 1000000;
// The 18 digits divided by 10^11 leave the first seven; adding 5 × 10^10
// first rounds up exactly when the eighth digit is 5 or more.
constexpr std::uint64_t kDigitsAfterSeventh = 100000000000;
constexpr std::uint64_t kHalfOfEighthDigit = 50000000000;

// 5^27 is the largest power of five in 64 bits.
constexpr int kLargestWordPowerOfFive = 27;

constexpr std::array<std::uint64_t, kLargestWordPowerOfFive + 1> wordPowersOfFive() {
  std::array<std::uint64_t, kLargestWordPowerOfFive + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}
constexpr auto kPowersOfFive = wordPowersOfFive();

// The part of an exact value below its integer part, against one half.
enum class Rest { zero, belowHalf, half, aboveHalf };

Rest restOf(bool halfBit, bool bitsBelowHalf) {
  if (halfBit) return bitsBelowHalf ? Rest::aboveHalf : Rest::half;
  return bitsBelowHalf ? Rest::belowHalf : Rest::zero;
}

struct Scaled {
  std::uint64_t whole = 0;
  Rest rest = Rest::zero;
};

// A little-endian number of three words: a float's mantissa times up to
// 5^62 stays below 2^168.
using Words = std::array<std::uint64_t, 3>;

Words timesPowerOfFive(std::uint32_t mantissa, int count) {
  Words words{mantissa, 0, 0};
  while (count > 0) {
    const int step = count < kLargestWordPowerOfFive ? count : kLargestWordPowerOfFive;
    std::uint64_t carry = 0;
    for (std::uint64_t& word : words) {
      const UInt128 product = multiplyWide(word, kPowersOfFive[static_cast<std::size_t>(step)]);
      word = product.low + carry;
      carry = product.high + (word < carry ? 1 : 0);
    }
    count -= step;
  }
  return words;
}

bool bitAt(const Words& words, int bit) {
  return ((words[static_cast<std::size_t>(bit / 64)] >> (bit % 64)) & 1) != 0;
}

bool anyBitBelow(const Words& words, int bit) {
  for (int word = 0; word < bit / 64; ++word) {
    if (words[static_cast<std::size_t>(word)] != 0) return true;
  }
  const std::uint64_t lowBits = (std::uint64_t{1} << (bit % 64)) - 1;
  return (words[static_cast<std::size_t>(bit / 64)] & lowBits) != 0;
}

// The 64 bits from bit on.
std::uint64_t bitsFrom(const Words& words, int bit) {
  const auto word = static_cast<std::size_t>(bit / 64);
  const int shift = bit % 64;
  std::uint64_t bits = words[word] >> shift;
  if (shift != 0 && word + 1 < words.size()) bits |= words[word + 1] << (64 - shift);
  return bits;
}

// mantissa × 2^binaryExponent × 10^decimalExponent, exactly split into its
// integer part and the rest; the integer part must be below 2^64.
Scaled scaledExactly(std::uint32_t mantissa, int binaryExponent, int decimalExponent) {
  if (decimalExponent < 0) {
    // Only a value of 10^18 or more is scaled down; it is an integer below
    // 2^128 and stays one when multiplied by 2^decimalExponent.
    const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(-decimalExponent)];
    const WideQuotient divided =
        divideWide(shiftLeft(UInt128{0, mantissa}, binaryExponent + decimalExponent), divisor);
    const std::uint64_t twice = 2 * divided.remainder;  // the divisor is below 2^63
    const Rest rest = twice == 0          ? Rest::zero
                      : twice < divisor   ? Rest::belowHalf
                      : twice == divisor  ? Rest::half
                                          : Rest::aboveHalf;
    return {divided.quotient, rest};
  }
  const Words product = timesPowerOfFive(mantissa, decimalExponent);
  const int shift = binaryExponent + decimalExponent;
  if (shift >= 0) return {product[0] << shift, Rest::zero};
  const int dropped = -shift;
  return {bitsFrom(product, dropped),
          restOf(bitAt(product, dropped - 1), anyBitBelow(product, dropped - 1))};
}

int floorDivide(int dividend, int divisor) {
  return dividend >= 0 ? dividend / divisor : -((-dividend + divisor - 1) / divisor);
}

// floor(power × log10(2)); 78913 / 2^18 is close enough for |power| < 1650.
int floorLog10OfPowerOfTwo(int power) { return floorDivide(power * 78913, 1 << 18); }

// Digits rounded to a fixed count: |v| ≈ digits × 10^(leadingPower + 1 - count),
// so leadingPower is the power of ten of the first digit.
struct RoundedDigits {
  std::uint64_t digits = 0;
  int leadingPower = 0;
};

// The 18 leading significant digits of mantissa × 2^binaryExponent, rounded
// to nearest with ties to even.
RoundedDigits leadingDigits(std::uint32_t mantissa, int binaryExponent) {
  const int highestBit = 63 - countLeadingZeros(std::uint64_t{mantissa}) + binaryExponent;
  // The value lies in [2^highestBit, 2^(highestBit + 1)), so its first digit
  // has this power of ten or the next.
  RoundedDigits leading;
  leading.leadingPower = floorLog10OfPowerOfTwo(highestBit);
  Scaled scaled = scaledExactly(mantissa, binaryExponent, kLeadingDigitCount - 1 - leading.leadingPower);
  if (scaled.whole >= kLeadingDigitsOverflow) {
    ++leading.leadingPower;
    scaled = scaledExactly(mantissa, binaryExponent, kLeadingDigitCount - 1 - leading.leadingPower);
  }
  leading.digits = scaled.whole;
  const bool odd = scaled.whole % 2 != 0;
  if (scaled.rest == Rest::aboveHalf || (scaled.rest == Rest::half && odd)) {
    ++leading.digits;
    if (leading.digits == kLeadingDigitsOverflow) {
      leading.digits = kLeadingDigitsAfterCarry;
      ++leading.leadingPower;
    }
  }
  return leading;
}

// Seven digits from the 18: the eighth digit alone decides, 5 or more rounds up.
RoundedDigits shownDigits(const RoundedDigits& leading) {
  RoundedDigits shown{(leading.digits + kHalfOfEighthDigit) / kDigitsAfterSeventh, leading.leadingPower};
  if (shown.digits == kShownDigitsOverflow) {
    shown.digits = kShownDigitsAfterCarry;
    ++shown.leadingPower;
  }
  return shown;
}

// At most 14 characters: the sign position, seven digits, the point or "E"
// with its sign and two digits, and the trailing blank.
class NumberText {
 public:
  void put(char c) { chars_[size_++] = c; }
  void put(const char* text, int count) {
    for (int i = 0; i < count; ++i) put(text[i]);
  }
  void putZeros(int count) {
    for (int i = 0; i < count; ++i) put('0');
  }
  std::string text() const { return std::string(chars_.data(), size_); }

 private:
  std::array<char, 16> chars_{};
  std::size_t size_ = 0;
};

// The digits part for |v| = 0.d1…d7 × 10^(leadingPower + 1).
void putDigitsPart(const RoundedDigits& shown, NumberText& text) {
  char digits[kShownDigitCount];
  std::uint64_t rest = shown.digits;
  for (int i = kShownDigitCount - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  int significant = kShownDigitCount;
  while (digits[significant - 1] == '0') --significant;

  const int pointPosition = shown.leadingPower + 1;
  if (pointPosition >= significant && pointPosition <= kShownDigitCount) {
    text.put(digits, significant);
    text.putZeros(pointPosition - significant);
  } else if (pointPosition < significant && significant - pointPosition <= kShownDigitCount) {
    if (pointPosition >= 1) {
      text.put(digits, pointPosition);
      text.put('.');
      text.put(digits + pointPosition, significant - pointPosition);
    } else {
      text.put('.');
      text.putZeros(-pointPosition);
      text.put(digits, significant);
    }
  } else {
    text.put(digits[0]);
    if (significant > 1) {
      text.put('.');
      text.put(digits + 1, significant - 1);
    }
    const int exponent = pointPosition - 1;
    text.put('E');
    text.put(exponent >= 0 ? '+' : '-');
    const int magnitude = exponent >= 0 ? exponent : -exponent;  // at most 45 for a float
    if (magnitude >= 10) text.put(static_cast<char>('0' + magnitude / 10));
    text.put(static_cast<char>('0' + magnitude % 10));
  }
}

// The whole number below 10^7 that mantissa × 2^binaryExponent is, or 0.
std::uint32_t smallWholeNumber(std::uint32_t mantissa, int binaryExponent) {
  std::uint64_t whole = 0;
  if (binaryExponent >= 0) {
    if (binaryExponent < 32) whole = std::uint64_t{mantissa} << binaryExponent;
  } else if (binaryExponent > -32 && (mantissa & ((std::uint32_t{1} << -binaryExponent) - 1)) == 0) {
    whole = mantissa >> -binaryExponent;
  }
  return whole < kShownDigitsOverflow ? static_cast<std::uint32_t>(whole) : 0;
}

// A whole number of at most seven digits shows them all and nothing else.
void putWholeNumber(std::uint32_t whole, NumberText& text) {
  char digits[kShownDigitCount];
  int count = 0;
  for (; whole != 0; whole /= 10) digits[count++] = static_cast<char>('0' + whole % 10);
  while (count > 0) text.put(digits[--count]);
}

std::string formatExact(bool negative, std::uint32_t mantissa, int binaryExponent) {
  if (mantissa == 0) return " 0 ";
  NumberText text;
  text.put(negative ? '-' : ' ');
  if (const std::uint32_t whole = smallWholeNumber(mantissa, binaryExponent)) {
    putWholeNumber(whole, text);
  } else {
    putDigitsPart(shownDigits(leadingDigits(mantissa, binaryExponent)), text);
  }
  text.put(' ');
  return text.text();
}

}  // namespace

std::string formatNumber(std::int16_t value) {
  const std::int32_t wide = value;
  return formatExact(wide < 0, static_cast<std::uint32_t>(wide < 0 ? -wide : wide), 0);
}

std::string formatNumber(float value) {
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value, "float must be the 32-bit binary format");
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  const std::uint32_t exponentField = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  assert(exponentField != 0xFF && "formatNumber needs a finite value");
  if (exponentField == 0) return formatExact(negative, fraction, -149);
  return formatExact(negative, fraction | 0x800000, static_cast<int>(exponentField) - 150);
}

std::string wholeNumberText(float value) {
  constexpr float kLargestExactlyShown = 0x1p62f;
  if (std::fabs(value) < kLargestExactlyShown) {
    return std::to_string(static_cast<long long>(value));
  }
  std::string text = formatNumber(value);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace vexar
