/*
 * Builds test operands by nested weighted choices. significand() and normalExponent() make the two
 * halves of a normal number, number() joins them with a sign and adds the special values, and the
 * wider generators mix it with shapes of their own. All draws come from one engine, so adding,
 * removing or reordering a draw changes what later calls return for the same seed.
 */
#include "operand_generator.h"

#include <algorithm>
#include <climits>

namespace vexar {
namespace {

// The extended format stores its leading significand bit, and a normal number must have it set.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;
constexpr int kLargestNormalExponent = 0x7FFE;

// The lowest `count` bits set, for 0 <= count <= 64.
std::uint64_t lowMask(int count) { return count == 0 ? 0 : ~std::uint64_t{0} >> (64 - count); }

// Replaces the lowest `count` bits (0 < count < 64) with a pattern that
// decides rounding at that position: zero, exactly one half, just above or
// below one half, or all ones.
std::uint64_t withRoundingTail(std::uint64_t value, int count, std::uint64_t choice) {
  // With count 4 the tails for choices 0 to 4 are 0, 8, 9, 7 and 15. Callers that draw the choice
  // from six values also get the unchanged random tail.
  const std::uint64_t mask = lowMask(count);
  const std::uint64_t half = std::uint64_t{1} << (count - 1);
  const std::uint64_t high = value & ~mask;
  switch (choice) {
    case 0: return high;
    case 1: return high | half;
    case 2: return high | half | 1;
    case 3: return high | (half - 1);
    case 4: return high | mask;
    default: return value;
  }
}

}  // namespace

std::uint64_t OperandGenerator::significand() {
  const std::uint64_t random = engine_();
  const int count = static_cast<int>(below(63)) + 1;
  switch (below(4)) {
    case 0: return random | kIntegerBit;
    case 1: return withRoundingTail(random, count, below(5)) | kIntegerBit;
    // At least count - 1 zeros follow the integer bit, which lands just above a power of two. The
    // default case complements the same shift, giving a run of ones just below the next power.
    case 2: return kIntegerBit | (random >> count);
    default: return ~(random >> count) | kIntegerBit;
  }
}

std::uint16_t OperandGenerator::normalExponent() {
  const auto near = [this](int centre, int spread) {
    const int exponent = centre - spread + static_cast<int>(below(static_cast<std::uint64_t>(2 * spread + 1)));
    // Clamping piles draws up on the limit itself: near(1, 80) spans -79 to 81, so 81 of its 161
    // outcomes become exponent 1.
    return static_cast<std::uint16_t>(std::clamp(exponent, 1, kLargestNormalExponent));
  };
  switch (below(7)) {
    case 0: return static_cast<std::uint16_t>(1 + below(kLargestNormalExponent));
    case 1: return near(1, 80);
    case 2: return near(kLargestNormalExponent, 80);
    case 3: return near(kBias, 80);
    // Halfway into either end, so that products and quotients of two such
    // operands underflow or overflow.
    case 4: return near(kBias / 2, 40);
    // Worked with the centres 8191 and 24574: a product has exponent 8191 + 8191 - 16383 = -1 or
    // 24574 + 24574 - 16383 = 32765, right at the two ends.
    case 5: return near(kBias + kBias / 2, 40);
    default: return near(kBias, 8);
  }
}

soft::ExtendedBits OperandGenerator::number() {
  const std::uint16_t sign = randomSign();
  switch (below(20)) {
    case 0: return {sign, 0};
    case 1: return {static_cast<std::uint16_t>(sign | 0x7FFF), kIntegerBit};
    case 2:
    case 3: {
      // The shift of at least one place moves the integer bit out of bit 63, as exponent zero
      // requires of a subnormal.
      const std::uint64_t subnormal = significand() >> (1 + below(63));
      return {sign, subnormal == 0 ? 1 : subnormal};
    }
    // Braces evaluate left to right, so the exponent is drawn before the significand whatever the
    // compiler. Function arguments would not fix that order.
    default: return {static_cast<std::uint16_t>(sign | normalExponent()), significand()};
  }
}

soft::ExtendedBits OperandGenerator::numberNear(soft::ExtendedBits other) {
  const int otherExponent = other.signExponent & 0x7FFF;
  // An infinity, a NaN or a zero significand offers no useful neighbourhood, so an unrelated
  // number is drawn.
  if (otherExponent == 0x7FFF || other.significand == 0) return number();
  const std::uint16_t sign = randomSign();
  if (chance(30)) {
    // The shift sets how many leading bits stay equal: a shift of 60 changes at most the lowest
    // four.
    const std::uint64_t flipped = other.significand ^ (engine_() >> (1 + below(63)));
    // Forcing the bit for a nonzero exponent makes the result canonical even if other was an
    // unnormal.
    const std::uint64_t integerBit = otherExponent == 0 ? 0 : kIntegerBit;
    return {static_cast<std::uint16_t>(sign | otherExponent), flipped | integerBit};
  }
  // Offsets run from -70 to 70, past the 64-bit significand width, so the smaller operand may lie
  // wholly below the larger one's last bit.
  const int exponent = otherExponent - 70 + static_cast<int>(below(141));
  if (exponent < 1) return {sign, significand() >> (1 + below(63))};
  return {static_cast<std::uint16_t>(sign | std::min(exponent, kLargestNormalExponent)),
          significand()};
}

soft::ExtendedBits OperandGenerator::encoding() {
  const std::uint16_t sign = randomSign();
  const std::uint64_t random = engine_();
  switch (below(10)) {
    case 0: {  // quiet or signalling NaN
      // Half the draws clear bit 62, which marks a NaN as quiet; the rest leave it random. An
      // integer bit alone would mean infinity, so bit 0 is then set.
      const std::uint64_t nan = (random | kIntegerBit) & ~(chance(50) ? kIntegerBit >> 1 : 0);
      return {static_cast<std::uint16_t>(sign | 0x7FFF), nan == kIntegerBit ? nan | 1 : nan};
    }
    case 1:  // pseudo-infinity or pseudo-NaN
      // A shift of 63 always leaves zero, so the pseudo-infinity turns up regularly and not just
      // by a rare random draw.
      return {static_cast<std::uint16_t>(sign | 0x7FFF), (random & ~kIntegerBit) >> below(64)};
    case 2:  // unnormal or pseudo-zero
      return {static_cast<std::uint16_t>(sign | normalExponent()),
              (random & ~kIntegerBit) >> below(64)};
    case 3:  // pseudo-denormal
      return {sign, random | kIntegerBit};
    default: return number();
  }
}

std::pair<soft::ExtendedBits, soft::ExtendedBits> OperandGenerator::operands(bool anyEncoding) {
  // Without anyEncoding the chance is not drawn at all, so the same seed yields different
  // sequences for the two settings.
  const auto one = [&] { return anyEncoding && chance(15) ? encoding() : number(); };
  const soft::ExtendedBits first = one();
  soft::ExtendedBits second = chance(40) ? numberNear(first) : one();
  // The same magnitude with the opposite sign makes a sum cancel completely.
  if (chance(5)) second = {static_cast<std::uint16_t>(first.signExponent ^ 0x8000), first.significand};
  // Only the second operand is derived from the first, so swapping puts the derived one on either
  // side.
  return chance(50) ? std::pair{first, second} : std::pair{second, first};
}

soft::ExtendedBits OperandGenerator::integralCandidate() {
  if (chance(10)) return number();
  const int unbiased = static_cast<int>(below(70)) - 3;
  // Exponents -3 to 66 give 66 down to -3 fraction bits. At exponent 0 there are 63, and the half
  // tail makes exactly 1.5; from 63 up the number is already integral.
  const int fractionBits = 63 - unbiased;
  std::uint64_t value = engine_() | kIntegerBit;
  if (fractionBits > 0 && fractionBits < 64) {
    value = withRoundingTail(value, fractionBits, below(6)) | kIntegerBit;
  }
  return {static_cast<std::uint16_t>(randomSign() | (kBias + unbiased)), value};
}

soft::ExtendedBits OperandGenerator::int64Candidate() {
  const int unbiased = static_cast<int>(below(63));
  // Clearing the bits below the binary point leaves an integer: exponent 1 keeps the top two bits,
  // giving 2 or 3.
  const std::uint64_t value = (engine_() | kIntegerBit) & ~lowMask(63 - unbiased);
  // The forced integer bit rules out zero above, so it needs its own branch.
  if (chance(3)) return {randomSign(), 0};
  return {static_cast<std::uint16_t>(randomSign() | (kBias + unbiased)), value};
}

soft::ExtendedBits OperandGenerator::nearInterchangeLimits(int precision, int exponentBits) {
  // For float (24, 8) these are 127, -126 and -149. The cases then draw 126 to 128, -127 to -125,
  // -152 to -147, and -152 to 129 overall.
  const int maxExponent = (1 << (exponentBits - 1)) - 1;
  const int minExponent = 1 - maxExponent;
  const int smallestSubnormal = minExponent - precision + 1;
  int unbiased = 0;
  switch (below(6)) {
    case 0: unbiased = maxExponent + 1 - static_cast<int>(below(3)); break;
    case 1: unbiased = minExponent + 1 - static_cast<int>(below(3)); break;
    case 2: unbiased = smallestSubnormal + 2 - static_cast<int>(below(6)); break;
    default:
      unbiased = smallestSubnormal - 3 +
                 static_cast<int>(below(static_cast<std::uint64_t>(maxExponent - smallestSubnormal + 6)));
  }
  // The target's rounding position: below its precision, or higher up where
  // the result is subnormal there.
  const int keptBits = precision - std::max(0, minExponent - unbiased);
  // For float, exponent -130 keeps 20 bits and leaves a tail of 44. At -150 nothing is kept, and
  // the clamp holds the tail at 63, the most withRoundingTail accepts.
  const int tailBits = std::clamp(64 - keptBits, 1, 63);
  // When the kept bits are all ones, rounding up carries into the next exponent, and at the top of
  // the range into infinity.
  std::uint64_t value = chance(30) ? ~std::uint64_t{0} : engine_();
  value = withRoundingTail(value, tailBits, below(6)) | kIntegerBit;
  return {static_cast<std::uint16_t>(randomSign() | (kBias + unbiased)), value};
}

std::uint64_t OperandGenerator::interchangeBits(int fractionBits, int exponentBits) {
  const std::uint64_t allOnes = lowMask(exponentBits);
  std::uint64_t exponent = engine_() & allOnes;
  switch (below(5)) {
    case 0: exponent = 0; break;
    case 1: exponent = allOnes; break;
    case 2: exponent = chance(50) ? 1 : allOnes - 1; break;
    default: break;
  }
  // The random shift varies the number of leading zeros, which matters for subnormals that must be
  // normalized when widened.
  std::uint64_t fraction = (engine_() >> below(64)) & lowMask(fractionBits);
  // A zero fraction turns the extreme exponents into zero and infinity, and others into powers of
  // two.
  if (chance(10)) fraction = 0;
  const std::uint64_t sign = chance(50) ? std::uint64_t{1} << (fractionBits + exponentBits) : 0;
  return sign | (exponent << fractionBits) | fraction;
}

std::int64_t OperandGenerator::int64() {
  switch (below(16)) {
    case 0: return INT64_MIN;
    case 1: return INT64_MAX;
    case 2: return static_cast<std::int64_t>(below(5)) - 2;
    default: {
      const std::uint64_t magnitude = engine_() >> below(64);
      // Negating as unsigned wraps instead of overflowing.
      return chance(50) ? static_cast<std::int64_t>(magnitude)
                        : static_cast<std::int64_t>(0 - magnitude);
    }
  }
}

}  // namespace vexar
