#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "synth/dividers.h"

namespace vexar {

// The texts of what the dividers make, the one form every command shows:
// the exact value rounded to the decimals asked, to the nearest, ties to
// even. 146.3203125 MHz to six decimals is "146.320312".

// numerator / denominator in units of 10^-decimals, rounded as above. The
// denominator is not 0.
std::uint64_t scaledQuotient(std::uint64_t numerator, std::uint64_t denominator, int decimals);

// numerator / denominator with exactly that many decimals, rounded as above.
std::string exactDecimal(std::uint64_t numerator, std::uint64_t denominator, int decimals);

// The frequency (64 N + A) x 0.75 / R MHz that R, N and A make, plus the
// 21.6 MHz of the receive synthesizer, in units of 10^-decimals MHz; none
// for an R of 0 or less or a negative N or A.
std::optional<std::uint64_t> madeFrequencyUnits(std::int64_t r, std::int64_t n, std::int64_t a,
                                                Synthesizer synthesizer, int decimals);
std::optional<std::uint64_t> madeFrequencyUnits(const DividerSet& dividers, Synthesizer synthesizer,
                                                int decimals);

// That frequency in MHz with exactly that many decimals: "147.125000".
std::optional<std::string> madeFrequencyText(std::int64_t r, std::int64_t n, std::int64_t a,
                                             Synthesizer synthesizer, int decimals);
std::optional<std::string> madeFrequencyText(const DividerSet& dividers, Synthesizer synthesizer,
                                             int decimals);

// The step 750 / R kHz in units of 10^-decimals kHz, and as a text with
// exactly that many decimals; none for an R of 0 or less.
std::optional<std::uint64_t> madeStepUnits(std::int64_t r, int decimals);
std::optional<std::string> madeStepText(std::int64_t r, int decimals);

}  // namespace vexar
