#include "synth/made_frequency.h"

namespace vexar {
namespace {

// The units are 1 / (40 R) MHz: 0.75 / R MHz is 30 of them and the receive
// offset 21.6 MHz is 864 R of them.
constexpr std::uint64_t kUnitsPerStep = 30;
constexpr std::uint64_t kOffsetUnitsPerR = 864;
constexpr std::uint64_t kUnitsPerR = 40;

}  // namespace

MadeFrequency madeFrequency(std::uint64_t r, std::uint64_t n, std::uint64_t a,
                            Synthesizer synthesizer) {
  const std::uint64_t ratio = 64 * n + a;
  MadeFrequency made;
  const std::uint64_t offset = synthesizer == Synthesizer::receive ? kOffsetUnitsPerR * r : 0;
  made.units = kUnitsPerStep * ratio + offset;
  made.unitsPerMHz = kUnitsPerR * r;
  return made;
}

std::uint64_t decimalScale(int decimals) {
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}

}  // namespace vexar
