#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "numbers/extended.h"
#include "numbers/soft_extended.h"

namespace vexar {

// "SSSS XXXXXXXXXXXXXXXX": sign and exponent, then the significand, in hex.
inline std::string hex(Extended value) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X %016llX", value.signExponent(),
                static_cast<unsigned long long>(value.significand()));
  return text;
}

inline std::string hex(soft::ExtendedBits value) {
  return hex(Extended::fromBits(value.signExponent, value.significand));
}

// The bits of a float in hex, or "overflow" when empty.
inline std::string hexBits(std::optional<std::uint64_t> bits) {
  if (!bits) return "overflow";
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(*bits));
  return text;
}

}  // namespace vexar
