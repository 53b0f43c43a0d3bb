#include "check/swallow_way_out.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "check/line_findings.h"
#include "converted/frequency_gap.h"
#include "errors/run_error.h"
#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"
#include "numbers/uint128.h"
#include "plan/channel_fields.h"
#include "run/run_steps.h"
#include "synth/made_frequency.h"
#include "synth/made_text.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

constexpr int kMostWrittenDecimals = 9;
// The texts tried lie within this many steps of the made frequency.
constexpr std::int64_t kStepsAround = 2;

const ChannelField& frequencyField(Synthesizer synthesizer) {
  return kChannelFields[synthesizer == Synthesizer::receive ? kReceiveField : kTransmitField];
}

std::int64_t ratioOf(const DividerSet& dividers) {
  return kPrescalerModulus * static_cast<std::int64_t>(dividers.n) + dividers.a;
}

// The dividers that the run gives the synthesizer for the text in its
// frequency field, the rest of the line as it is; none where the run stops.
std::optional<DividerSet> dividersOfText(std::string_view text, const ChannelRecord& record,
                                         std::int16_t r, Synthesizer synthesizer) {
  ChannelRecord changed = record;
  float& frequency =
      synthesizer == Synthesizer::receive ? changed.rxFrequency : changed.txFrequency;
  try {
    frequency = roundToFloat32(numericValue(text), frequencyField(synthesizer).overflowPlace);
    return channelDividers(changed, r, synthesizer);
  } catch (const RunError&) {
    return std::nullopt;
  }
}

// The whole number in units of 10^-decimals as a text with all those decimals.
std::string textWithDecimals(std::int64_t value, int decimals) {
  if (decimals == 0) return std::to_string(value);
  std::string text = decimalText(value, decimals);
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  text.append(static_cast<std::size_t>(decimals) - (text.size() - point - 1), '0');
  return text;
}

// Where a text's ratio lies against 64 (N + 1), in the order of the texts'
// values: below it (N or less), giving N + 1 and A = 0, or above.
enum class Side { below, wayOut, above };

// The search for one synthesizer's way out, over the texts with a given
// number of decimals: whole numbers c standing for c / 10^decimals MHz.
class WayOutSearch {
 public:
  WayOutSearch(const ChannelRecord& record, const DividerSet& dividers, Synthesizer synthesizer)
      : record_(record),
        dividers_(dividers),
        synthesizer_(synthesizer),
        made_(madeFrequency(static_cast<std::uint64_t>(dividers.r),
                            static_cast<std::uint64_t>(dividers.n) + 1, 0, synthesizer)),
        stepUnits_(madeFrequency(static_cast<std::uint64_t>(dividers.r), 0, 1,
                                 Synthesizer::transmit)
                       .units),
        columns_(static_cast<int>(frequencyField(synthesizer).width)) {}

  SwallowWayOut run() {
    SwallowWayOut result;
    const std::uint64_t lowest = made_.units - std::min(made_.units, kStepsAround * stepUnits_);
    if (lowest < made_.unitsPerMHz) return result;
    // A text with a point holds one column fewer digits; no other form of
    // a number of 1 or more says as much in as few columns.
    std::optional<Candidate> best;
    for (int decimals = columns_ - 2; decimals >= 0; --decimals) {
      const std::optional<std::optional<Candidate>> found = nearestWith(decimals);
      if (!found) return result;
      if (*found && (!best || nearer(**found, *best))) best = *found;
    }
    result.told = true;
    result.madeMhz =
        decimalText(static_cast<std::int64_t>(scaledQuotient(made_.units, made_.unitsPerMHz, 6)), 6);
    if (best) result.text = textWithDecimals(best->value, best->decimals);
    return result;
  }

 private:
  struct Candidate {
    std::int64_t value;
    int decimals;
  };

  std::int64_t scaled(std::uint64_t units, int decimals) const {
    return static_cast<std::int64_t>(units) * static_cast<std::int64_t>(decimalScale(decimals));
  }

  std::optional<Side> sideOf(std::int64_t value, int decimals) const {
    const std::optional<DividerSet> got =
        dividersOfText(textWithDecimals(value, decimals), record_, dividers_.r, synthesizer_);
    if (!got) return std::nullopt;
    if (got->n < dividers_.n + 1) return Side::below;
    return ratioOf(*got) > kPrescalerModulus * (static_cast<std::int64_t>(dividers_.n) + 1) ? Side::above
                                                                              : Side::wayOut;
  }

  // The first value above low whose side is at least side, with low below
  // it and high at it or beyond.
  std::optional<std::int64_t> firstReaching(Side side, std::int64_t low, std::int64_t high,
                                            int decimals) const {
    while (high - low > 1) {
      const std::int64_t middle = low + (high - low) / 2;
      const std::optional<Side> got = sideOf(middle, decimals);
      if (!got) return std::nullopt;
      (*got >= side ? high : low) = middle;
    }
    return high;
  }

  // The way out with the decimals nearest the made frequency: nothing when
  // the search cannot tell, an empty candidate when there is none.
  std::optional<std::optional<Candidate>> nearestWith(int decimals) const {
    const auto per = static_cast<std::int64_t>(made_.unitsPerMHz);
    const std::int64_t around = kStepsAround * static_cast<std::int64_t>(stepUnits_);
    const std::int64_t low = scaled(made_.units - static_cast<std::uint64_t>(around), decimals) / per;
    const std::int64_t high =
        (scaled(made_.units + static_cast<std::uint64_t>(around), decimals) + per - 1) / per;
    if (sideOf(low, decimals) != Side::below || sideOf(high, decimals) != Side::above) {
      return std::nullopt;
    }
    const std::optional<std::int64_t> first = firstReaching(Side::wayOut, low, high, decimals);
    if (!first) return std::nullopt;
    const std::optional<std::int64_t> pastLast = firstReaching(Side::above, *first - 1, high, decimals);
    if (!pastLast) return std::nullopt;
    // The columns hold the digits of a value below 10^(columns - 1) with a
    // point, 10^columns without.
    const auto limit = static_cast<std::int64_t>(decimalScale(columns_ - (decimals > 0 ? 1 : 0)));
    const std::int64_t last = std::min(*pastLast - 1, limit - 1);
    if (*first > last) return std::optional<Candidate>();
    // The made frequency is made / per in these units.
    const std::int64_t made = scaled(made_.units, decimals);
    std::int64_t value = made / per;
    if (made - value * per > per / 2) ++value;
    value = std::max(*first, std::min(last, value));
    return std::optional<Candidate>(Candidate{value, decimals});
  }

  // |value / 10^decimals - made| x per x 10^decimals.
  std::uint64_t distance(const Candidate& candidate) const {
    return static_cast<std::uint64_t>(
        std::llabs(candidate.value * static_cast<std::int64_t>(made_.unitsPerMHz) -
                   scaled(made_.units, candidate.decimals)));
  }

  bool nearer(const Candidate& a, const Candidate& b) const {
    return multiplyWide(distance(a), decimalScale(b.decimals)) <
           multiplyWide(distance(b), decimalScale(a.decimals));
  }

  const ChannelRecord& record_;
  DividerSet dividers_;
  Synthesizer synthesizer_;
  MadeFrequency made_;
  std::uint64_t stepUnits_;
  int columns_;
};

// Whether the written decimal lies above the made frequency by less than
// step units, compared exactly.
bool justAbove(const NumericText& written, const MadeFrequency& made, std::uint64_t stepUnits) {
  const int power = written.scale + written.exponent - written.significant;
  if (written.negative || power < -kMostWrittenDecimals || power > kMostWrittenDecimals) {
    return false;
  }
  // written x 10^k and made x 10^k, with k the written decimals
  const int decimals = power < 0 ? -power : 0;
  const std::uint64_t wholeScale = decimalScale(power > 0 ? power : 0);
  if (written.digits > UINT64_MAX / wholeScale) return false;
  const UInt128 writtenScaled = multiplyWide(written.digits * wholeScale, made.unitsPerMHz);
  return multiplyWide(made.units, decimalScale(decimals)) < writtenScaled &&
         writtenScaled < multiplyWide(made.units + stepUnits, decimalScale(decimals));
}

}  // namespace

SwallowWayOut findSwallowWayOut(const ChannelRecord& record, const DividerSet& dividers,
                                Synthesizer synthesizer) {
  // At the largest N or past it there is no N + 1 to go to.
  if (dividers.r <= 0 || dividers.n < 0 || dividers.n >= static_cast<float>(kLargestN) ||
      dividers.a != 64) {
    return {};
  }
  return WayOutSearch(record, dividers, synthesizer).run();
}

std::optional<std::string> swallowWayOutNote(std::string_view fieldText,
                                             const ChannelRecord& record,
                                             const DividerSet& dividers, Synthesizer synthesizer) {
  if (dividers.r <= 0 || dividers.a != 0 || dividers.n < 1 ||
      dividers.n > static_cast<float>(kLargestN)) {
    return std::nullopt;
  }
  const NumericText written = scanNumericText(fieldText);
  if (written.radix || written.significant > 18) return std::nullopt;
  const auto r = static_cast<std::uint64_t>(dividers.r);
  const MadeFrequency made =
      madeFrequency(r, static_cast<std::uint64_t>(dividers.n), 0, synthesizer);
  const std::uint64_t stepUnits = madeFrequency(r, 0, 1, Synthesizer::transmit).units;
  if (!justAbove(written, made, stepUnits)) return std::nullopt;
  const std::optional<std::string> madeText = madeFrequencyText(made);
  if (!madeText) return std::nullopt;
  const std::optional<DividerSet> fromMade =
      dividersOfText(*madeText, record, dividers.r, synthesizer);
  if (!fromMade || fromMade->a != 64 || fromMade->n != dividers.n - 1) return std::nullopt;
  const std::optional<FrequencyGap> gap = frequencyGap(fieldText, dividers, synthesizer);
  if (!gap) return std::nullopt;
  const std::string which = synthesizer == Synthesizer::receive ? "receive" : "transmit";
  const std::string read = quoted(withoutOuterBlanks(fieldText.substr(0, written.length)));
  return "the " + which + " frequency " + read + " lies " + decimalText(gap->gapHz, 3) +
         " kHz above the " + decimalText(gap->madeHz, 6) + " MHz it makes, with N = " +
         std::to_string(static_cast<long>(dividers.n)) + ", A = 0: written " + quoted(*madeText) +
         ", the frequency would give N = " + std::to_string(static_cast<long>(fromMade->n)) +
         ", A = 64";
}

}  // namespace vexar
