#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "synth/synth_record.h"

namespace vexar {

// numerator / denominator with that many decimals, rounded to nearest from
// the exact quotient, ties to even. The denominator is not 0.
std::string exactDecimal(std::uint64_t numerator, std::uint64_t denominator, int decimals);

// The step 750 / R kHz to four decimals; none for R = 0.
std::optional<std::string> stepKhz(std::uint32_t r);

// The frequency (64N + A) x 0.75 / R MHz that the dividers make, plus the
// receive synthesizer's 21.6 MHz when receive, to six decimals; none for R = 0.
std::optional<std::string> frequencyMhz(const StoredDividers& dividers, bool receive);

}  // namespace vexar
