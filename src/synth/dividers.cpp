#include "synth/dividers.h"

#include "numbers/extended.h"
#include "numbers/field_rounding.h"
#include "synth/divider_failure.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

DividerLimit limitPassedBy(Extended value) {
  return value < Extended() ? DividerLimit::smallest : DividerLimit::largest;
}

// The value rounded to 16 bits; beyond them the run stops with the overflow
// error at place, telling which value of which synthesizer passed which end.
std::int16_t dividerInt16(Extended value, ErrorPlace place, std::optional<Synthesizer> synthesizer,
                          DividerValue which) {
  const std::optional<std::int16_t> rounded = tryRoundToInt16(value);
  if (!rounded) {
    raiseDividerFailure(error::kOverflow, place, {synthesizer, which, limitPassedBy(value)});
  }
  return *rounded;
}

}  // namespace

std::int16_t computeReferenceDivider(float step) {
  // The constants are converted once: every channel line computes dividers.
  static const Extended reference = Extended::fromFloat32(kReferenceMHz);
  return dividerInt16(reference / Extended::fromFloat32(step), ErrorPlace::referenceDivider,
                      std::nullopt, DividerValue::r);
}

DividerSet computeDividers(std::int16_t r, float frequency, float step, Synthesizer synthesizer) {
  static const Extended receiveOffset = Extended::fromFloat32(kReceiveOffsetMHz);
  static const Extended modulus = Extended::fromInt(kPrescalerModulus);
  const Extended stepValue = Extended::fromFloat32(step);
  Extended synthesizerFrequency = Extended::fromFloat32(frequency);
  if (synthesizer == Synthesizer::receive) {
    synthesizerFrequency = synthesizerFrequency - receiveOffset;
  }
  DividerSet dividers;
  dividers.r = r;
  const Extended n = (synthesizerFrequency / (modulus * stepValue)).floor();
  const std::optional<float> storedN = n.toFloat32();
  if (!storedN) {
    raiseDividerFailure(error::kOverflow, ErrorPlace::mainDivider,
                        {synthesizer, DividerValue::n, limitPassedBy(n)});
  }
  dividers.n = *storedN;
  // A comes from the rounded ratio and the stored N, so it reaches 64 where
  // the ratio lies just below a multiple of 64.
  const Extended ratio = synthesizerFrequency / stepValue;
  dividers.a = dividerInt16(ratio - modulus * Extended::fromFloat32(dividers.n),
                            ErrorPlace::swallowCount, synthesizer, DividerValue::a);
  return dividers;
}

}  // namespace vexar
