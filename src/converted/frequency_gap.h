#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "synth/dividers.h"
#include "synth/made_frequency.h"

namespace vexar {

// How far the frequency that a synthesizer makes, (64 N + A) x 0.75 / R MHz
// (plus 21.6 MHz for receive), lies from the frequency as written, both
// exact: Hz rounded to the nearest, the made one ties to even as every
// made-frequency text.
struct FrequencyGap {
  std::int64_t madeHz = 0;
  std::int64_t gapHz = 0;  // written less made
  bool beyondOneHz = false;
};

// Nothing for an R of 0 or less, a negative N or A, a field not written in
// decimal, or a value far beyond any radio's.
std::optional<FrequencyGap> frequencyGap(std::string_view fieldText, const DividerSet& dividers,
                                         Synthesizer synthesizer);

// The shortest decimal text of a made frequency, in MHz, if it has one of
// at most 9 decimals: 147.125 MHz is "147.125", 144 MHz is "144".
std::optional<std::string> madeFrequencyText(const MadeFrequency& made);

// The value in units of 10^-places as a decimal without trailing zeros:
// 146525000 with 6 places is "146.525".
std::string decimalText(std::int64_t value, int places);

}  // namespace vexar
