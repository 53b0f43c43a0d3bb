#pragma once

#include <cstdint>

namespace vexar {

// One synthesizer's dividers for one channel: the reference divider R, the
// main divider N (an integer held as a 32-bit float) and the swallow count A.
struct DividerSet {
  std::int16_t r = 0;
  float n = 0;
  std::int16_t a = 0;
};

enum class Synthesizer { receive, transmit };

// R = 0.75 / step, rounded; the same for both synthesizers of a channel.
std::int16_t computeReferenceDivider(float step);

// N and A for the frequency (for receive, 21.6 below it), with R as given:
// the ratio x = frequency / step splits into N = floor(x / 64) and A = x - 64N.
// Out-of-range values stop the run with the overflow error.
DividerSet computeDividers(std::int16_t r, float frequency, float step, Synthesizer synthesizer);

}  // namespace vexar
