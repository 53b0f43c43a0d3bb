/*
 * Carries out 80-bit x87 extended arithmetic, comparison and conversion with integer operations.
 * An operand is unpacked into a kind, a sign and significand x 2^exponent; the special kinds are
 * settled first, and a finite result is then built as a 128-bit significand in which bits too low
 * to hold survive as a nonzero trace. That significand goes to roundToFormat, through
 * roundToExtended for extended results and straight from toInterchange for 32-bit and 64-bit ones,
 * so a value is rounded once to its final precision. No mutable state is shared, so the order of
 * calls does not matter.
 */
#include "numbers/soft_extended.h"

#include <algorithm>
#include <climits>

#include "numbers/uint128.h"

namespace vexar::soft {
namespace {

constexpr std::uint16_t kSignBit = 0x8000;
// Serves both as the mask for the biased exponent and as its all-ones value, which marks
// infinities and NaNs.
constexpr std::uint16_t kExponentField = 0x7FFF;
// The extended format stores its leading significand bit; the 32-bit and 64-bit formats imply it,
// so conversions must add or drop it.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The x87 "real indefinite", the result of every invalid operation.
constexpr ExtendedBits kDefaultNaN{0xFFFF, 0xC000000000000000};

// A binary floating-point format: significand bits (the integer bit counted)
// and exponent field width; its bias is its largest normal exponent.
struct Format {
  int precision;
  int exponentBits;

  // For the extended format this is 2^14 - 1 = 16383, for float32 2^7 - 1 = 127. The same number
  // is added to an exponent to bias it.
  constexpr int maxExponent() const { return (1 << (exponentBits - 1)) - 1; }
  constexpr int minExponent() const { return 1 - maxExponent(); }
  constexpr int fractionBits() const { return precision - 1; }
};
constexpr Format kExtendedFormat{64, 15};
constexpr Format kFloat32Format{24, 8};
constexpr Format kFloat64Format{53, 11};

// A finite value rounded to a format. The significand has its integer bit at
// precision - 1 when normal; subnormals and zero have biased exponent 0.
struct Rounded {
  bool negative;
  // When set, the exponent and significand are zero and mean nothing; the caller must choose an
  // infinity or an empty result.
  bool overflow;
  int biasedExponent;
  std::uint64_t significand;
};

// Rounds the exact value (-1)^negative x (significand + s) x 2^exponent, where
// 0 < s < 1 when sticky is set (which requires a nonzero significand) and
// s = 0 otherwise, to nearest with ties to even. Tiny values are rounded once,
// at the subnormal precision.
Rounded roundToFormat(const Format& format, bool negative, int exponent, UInt128 significand,
                      bool sticky) {
  // Zero has no leading bit to normalise on, so it must leave here. It keeps the sign passed in,
  // which is how truncating -0.5 gives -0.
  if (isZero(significand)) return {negative, false, 0, 0};
  const int leadingZeros = countLeadingZeros(significand);
  const int topExponent = exponent + 127 - leadingZeros;
  // Below the smallest normal exponent, each step down costs one kept bit: a float32 value with
  // top exponent -130 keeps 24 - 4 = 20. At 0 kept bits the leading bit becomes the round bit;
  // below 0 the value rounds to zero.
  const int keptBits = format.precision - std::max(0, format.minExponent() - topExponent);
  // The kept bits fill the high word; the top bit of the low word is the
  // round bit.
  const UInt128 split = shiftRightJamming(shiftLeft(significand, leadingZeros), 64 - keptBits);
  std::uint64_t result = split.high;
  int lowestBitExponent = topExponent - keptBits + 1;
  const bool roundBit = (split.low >> 63) != 0;
  // Shifting out the round bit leaves what lies beneath it; anything there, or in the sticky part,
  // means more than a tie.
  const bool belowRoundBit = (split.low << 1) != 0 || sticky;
  // On a tie the lowest kept bit decides: in units of the last place, 5.5 goes to 6 and 4.5 stays
  // at 4.
  if (roundBit && (belowRoundBit || (result & 1) != 0)) {
    ++result;
    // A full-width significand that carries out is 2^precision, which wraps
    // to 0 at 64 bits.
    const std::uint64_t carriedOut = (std::uint64_t{1} << (format.precision - 1)) << 1;
    if (keptBits == format.precision && result == carriedOut) {
      result = std::uint64_t{1} << (format.precision - 1);
      ++lowestBitExponent;
    }
  }
  // A subnormal that rounds up to 2^(precision - 1) counts as normal here and gets biased exponent
  // 1, because lowestBitExponent is the same for the subnormals as for the smallest normals.
  const bool normal = (result >> (format.precision - 1)) != 0;
  const int resultExponent = lowestBitExponent + format.precision - 1;
  // Tested after rounding, as the carry can itself cause the overflow: for float32, 2^128 - 2^103
  // is a tie that rounds up to 2^128.
  if (normal && resultExponent > format.maxExponent()) return {negative, true, 0, 0};
  return {negative, false, normal ? resultExponent + format.maxExponent() : 0, result};
}

ExtendedBits infinity(bool negative) {
  return {static_cast<std::uint16_t>((negative ? kSignBit : 0) | kExponentField), kIntegerBit};
}

ExtendedBits zero(bool negative) { return {negative ? kSignBit : std::uint16_t{0}, 0}; }

// The exact value, as for roundToFormat, rounded to the extended format.
ExtendedBits roundToExtended(bool negative, int exponent, UInt128 significand,
                             bool sticky = false) {
  const Rounded rounded = roundToFormat(kExtendedFormat, negative, exponent, significand, sticky);
  if (rounded.overflow) return infinity(rounded.negative);
  return {static_cast<std::uint16_t>((rounded.negative ? kSignBit : 0) | rounded.biasedExponent),
          rounded.significand};
}

// kRefused stands for encodings whose exponent field is nonzero but whose integer bit is clear.
// Arithmetic treats them as invalid operands, and comparisons as unordered.
enum class Kind { kZero, kFinite, kInfinite, kNaN, kRefused };

struct Unpacked {
  Kind kind;
  bool negative;
  // Zero and finite values are significand x 2^exponent.
  int exponent;
  std::uint64_t significand;
};

// The exponent returned belongs to the significand read as an integer, so 1.0 (0x3FFF, 2^63) gives
// 16383 - 16383 - 63 = -63. A nonzero finite significand may have leading zeros when the biased
// exponent is 0; callers that need the top bit must normalise.
Unpacked unpack(ExtendedBits value) {
  const bool negative = (value.signExponent & kSignBit) != 0;
  const int biased = value.signExponent & kExponentField;
  const bool integerBit = (value.significand & kIntegerBit) != 0;
  if (biased == kExponentField) {
    if (!integerBit) return {Kind::kRefused, negative, 0, 0};
    const Kind kind = value.significand == kIntegerBit ? Kind::kInfinite : Kind::kNaN;
    return {kind, negative, 0, value.significand};
  }
  if (biased != 0 && !integerBit) return {Kind::kRefused, negative, 0, 0};
  // Subnormals and pseudo-denormals have the exponent of the smallest normals.
  const int exponent =
      std::max(biased, 1) - kExtendedFormat.maxExponent() - kExtendedFormat.fractionBits();
  const Kind kind = value.significand == 0 ? Kind::kZero : Kind::kFinite;
  return {kind, negative, exponent, value.significand};
}

bool isNumber(const Unpacked& value) {
  return value.kind != Kind::kNaN && value.kind != Kind::kRefused;
}

// Setting the quiet bit leaves the sign and the rest of the payload as they were.
ExtendedBits quiet(ExtendedBits nan) {
  nan.significand |= kQuietBit;
  return nan;
}

// The result of an arithmetic operation with an operand that is not a number;
// empty when both are numbers.
std::optional<ExtendedBits> nonNumberResult(ExtendedBits a, const Unpacked& x, ExtendedBits b,
                                            const Unpacked& y) {
  // Comes before the NaN choice, so a refused operand gives the default NaN even when the other
  // one carries a payload.
  if (x.kind == Kind::kRefused || y.kind == Kind::kRefused) return kDefaultNaN;
  if (y.kind != Kind::kNaN) {
    if (x.kind != Kind::kNaN) return std::nullopt;
    return quiet(a);
  }
  if (x.kind != Kind::kNaN) return quiet(b);
  const bool aQuiet = (a.significand & kQuietBit) != 0;
  const bool bQuiet = (b.significand & kQuietBit) != 0;
  // Between two NaNs a quiet one wins over a signaling one, then the larger significand, then the
  // positive sign. The choice does not depend on operand order.
  if (aQuiet != bQuiet) return quiet(aQuiet ? a : b);
  if (a.significand != b.significand) {
    return quiet(a.significand > b.significand ? a : b);
  }
  return quiet(x.negative ? b : a);
}

ExtendedBits addWithSign(ExtendedBits a, ExtendedBits b, bool negateB) {
  const Unpacked x = unpack(a);
  Unpacked y = unpack(b);
  if (const auto nonNumber = nonNumberResult(a, x, b, y)) return *nonNumber;
  // Flips the unpacked sign after NaNs have been dealt with, so subtracting a NaN returns it with
  // its own sign.
  y.negative = y.negative != negateB;
  if (x.kind == Kind::kInfinite || y.kind == Kind::kInfinite) {
    // Infinities of opposite sign have no meaningful sum; with equal signs the infinity stands.
    if (x.kind == y.kind && x.negative != y.negative) return kDefaultNaN;
    return infinity(x.kind == Kind::kInfinite ? x.negative : y.negative);
  }
  // Two zeros give -0 only if both are negative after the flip. A single zero needs no case of its
  // own: it has the smallest exponent and a zero significand.
  if (x.kind == Kind::kZero && y.kind == Kind::kZero) {
    return zero(x.negative && y.negative);
  }
  const bool xIsLarger = x.exponent >= y.exponent;
  const Unpacked& larger = xIsLarger ? x : y;
  const Unpacked& smaller = xIsLarger ? y : x;
  // Both significands sit one bit below the top of 128, leaving room for a
  // carry; the smaller one is aligned to the larger's exponent.
  const UInt128 big{larger.significand >> 1, larger.significand << 63};
  const UInt128 small = shiftRightJamming({smaller.significand >> 1, smaller.significand << 63},
                                          larger.exponent - smaller.exponent);
  // Each significand was placed 63 bits up, and the exponent drops by 63 to make up for it.
  const int exponent = larger.exponent - 63;
  if (larger.negative == smaller.negative) {
    return roundToExtended(larger.negative, exponent, big + small);
  }
  // Reached only when the exponents are equal: a larger exponent implies a set integer bit, which
  // the shifted operand cannot reach. No bits were lost to alignment then, so the difference is
  // exact.
  if (big < small) return roundToExtended(smaller.negative, exponent, small - big);
  if (small < big) return roundToExtended(larger.negative, exponent, big - small);
  // Exact cancellation gives +0 whatever the operand signs, as round-to-nearest requires.
  return zero(false);
}

enum class IntegralRounding { kDown, kTowardZero, kNearestEven };

bool roundsUp(IntegralRounding rounding, bool negative, std::uint64_t integerPart,
              std::uint64_t fraction) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  switch (rounding) {
    case IntegralRounding::kDown:
      return negative && fraction != 0;
    case IntegralRounding::kTowardZero:
      return false;
    case IntegralRounding::kNearestEven:
      return fraction > kHalf || (fraction == kHalf && (integerPart & 1) != 0);
  }
  return false;
}

ExtendedBits toIntegral(ExtendedBits value, IntegralRounding rounding) {
  const Unpacked x = unpack(value);
  switch (x.kind) {
    case Kind::kRefused:
      return kDefaultNaN;
    case Kind::kNaN:
      return quiet(value);
    case Kind::kZero:
    case Kind::kInfinite:
      return value;
    case Kind::kFinite:
      break;
  }
  // With no fraction bits the value is already an integer and comes back unchanged.
  if (x.exponent >= 0) return roundToExtended(x.negative, x.exponent, {0, x.significand});
  // The integer part lands in the high word, the fraction in the low one.
  const UInt128 parts = shiftRightJamming({x.significand, 0}, -x.exponent);
  // For 2.5 the exponent is -62, so the high word is 2 and the low word exactly 2^63: a tie, and
  // nearest-even keeps 2. A tiny value shifted out entirely must still leave a nonzero low word,
  // or floor would turn a small negative into -0 instead of -1.
  const bool up = roundsUp(rounding, x.negative, parts.high, parts.low);
  return roundToExtended(x.negative, 0, {0, parts.high + (up ? 1 : 0)});
}

// Orders magnitudes: subnormals share the exponent of the smallest normals
// and have no integer bit, so exponent then significand will do.
struct MagnitudeKey {
  int exponent;
  std::uint64_t significand;
};

MagnitudeKey magnitudeKey(const Unpacked& value) {
  // The extreme exponents place infinity above and zero below every finite magnitude, so the
  // significand is not needed.
  if (value.kind == Kind::kInfinite) return {INT_MAX, 0};
  if (value.kind == Kind::kZero) return {INT_MIN, 0};
  return {value.exponent, value.significand};
}

// -1, 0 or 1 as a is below, equal to or above b; empty when unordered.
std::optional<int> compare(ExtendedBits a, ExtendedBits b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (!isNumber(x) || !isNumber(y)) return std::nullopt;
  // The two zeros compare equal, and this must precede the sign test, which would put -0 below +0.
  if (x.kind == Kind::kZero && y.kind == Kind::kZero) return 0;
  if (x.negative != y.negative) return x.negative ? -1 : 1;
  const MagnitudeKey kx = magnitudeKey(x);
  const MagnitudeKey ky = magnitudeKey(y);
  int order = 0;
  if (kx.exponent != ky.exponent) {
    order = kx.exponent < ky.exponent ? -1 : 1;
  } else if (kx.significand != ky.significand) {
    order = kx.significand < ky.significand ? -1 : 1;
  }
  // Among negatives the larger magnitude is the smaller number.
  return x.negative ? -order : order;
}

// Widening is exact, since both source formats have fewer significand bits and a narrower exponent
// range. Source subnormals come out normal: float32 bits 1 become 1 x 2^(-126 - 23) = 2^-149.
ExtendedBits fromInterchange(std::uint64_t bits, const Format& format) {
  const int fractionBits = format.fractionBits();
  const int allOnes = (1 << format.exponentBits) - 1;
  const bool negative = ((bits >> (fractionBits + format.exponentBits)) & 1) != 0;
  const int biased = static_cast<int>((bits >> fractionBits) & static_cast<unsigned>(allOnes));
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
  if (biased == allOnes) {
    if (fraction == 0) return infinity(negative);
    // The payload moves up to sit just under the integer bit, so the source's quiet bit lands on
    // bit 62. A signaling NaN is made quiet on the way.
    return quiet({static_cast<std::uint16_t>((negative ? kSignBit : 0) | kExponentField),
                  kIntegerBit | (fraction << (64 - format.precision))});
  }
  if (biased == 0) {
    return roundToExtended(negative, format.minExponent() - fractionBits, {0, fraction});
  }
  return roundToExtended(negative, biased - format.maxExponent() - fractionBits,
                         {0, fraction | (std::uint64_t{1} << fractionBits)});
}

// Empty means the value is infinite or rounds beyond the format's largest finite number; a NaN
// still gives bits.
std::optional<std::uint64_t> toInterchange(ExtendedBits value, const Format& format) {
  const Unpacked x = unpack(value);
  const int fractionBits = format.fractionBits();
  const int signPosition = fractionBits + format.exponentBits;
  switch (x.kind) {
    case Kind::kRefused:
      // Recurses once at most, because the default NaN unpacks as kNaN.
      return toInterchange(kDefaultNaN, format);
    case Kind::kNaN: {
      // Builds the sign and an all-ones exponent together: for a negative float32, (2 << 8) - 1 =
      // 0x1FF. The default NaN thus becomes 0xFFC00000, and payload bits that do not fit are
      // dropped.
      const std::uint64_t signAndExponent =
          ((x.negative ? std::uint64_t{2} : 1) << format.exponentBits) - 1;
      return (signAndExponent << fractionBits) |
             (((x.significand & ~kIntegerBit) | kQuietBit) >> (64 - format.precision));
    }
    case Kind::kInfinite:
      return std::nullopt;
    case Kind::kZero:
    case Kind::kFinite:
      break;
  }
  const Rounded rounded = roundToFormat(format, x.negative, x.exponent, {0, x.significand}, false);
  if (rounded.overflow) return std::nullopt;
  const std::uint64_t sign = (rounded.negative ? std::uint64_t{1} : 0) << signPosition;
  // Masks off the integer bit, which a nonzero exponent field implies in these formats; a
  // subnormal does not have it.
  const std::uint64_t fractionMask = (std::uint64_t{1} << fractionBits) - 1;
  return sign | (static_cast<std::uint64_t>(rounded.biasedExponent) << fractionBits) |
         (rounded.significand & fractionMask);
}

}  // namespace

ExtendedBits fromInt64(std::int64_t value) {
  // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude 2^63 has no signed
  // form. Any 64-bit magnitude fits the significand, so the conversion is exact.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return roundToExtended(value < 0, 0, {0, magnitude});
}

ExtendedBits fromUint64(std::uint64_t value) { return roundToExtended(false, 0, {0, value}); }

ExtendedBits fromFloat32Bits(std::uint32_t bits) { return fromInterchange(bits, kFloat32Format); }

ExtendedBits fromFloat64Bits(std::uint64_t bits) { return fromInterchange(bits, kFloat64Format); }

ExtendedBits add(ExtendedBits a, ExtendedBits b) { return addWithSign(a, b, false); }

ExtendedBits subtract(ExtendedBits a, ExtendedBits b) { return addWithSign(a, b, true); }

ExtendedBits multiply(ExtendedBits a, ExtendedBits b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (const auto nonNumber = nonNumberResult(a, x, b, y)) return *nonNumber;
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinite || y.kind == Kind::kInfinite) {
    // Infinity times zero is invalid and has to be caught before the infinity result below.
    if (x.kind == Kind::kZero || y.kind == Kind::kZero) return kDefaultNaN;
    return infinity(negative);
  }
  // The 128-bit product is exact, so this is the one rounding. For 1.5 x 1.5 the significands 3 x
  // 2^62 give 9 x 2^124 with exponent -126, which is 2.25. A zero operand gives a zero with the
  // combined sign.
  return roundToExtended(negative, x.exponent + y.exponent,
                         multiplyWide(x.significand, y.significand));
}

ExtendedBits divide(ExtendedBits a, ExtendedBits b) {
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  if (const auto nonNumber = nonNumberResult(a, x, b, y)) return *nonNumber;
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinite) {
    return y.kind == Kind::kInfinite ? kDefaultNaN : infinity(negative);
  }
  if (y.kind == Kind::kInfinite) return zero(negative);
  // A nonzero number over zero gives a signed infinity, while zero over zero is invalid. Past
  // these checks both operands are finite and nonzero.
  if (y.kind == Kind::kZero) return x.kind == Kind::kZero ? kDefaultNaN : infinity(negative);
  if (x.kind == Kind::kZero) return zero(negative);
  // Normalising brings subnormals to a full 64 bits, so the halved dividend is below 2^63 and the
  // divisor at least 2^63. That keeps the first quotient within one word.
  const int dividendShift = countLeadingZeros(x.significand);
  const int divisorShift = countLeadingZeros(y.significand);
  const std::uint64_t dividend = x.significand << dividendShift;
  const std::uint64_t divisor = y.significand << divisorShift;
  // dividend x 2^127 / divisor as two quotient words; the first divides
  // dividend x 2^63, whose high word is below the divisor.
  const WideQuotient high = divideWide({dividend >> 1, dividend << 63}, divisor);
  const WideQuotient low = divideWide({high.remainder, 0}, divisor);
  const int exponent = (x.exponent - dividendShift) - (y.exponent - divisorShift) - 127;
  // For 1 / 3 the quotient is 2^128 / 3 rounded down, with exponent -63 + 62 - 127 = -128. The
  // leftover remainder sets sticky, so a cut-off quotient is not taken for an exact tie.
  return roundToExtended(negative, exponent, {high.quotient, low.quotient}, low.remainder != 0);
}

// Works on the sign bit alone, so NaNs and refused encodings are flipped too and keep their other
// bits.
ExtendedBits negate(ExtendedBits value) {
  value.signExponent ^= kSignBit;
  return value;
}

ExtendedBits floor(ExtendedBits value) { return toIntegral(value, IntegralRounding::kDown); }

ExtendedBits trunc(ExtendedBits value) { return toIntegral(value, IntegralRounding::kTowardZero); }

ExtendedBits roundToIntegral(ExtendedBits value) {
  return toIntegral(value, IntegralRounding::kNearestEven);
}

// An empty comparison equals neither 0 nor -1, so with a NaN or refused operand both equal and
// less are false.
bool equal(ExtendedBits a, ExtendedBits b) { return compare(a, b) == 0; }

bool less(ExtendedBits a, ExtendedBits b) { return compare(a, b) == -1; }

std::optional<std::uint32_t> toFloat32Bits(ExtendedBits value) {
  const auto bits = toInterchange(value, kFloat32Format);
  if (!bits) return std::nullopt;
  return static_cast<std::uint32_t>(*bits);
}

std::optional<std::uint64_t> toFloat64Bits(ExtendedBits value) {
  return toInterchange(value, kFloat64Format);
}

// Truncates toward zero: -2.75 gives -2. NaNs, infinities, refused encodings and values out of
// range give INT64_MIN.
std::int64_t toInt64(ExtendedBits value) {
  constexpr std::int64_t kIndefinite = INT64_MIN;
  const Unpacked x = unpack(value);
  if (x.kind == Kind::kZero) return 0;
  if (x.kind != Kind::kFinite) return kIndefinite;
  const int topExponent = x.exponent + 63 - countLeadingZeros(x.significand);
  // From 2^63 on; -2^63 itself has the same bits as the indefinite.
  if (topExponent >= 63) return kIndefinite;
  std::uint64_t magnitude = 0;
  if (x.exponent >= 0) {
    magnitude = x.significand << x.exponent;
  } else if (x.exponent > -64) {
    // The guard keeps the shift count below 64, as a larger one is undefined. At exponent -64 or
    // less the value is under 1, and the magnitude stays 0.
    magnitude = x.significand >> -x.exponent;
  }
  const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
  return x.negative ? -signedMagnitude : signedMagnitude;
}

}  // namespace vexar::soft
