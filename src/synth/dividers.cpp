#include "synth/dividers.h"

#include "numbers/field_rounding.h"
#include "numbers/extended.h"

namespace vexar {
namespace {

constexpr float kReceiveOffset = 21.6f;  // bits 41ACCCCD
constexpr float kReferenceFrequency = 0.75f;

}  // namespace

std::int16_t computeReferenceDivider(float step) {
  return roundToInt16(Extended::fromFloat32(kReferenceFrequency) / Extended::fromFloat32(step),
                      ErrorPlace::referenceDivider);
}

DividerSet computeDividers(std::int16_t r, float frequency, float step, Synthesizer synthesizer) {
  const Extended stepValue = Extended::fromFloat32(step);
  Extended synthesizerFrequency = Extended::fromFloat32(frequency);
  if (synthesizer == Synthesizer::receive) {
    synthesizerFrequency = synthesizerFrequency - Extended::fromFloat32(kReceiveOffset);
  }
  const Extended sixtyFour = Extended::fromInt(64);
  DividerSet dividers;
  dividers.r = r;
  dividers.n = roundToFloat32((synthesizerFrequency / (sixtyFour * stepValue)).floor(),
                              ErrorPlace::mainDivider);
  // A comes from the rounded ratio and the stored N, so it reaches 64 where
  // the ratio lies just below a multiple of 64.
  const Extended ratio = synthesizerFrequency / stepValue;
  dividers.a = roundToInt16(ratio - sixtyFour * Extended::fromFloat32(dividers.n),
                            ErrorPlace::swallowCount);
  return dividers;
}

}  // namespace vexar
