// The software form of Extended: every operation through the exact integer
// arithmetic of soft_extended.h, for builds that do not use the x87 unit.
#include <cstring>

#include "numbers/extended.h"
#include "numbers/soft_extended.h"

namespace vexar {
namespace {

// Both fields cross over unchanged, here and in fromSoft, so the conversions lose nothing and the
// only rounding is the one inside the soft functions.
soft::ExtendedBits bitsOf(Extended value) { return {value.signExponent(), value.significand()}; }

Extended fromSoft(soft::ExtendedBits bits) {
  return Extended::fromBits(bits.signExponent, bits.significand);
}

// The float with the bit pattern, when there is one.
template <typename Float, typename Bits>
std::optional<Float> floatWithBits(std::optional<Bits> bits) {
  // The copy below takes as many bytes as the float has; a narrower pattern would be read past its
  // end.
  static_assert(sizeof(Float) == sizeof(Bits), "a float and its bits have one width");
  if (!bits) return std::nullopt;
  Float value;
  // Copies the pattern where a cast would convert the number: 0x3F800000 becomes 1.0 and not
  // 1065353216.
  std::memcpy(&value, &*bits, sizeof value);
  return value;
}

}  // namespace

// Integer arithmetic does not depend on the x87 control word, so there is nothing to test; main
// calls this in either build.
void checkExtendedArithmetic() {}

Extended Extended::fromInt(std::int64_t value) { return fromSoft(soft::fromInt64(value)); }
Extended Extended::fromUnsigned(std::uint64_t value) { return fromSoft(soft::fromUint64(value)); }

Extended Extended::fromFloat32(float value) {
  std::uint32_t bits;
  // Hands over the float's bit pattern, so that no floating-point operation touches the value on
  // its way.
  std::memcpy(&bits, &value, sizeof bits);
  return fromSoft(soft::fromFloat32Bits(bits));
}

Extended operator+(Extended a, Extended b) { return fromSoft(soft::add(bitsOf(a), bitsOf(b))); }
Extended operator-(Extended a, Extended b) {
  return fromSoft(soft::subtract(bitsOf(a), bitsOf(b)));
}
Extended operator*(Extended a, Extended b) {
  return fromSoft(soft::multiply(bitsOf(a), bitsOf(b)));
}
Extended operator/(Extended a, Extended b) { return fromSoft(soft::divide(bitsOf(a), bitsOf(b))); }
Extended Extended::operator-() const { return fromSoft(soft::negate(bitsOf(*this))); }

Extended Extended::floor() const { return fromSoft(soft::floor(bitsOf(*this))); }
Extended Extended::trunc() const { return fromSoft(soft::trunc(bitsOf(*this))); }
Extended Extended::roundToIntegral() const {
  return fromSoft(soft::roundToIntegral(bitsOf(*this)));
}

// The header derives the other four comparisons from this one and operator<, so a change to either
// reaches them all.
bool operator==(Extended a, Extended b) { return soft::equal(bitsOf(a), bitsOf(b)); }
bool operator<(Extended a, Extended b) { return soft::less(bitsOf(a), bitsOf(b)); }

std::optional<float> Extended::toFloat32() const {
  // The soft conversion gives no bits when the rounded value is too large, and floatWithBits
  // passes that on as an empty result.
  return floatWithBits<float>(soft::toFloat32Bits(bitsOf(*this)));
}

std::optional<double> Extended::toFloat64() const {
  return floatWithBits<double>(soft::toFloat64Bits(bitsOf(*this)));
}

std::int64_t Extended::toInt64() const { return soft::toInt64(bitsOf(*this)); }

}  // namespace vexar
