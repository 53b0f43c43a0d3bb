#include "check/frequency_text.h"

#include "check/swallow_way_out.h"
#include "converted/frequency_gap.h"
#include "errors/run_error.h"
#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"
#include "numbers/uint128.h"
#include "run/run_steps.h"
#include "synth/made_frequency.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

constexpr int kHzDecimals = 6;

const ChannelField& frequencyField(Synthesizer synthesizer) {
  return kChannelFields[synthesizer == Synthesizer::receive ? kReceiveField : kTransmitField];
}

// Works on a copy, so the caller's record stays as it is. The rounding to a 32-bit float can throw
// a RunError when the value is too large.
ChannelRecord withFrequencyText(std::string_view text, const ChannelRecord& record,
                                Synthesizer synthesizer) {
  ChannelRecord changed = record;
  float& frequency =
      synthesizer == Synthesizer::receive ? changed.rxFrequency : changed.txFrequency;
  frequency = roundToFloat32(numericValue(text), frequencyField(synthesizer).overflowPlace);
  return changed;
}

// The texts of at most the field's columns nearest hz: the one rounded half
// up first, then its neighbour on the other side.
std::optional<std::string> nearestText(std::int64_t hz, std::size_t columns, bool other) {
  // In an 8-column field 146520833 Hz has 3 whole digits, which leaves 4 decimals and a unit of
  // 100 Hz. The remainder of 33 is below 50, so the first text is "146.5208" and the other one
  // "146.5209".
  const std::size_t whole = std::to_string(hz / static_cast<std::int64_t>(decimalScale(kHzDecimals))).size();
  if (whole > columns) return std::nullopt;
  const int decimals = whole + 1 >= columns ? 0 : static_cast<int>(columns - whole - 1);
  const auto unit = static_cast<std::int64_t>(decimalScale(kHzDecimals - decimals));
  const std::int64_t down = hz / unit;
  const bool upNearer = hz - down * unit >= unit / 2;
  const std::int64_t value = upNearer != other ? down + 1 : down;
  std::string text = decimalText(value, decimals);
  if (text.size() > columns) return std::nullopt;
  return text;
}

}  // namespace

std::optional<DividerSet> dividersOfFrequencyText(std::string_view text,
                                                  const ChannelRecord& record,
                                                  Synthesizer synthesizer) {
  // The step is converted inside the try as well, so an error from the step, the frequency or the
  // dividers ends the same way: this text gives no dividers.
  try {
    const ChannelRecord changed = withFrequencyText(text, record, synthesizer);
    return channelDividers(changed, computeReferenceDivider(changed.step), synthesizer);
  } catch (const RunError&) {
    return std::nullopt;
  }
}

bool makesFrequency(const DividerSet& dividers, std::int64_t hz, Synthesizer synthesizer) {
  if (dividers.r <= 0 || dividers.n < 0 || dividers.a < 0 || hz < 0 ||
      dividers.n > static_cast<float>(kLargestN)) {
    return false;
  }
  const MadeFrequency made =
      madeFrequency(static_cast<std::uint64_t>(dividers.r), static_cast<std::uint64_t>(dividers.n),
                    static_cast<std::uint64_t>(dividers.a), synthesizer);
  // Both sides are multiplied out instead of divided, so equality is exact: 879150 units at 6000
  // per MHz match 146525000 Hz, as both products are 879150000000.
  const UInt128 madeHz = multiplyWide(made.units, decimalScale(kHzDecimals));
  const UInt128 asked = multiplyWide(static_cast<std::uint64_t>(hz), made.unitsPerMHz);
  return !(madeHz < asked) && !(asked < madeHz);
}

std::optional<FrequencyText> chooseFrequencyText(std::int64_t hz, const ChannelRecord& record,
                                                 Synthesizer synthesizer) {
  if (hz < 0) return std::nullopt;
  const std::size_t columns = frequencyField(synthesizer).width;
  FrequencyText chosen;
  chosen.text = decimalText(hz, kHzDecimals);
  std::optional<DividerSet> dividers;
  if (chosen.text.size() <= columns) {
    dividers = dividersOfFrequencyText(chosen.text, record, synthesizer);
    // A text that fits already states the frequency exactly, so when it fails no rounded one is
    // tried.
    if (!dividers || !makesFrequency(*dividers, hz, synthesizer)) return std::nullopt;
  } else {
    chosen.rounded = true;
    for (const bool other : {false, true}) {
      const std::optional<std::string> text = nearestText(hz, columns, other);
      if (!text) continue;
      dividers = dividersOfFrequencyText(*text, record, synthesizer);
      if (dividers && makesFrequency(*dividers, hz, synthesizer)) {
        chosen.text = *text;
        break;
      }
      // Without the reset, the dividers of a rejected text would pass the test after the loop.
      dividers.reset();
    }
    if (!dividers) return std::nullopt;
  }
  if (dividers->a != kLargestA) return chosen;
  // The chosen text has already been through the same conversion without an error, so converting
  // it again outside a try does not throw.
  const SwallowWayOut way =
      findSwallowWayOut(withFrequencyText(chosen.text, record, synthesizer), *dividers, synthesizer);
  if (way.text) {
    const std::optional<DividerSet> out = dividersOfFrequencyText(*way.text, record, synthesizer);
    // The proposed text is accepted only if its own dividers have A = 0 and still make the same
    // frequency. Otherwise the first text stays and swallowKept tells the caller that the largest
    // A remains.
    if (out && out->a == 0 && makesFrequency(*out, hz, synthesizer)) {
      chosen.text = *way.text;
      chosen.wayOut = true;
      return chosen;
    }
  }
  chosen.swallowKept = true;
  return chosen;
}

}  // namespace vexar
