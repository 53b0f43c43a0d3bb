#pragma once

// The hardware form of Extended: the value as the x87 unit's long double and
// back, bit for bit. Only for builds where long double is that format.

#include <cstdint>
#include <cstring>

#include "numbers/extended.h"

namespace vexar {

inline long double toNative(Extended value) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = value.significand();
  const std::uint16_t signExponent = value.signExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double native;
  std::memcpy(&native, bytes, sizeof native);
  return native;
}

inline Extended fromNative(long double native) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &native, sizeof native);
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return Extended::fromBits(signExponent, significand);
}

}  // namespace vexar
