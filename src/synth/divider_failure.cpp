#include "synth/divider_failure.h"

namespace vexar {
namespace {

// The reason's bits: the limit, the value, then the synthesizer (0 for none);
// the top bit marks a reason of the dividers, so that none of them is 0.
constexpr unsigned kValueShift = 1;
constexpr unsigned kSynthesizerShift = 3;
constexpr std::uint8_t kDividerReason = 0x80;

unsigned synthesizerBits(const std::optional<Synthesizer>& synthesizer) {
  if (!synthesizer) return 0;
  return *synthesizer == Synthesizer::receive ? 1 : 2;
}

}  // namespace

void raiseDividerFailure(int number, ErrorPlace place, const DividerFailure& failure) {
  const unsigned bits = static_cast<unsigned>(failure.limit) |
                        static_cast<unsigned>(failure.value) << kValueShift |
                        synthesizerBits(failure.synthesizer) << kSynthesizerShift;
  raiseRunError(number, place, static_cast<std::uint8_t>(kDividerReason | bits));
}

std::optional<DividerFailure> dividerFailureOf(const RunError& failure) {
  if (!(failure.reason & kDividerReason)) return std::nullopt;
  const unsigned bits = failure.reason;
  DividerFailure reason;
  reason.limit = static_cast<DividerLimit>(bits & 1);
  reason.value = static_cast<DividerValue>(bits >> kValueShift & 3);
  const unsigned synthesizer = bits >> kSynthesizerShift & 3;
  if (synthesizer != 0) {
    reason.synthesizer = synthesizer == 1 ? Synthesizer::receive : Synthesizer::transmit;
  }
  return reason;
}

}  // namespace vexar
