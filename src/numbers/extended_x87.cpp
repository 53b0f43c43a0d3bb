// The hardware form of Extended: every operation by the x87 unit through
// long double.
#include "numbers/extended.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numbers/extended_native.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double is not the x87 double-extended format here: "
              "configure with -DVEXAR_SOFT_EXTENDED=ON");

namespace vexar {
namespace {

// Toward minus infinity through rint: an integral value gives itself, so the
// rounded value is above x only for an x below 2^63 in magnitude, where one
// less is exact.
long double floorOf(long double x) {
  const long double nearest = std::rint(x);
  return nearest > x ? nearest - 1 : nearest;
}

// Every exception masked (bits 0-5), precision control (bits 8-9) 11 for
// 64 bits and rounding control (bits 10-11) 00 for to nearest.
constexpr std::uint16_t kCheckedControlBits = 0x0F3F;
constexpr std::uint16_t kMaskedSixtyFourBitsToNearest = 0x033F;

}  // namespace

void checkExtendedArithmetic() {
  std::uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  if ((control & kCheckedControlBits) == kMaskedSixtyFourBitsToNearest) return;
  std::fprintf(stderr,
               "vexar: the x87 unit is not set to 64-bit precision, rounding to nearest and "
               "exceptions masked "
               "(control word %04X); its results would be wrong, so nothing is done\n",
               static_cast<unsigned>(control));
  std::abort();
}

Extended Extended::fromInt(std::int64_t value) {
  return fromNative(static_cast<long double>(value));
}
Extended Extended::fromUnsigned(std::uint64_t value) {
  return fromNative(static_cast<long double>(value));
}
Extended Extended::fromFloat32(float value) {
  return fromNative(static_cast<long double>(value));
}

Extended operator+(Extended a, Extended b) {
  return fromNative(toNative(a) + toNative(b));
}
Extended operator-(Extended a, Extended b) {
  return fromNative(toNative(a) - toNative(b));
}
Extended operator*(Extended a, Extended b) {
  return fromNative(toNative(a) * toNative(b));
}
Extended operator/(Extended a, Extended b) {
  return fromNative(toNative(a) / toNative(b));
}
Extended Extended::operator-() const { return fromNative(-toNative(*this)); }

// The integral roundings all go through rint, which rounds to nearest under
// the checked control word with one frndint. floor and trunc in the library
// switch the rounding control back and forth, and nearbyint saves and restores
// the whole environment to keep the inexact flag, which no one reads here.
Extended Extended::floor() const { return fromNative(floorOf(toNative(*this))); }
// A NaN or an invalid encoding fails the comparison and meets frndint as it is.
Extended Extended::trunc() const {
  const long double x = toNative(*this);
  return fromNative(x < 0 ? -floorOf(-x) : floorOf(x));
}
Extended Extended::roundToIntegral() const { return fromNative(std::rint(toNative(*this))); }

bool operator==(Extended a, Extended b) { return toNative(a) == toNative(b); }
bool operator<(Extended a, Extended b) { return toNative(a) < toNative(b); }

std::optional<float> Extended::toFloat32() const {
  const float rounded = static_cast<float>(toNative(*this));
  if (std::isinf(rounded)) return std::nullopt;
  return rounded;
}

std::optional<double> Extended::toFloat64() const {
  const double rounded = static_cast<double>(toNative(*this));
  if (std::isinf(rounded)) return std::nullopt;
  return rounded;
}

// The value is integral, so rounding it to nearest converts it as truncation
// would, without changing the rounding control.
std::int64_t Extended::toInt64() const { return std::llrint(toNative(*this)); }

}  // namespace vexar
