#include "synth/dividers.h"

#include "numbers/field_rounding.h"
#include "numbers/extended.h"

namespace vexar {
namespace {

constexpr float kReceiveOffset = 21.6f;  // bits 41ACCCCD
constexpr float kReferenceFrequency = 0.75f;

}  // namespace

std::int16_t computeReferenceDivider(float step) {
  // The constants are converted once: every channel line computes dividers.
  static const Extended referenceFrequency = Extended::fromFloat32(kReferenceFrequency);
  return roundToInt16(referenceFrequency / Extended::fromFloat32(step),
                      ErrorPlace::referenceDivider);
}

DividerSet computeDividers(std::int16_t r, float frequency, float step, Synthesizer synthesizer) {
  static const Extended receiveOffset = Extended::fromFloat32(kReceiveOffset);
  static const Extended sixtyFour = Extended::fromInt(64);
  const Extended stepValue = Extended::fromFloat32(step);
  Extended synthesizerFrequency = Extended::fromFloat32(frequency);
  if (synthesizer == Synthesizer::receive) {
    synthesizerFrequency = synthesizerFrequency - receiveOffset;
  }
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
