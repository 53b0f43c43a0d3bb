#pragma once

// The double-extended format in exact integer arithmetic: results are bit for
// bit those of the x87 unit with 64-bit precision control, rounding to
// nearest (ties to even) and every exception masked. Tiny results are rounded
// once, at the subnormal precision; results beyond the largest finite value
// become infinite.
//
// Encodings the x87 refuses as operands (unnormals, pseudo-infinities and
// pseudo-NaNs) make arithmetic give the default NaN, as an invalid operation
// does. A NaN operand is passed on, made quiet; of two, a quiet one wins over a
// signalling one, then the larger significand, then the positive sign.
// Pseudo-denormals (exponent field 0, integer bit set) are read by value.

#include <cstdint>
#include <optional>

namespace vexar::soft {

struct ExtendedBits {
  // Bit 15 is the sign, bits 0-14 the exponent biased by 16383.
  std::uint16_t signExponent = 0;
  // Bit 63 is the explicit integer bit.
  std::uint64_t significand = 0;
};

// Exact.
ExtendedBits fromInt64(std::int64_t value);
ExtendedBits fromUint64(std::uint64_t value);

// Exact, from the bit pattern of a 32-bit or 64-bit IEEE float; a signalling
// NaN becomes quiet.
ExtendedBits fromFloat32Bits(std::uint32_t bits);
ExtendedBits fromFloat64Bits(std::uint64_t bits);

ExtendedBits add(ExtendedBits a, ExtendedBits b);
ExtendedBits subtract(ExtendedBits a, ExtendedBits b);
ExtendedBits multiply(ExtendedBits a, ExtendedBits b);
ExtendedBits divide(ExtendedBits a, ExtendedBits b);  // x / 0 is infinite

// Flips the sign bit of any encoding, NaN included.
ExtendedBits negate(ExtendedBits value);

// Integral values, toward minus infinity, toward zero, and to nearest with
// ties to even. A zero result keeps the sign of the operand (-0.5 gives -0,
// or -1 toward minus infinity).
ExtendedBits floor(ExtendedBits value);
ExtendedBits trunc(ExtendedBits value);
ExtendedBits roundToIntegral(ExtendedBits value);

// IEEE comparisons: +0 equals -0; a NaN or refused encoding compares false.
bool equal(ExtendedBits a, ExtendedBits b);
bool less(ExtendedBits a, ExtendedBits b);

// The bit pattern of the value rounded to nearest, ties to even, to a 32-bit
// or 64-bit IEEE float; tiny values become subnormal or zero. Empty when the
// rounded magnitude exceeds the largest finite value, infinities included. A
// NaN keeps its sign and the top bits of its payload, made quiet.
std::optional<std::uint32_t> toFloat32Bits(ExtendedBits value);
std::optional<std::uint64_t> toFloat64Bits(ExtendedBits value);

// The value truncated toward zero: exact for every integral value of
// magnitude below 2^63. Where the result does not fit (NaN and infinities
// included), INT64_MIN, the x87 integer indefinite.
std::int64_t toInt64(ExtendedBits value);

}  // namespace vexar::soft
