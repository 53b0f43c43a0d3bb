#pragma once

#include <cstdio>
#include <string>

#include "numbers/extended.h"

namespace vexar {

// "SSSS XXXXXXXXXXXXXXXX": sign and exponent, then the significand, in hex.
inline std::string hex(Extended value) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X %016llX", value.signExponent(),
                static_cast<unsigned long long>(value.significand()));
  return text;
}

}  // namespace vexar
