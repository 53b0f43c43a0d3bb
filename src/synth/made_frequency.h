#pragma once

#include <cstdint>

#include "synth/dividers.h"

namespace vexar {

// The frequency that a synthesizer's dividers make, (64 N + A) x 0.75 / R MHz,
// plus the 21.6 MHz that the receive synthesizer works below the receive
// frequency: exactly units / unitsPerMHz MHz. R must be above 0.
struct MadeFrequency {
  std::uint64_t units = 0;
  std::uint64_t unitsPerMHz = 0;
};

MadeFrequency madeFrequency(std::uint64_t r, std::uint64_t n, std::uint64_t a,
                            Synthesizer synthesizer);

// 10^decimals, decimals 0 to 19: the scale of a frequency held as a whole
// number of 10^-decimals.
std::uint64_t decimalScale(int decimals);

}  // namespace vexar
