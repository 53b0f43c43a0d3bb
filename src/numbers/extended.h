#pragma once

#include <cstdint>
#include <optional>

namespace vexar {

// A number of the double-extended format: sign, 15-bit biased exponent and a
// 64-bit significand with an explicit integer bit, as the x87 keeps it. Every
// operation rounds its exact result to this format, to nearest, ties to even;
// results that exceed the format become infinite and tiny ones subnormal, as
// the hardware does with its exceptions masked. Which implementation computes
// it (the hardware or exact integer arithmetic) is chosen at build time and is
// invisible to the rest of the program.
// Ends the process with a message on standard error when this build's form
// of the format cannot give the results below: the x87 unit set to a
// precision other than 64 bits, a rounding other than to nearest, or with an
// exception unmasked.
// Called once, at start; the software form always passes.
void checkExtendedArithmetic();

class Extended {
 public:
  constexpr Extended() = default;  // +0

  // The exact value of the argument (every 64-bit integer is representable).
  static Extended fromInt(std::int64_t value);
  static Extended fromUnsigned(std::uint64_t value);
  static Extended fromFloat32(float value);

  // The value with the given fields: bit 15 of signExponent is the sign, bits
  // 0-14 the biased exponent (bias 16383).
  static constexpr Extended fromBits(std::uint16_t signExponent,
                                     std::uint64_t significand) {
    Extended value;
    value.signExponent_ = signExponent;
    value.significand_ = significand;
    return value;
  }
  constexpr std::uint16_t signExponent() const { return signExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  Extended operator-() const;

  // Integral results: toward minus infinity, toward zero, and to nearest with
  // ties to even.
  Extended floor() const;
  Extended trunc() const;
  Extended roundToIntegral() const;

  // IEEE comparisons: +0 equals -0.
  friend bool operator==(Extended a, Extended b);
  friend bool operator<(Extended a, Extended b);
  friend bool operator!=(Extended a, Extended b) { return !(a == b); }
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator<=(Extended a, Extended b) { return a < b || a == b; }
  friend bool operator>=(Extended a, Extended b) { return b <= a; }

  // Rounded to nearest, ties to even; a subnormal or zero where the value is
  // too small. Empty when the rounded magnitude exceeds the largest finite
  // value of the target (an infinite value included).
  std::optional<float> toFloat32() const;
  std::optional<double> toFloat64() const;

  // The value of an integral number whose magnitude is below 2^63.
  std::int64_t toInt64() const;

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

}  // namespace vexar
