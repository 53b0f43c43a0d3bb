// The number text computed the slow way: all decimal digits of the exact
// value in a growing base-10^9 number, rounded on digit strings. Kept as the
// reference that the fast computation is compared with.
#include "numbers/big_decimal_text.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vexar {
namespace {

constexpr std::uint32_t kLimbBase = 1000000000;  // nine decimal digits per limb
constexpr int kLimbDigits = 9;
constexpr int kLeadingDigitCount = 18;
constexpr int kShownDigitCount = 7;

// The exact value as all its decimal digits: |v| = digits × 10^-fractionDigits,
// the digits without leading zeros.
struct ExactDecimal {
  std::string digits;
  int fractionDigits = 0;
};

// Digits rounded to a fixed count: |v| ≈ 0.digits × 10^(leadingPower + 1), so
// leadingPower is the power of ten of the first digit.
struct RoundedDigits {
  std::string digits;
  int leadingPower = 0;
};

// Adds one in the last place. A carry out of the first digit leaves a one and
// zeros, as many digits as before, one power of ten higher.
void addOneInLastPlace(RoundedDigits& rounded) {
  for (auto digit = rounded.digits.rbegin(); digit != rounded.digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  rounded.digits.front() = '1';
  ++rounded.leadingPower;
}

// Multiplies a little-endian base-10^9 number by base^count, base^count in
// pieces that fit in 32 bits.
void multiplyByPower(std::vector<std::uint32_t>& limbs, std::uint32_t base, int count) {
  while (count > 0) {
    std::uint32_t factor = 1;
    for (; count > 0 && factor <= std::numeric_limits<std::uint32_t>::max() / base; --count) factor *= base;
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
      carry /= kLimbBase;
    }
  }
}

std::string limbDigits(const std::vector<std::uint32_t>& limbs) {
  std::string digits;
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    char chunk[kLimbDigits];
    std::uint32_t rest = *limb;
    for (int i = kLimbDigits - 1; i >= 0; --i) {
      chunk[i] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    digits.append(chunk, kLimbDigits);
  }
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  return digits.substr(firstNonZero);
}

// mantissa × 2^binaryExponent, mantissa non-zero and below 10^9. A negative
// power of two is written as 5^n / 10^n, which keeps the value an integer.
ExactDecimal exactDecimal(std::uint32_t mantissa, int binaryExponent) {
  std::vector<std::uint32_t> limbs{mantissa};
  ExactDecimal exact;
  if (binaryExponent >= 0) {
    multiplyByPower(limbs, 2, binaryExponent);
  } else {
    multiplyByPower(limbs, 5, -binaryExponent);
    exact.fractionDigits = -binaryExponent;
  }
  exact.digits = limbDigits(limbs);
  return exact;
}

// The 18 leading significant digits, rounded to nearest with ties to even.
RoundedDigits leadingDigits(const ExactDecimal& exact) {
  const int digitCount = static_cast<int>(exact.digits.size());
  RoundedDigits rounded;
  rounded.leadingPower = digitCount - 1 - exact.fractionDigits;
  rounded.digits = exact.digits.substr(0, kLeadingDigitCount);
  rounded.digits.resize(kLeadingDigitCount, '0');
  if (digitCount <= kLeadingDigitCount) return rounded;

  const char firstDropped = exact.digits[kLeadingDigitCount];
  const bool restNonZero =
      exact.digits.find_first_not_of('0', kLeadingDigitCount + 1) != std::string::npos;
  const bool odd = (rounded.digits.back() - '0') % 2 != 0;
  if (firstDropped > '5' || (firstDropped == '5' && (restNonZero || odd))) {
    addOneInLastPlace(rounded);
  }
  return rounded;
}

// Seven digits from the 18: the eighth digit alone decides, 5 or more rounds up.
RoundedDigits shownDigits(const RoundedDigits& leading) {
  RoundedDigits shown{leading.digits.substr(0, kShownDigitCount), leading.leadingPower};
  if (leading.digits[kShownDigitCount] >= '5') addOneInLastPlace(shown);
  return shown;
}

// The digits part of the text for |v| = 0.d1…d7 × 10^(leadingPower + 1).
std::string digitsPart(const RoundedDigits& shown) {
  std::string digits = shown.digits;
  digits.erase(digits.find_last_not_of('0') + 1);

  const int significant = static_cast<int>(digits.size());
  const int pointPosition = shown.leadingPower + 1;
  if (pointPosition >= significant && pointPosition <= kShownDigitCount) {
    return digits + std::string(static_cast<std::size_t>(pointPosition - significant), '0');
  }
  if (pointPosition < significant && significant - pointPosition <= kShownDigitCount) {
    if (pointPosition >= 1) {
      return digits.insert(static_cast<std::size_t>(pointPosition), ".");
    }
    return "." + std::string(static_cast<std::size_t>(-pointPosition), '0') + digits;
  }

  std::string text(1, digits[0]);
  if (significant > 1) text += "." + digits.substr(1);
  const int exponent = pointPosition - 1;
  text += exponent >= 0 ? "E+" : "E-";
  int magnitude = exponent >= 0 ? exponent : -exponent;
  std::string exponentDigits;
  do {
    exponentDigits.insert(exponentDigits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  return text + exponentDigits;
}


}  // namespace

std::string bigDecimalText(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  const std::uint32_t exponentField = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  assert(exponentField != 0xFF && "bigDecimalText needs a finite value");
  const std::uint32_t mantissa = exponentField == 0 ? fraction : fraction | 0x800000;
  if (mantissa == 0) return " 0 ";
  const int binaryExponent = exponentField == 0 ? -149 : static_cast<int>(exponentField) - 150;
  const RoundedDigits shown = shownDigits(leadingDigits(exactDecimal(mantissa, binaryExponent)));
  return (negative ? "-" : " ") + digitsPart(shown) + " ";
}

}  // namespace vexar
