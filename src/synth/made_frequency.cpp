#include "synth/made_frequency.h"

#include "synth/radio_constants.h"

namespace vexar {
namespace {

// The units are kFrequencyUnitKHz / R kHz: the step 0.75 / R MHz, the
// receive offset times R and one MHz times R are each whole numbers of them.
constexpr std::uint64_t kUnitsPerStep = kReferenceKHz / kFrequencyUnitKHz;
constexpr std::uint64_t kOffsetUnitsPerR = kReceiveOffsetKHz / kFrequencyUnitKHz;
constexpr std::uint64_t kUnitsPerR = kKHzPerMHz / kFrequencyUnitKHz;

}  // namespace

MadeFrequency madeFrequency(std::uint64_t r, std::uint64_t n, std::uint64_t a,
                            Synthesizer synthesizer) {
  const std::uint64_t ratio = kPrescalerModulus * n + a;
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
