#include "recover/record_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "converted/frequency_gap.h"
#include "numbers/uint128.h"
#include "plan/channel_line_layout.h"
#include "run/run_steps.h"
#include "synth/made_frequency.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

constexpr std::size_t kStepColumns = kChannelFields[kStepField].width;
constexpr std::size_t kFrequencyColumns = kChannelFields[kTransmitField].width;
// ".1234567" fills a frequency field; a step of 5 columns needs no finer
// grid than 1E-10 to reach the smallest step whose R fits 16 bits.
constexpr int kMostFrequencyDecimals = 7;
constexpr int kMostStepDecimals = 10;
constexpr std::uint64_t kMostStepDigits = 99999;
// The grid points that a blank step's interval, 10 MHz wide, is searched
// for at one number of decimals; more are never needed.
constexpr std::uint64_t kMostBlankStepPoints = 1000;

// digits x 10^-decimals as the shortest decimal text: 1465200 with 4 is
// "146.52", 5 with 3 is ".005".
std::string decimalFieldText(std::uint64_t digits, int decimals) {
  std::string text = decimalText(static_cast<std::int64_t>(digits), decimals);
  if (text.size() > 2 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return text;
}

// The shorter of the point form and the exponent form: ".0125", "75E-5".
std::string stepText(std::uint64_t digits, int decimals) {
  const std::string point = decimalFieldText(digits, decimals);
  if (decimals == 0) return point;
  const std::string exponent = std::to_string(digits) + "E-" + std::to_string(decimals);
  return exponent.size() < point.size() ? exponent : point;
}

// The run's values of a line that holds the texts alone; none where they
// stop the run.
std::optional<ChannelStep> valuesOf(const std::string& stepText, FieldIndex field,
                                    const std::string& text) {
  ChannelFieldTexts texts;
  texts[kStepField] = stepText;
  texts[field] = text;
  const LineValues values = channelValuesOf(layOutChannelLine(texts));
  if (values.failure) return std::nullopt;
  return values.step;
}

std::optional<std::int16_t> referenceDividerOf(const std::string& stepText) {
  const std::optional<ChannelStep> values = valuesOf(stepText, kStepField, stepText);
  if (!values) return std::nullopt;
  return values->receive.r;
}

// A frequency as an exact fraction: units / unitsPerMHz MHz.
struct Fraction {
  std::uint64_t units = 0;
  std::uint64_t unitsPerMHz = 1;
};

// |digits x 10^-decimals - target|, times 10^7 x unitsPerMHz: comparable
// among the texts of one target.
UInt128 distanceTo(const Fraction& target, std::uint64_t digits, int decimals) {
  const UInt128 text =
      multiplyWide(digits * decimalScale(kMostFrequencyDecimals - decimals), target.unitsPerMHz);
  const UInt128 made = multiplyWide(target.units, decimalScale(kMostFrequencyDecimals));
  return text < made ? made - text : text - made;
}

struct FrequencyCandidate {
  std::string text;
  UInt128 distance;
};

// A little more than the relative distance from a value to its 32-bit
// float (half a unit in the last of its 24 bits), by which a text's value
// may lie beyond the values whose floats give the dividers.
constexpr double kFloatMargin = 1.0 / (1 << 22);

// The values in MHz, a little wide, in which the ratio x = (frequency, less
// the receive offset) / step gives N = floor(x / 64) and A = x - 64 N
// rounded, ties to even; which of its texts truly do, the run tells.
struct Interval {
  double low = 0;
  double high = 0;
  // How much wider it is on each side than the values whose floats give
  // them.
  double margin = 0;
};

Interval frequencyInterval(float step, const StoredDividers& dividers, Synthesizer synthesizer) {
  const double multiple = static_cast<double>(kPrescalerModulus) * dividers.n;
  const double a = dividers.a;
  double low = multiple + a - 0.5;
  double high = multiple + a + 0.5;
  if (dividers.a == 0) low = multiple;
  if (dividers.a == kLargestA) high = multiple + static_cast<double>(kLargestA);
  const double offset =
      synthesizer == Synthesizer::receive ? static_cast<double>(kReceiveOffsetMHz) : 0.0;
  low = low * step + offset;
  high = high * step + offset;
  const double margin = kFloatMargin * (std::fabs(high) + 1);
  return {low - margin, high + margin, margin};
}

class FrequencySearch {
 public:
  FrequencySearch(const std::string& stepText, const StoredDividers& dividers,
                  Synthesizer synthesizer)
      : stepText_(stepText), dividers_(dividers), synthesizer_(synthesizer) {}

  bool gives(const std::string& text) const {
    const FieldIndex field = synthesizer_ == Synthesizer::receive ? kReceiveField : kTransmitField;
    const std::optional<ChannelStep> values = valuesOf(stepText_, field, text);
    if (!values) return false;
    const DividerSet& got =
        synthesizer_ == Synthesizer::receive ? values->receive : values->transmit;
    return got.n == static_cast<float>(dividers_.n) &&
           got.a == static_cast<std::int16_t>(dividers_.a);
  }

  // The texts of the grid of that many decimals in the interval: those
  // next to the point, within the interval's margin and a step of the grid
  // (the text nearest the point that gives the record is among them), or
  // every one.
  void addTexts(const Interval& interval, double point, int decimals, bool every,
                const Fraction& target, std::vector<FrequencyCandidate>& found) const {
    const double scale = static_cast<double>(decimalScale(decimals));
    double first = std::floor((point - interval.margin) * scale) - 1;
    double last = std::ceil((point + interval.margin) * scale) + 1;
    if (every) {
      first = std::ceil(interval.low * scale);
      last = std::floor(interval.high * scale);
      if (last - first > static_cast<double>(kMostBlankStepPoints)) return;
    }
    for (double k = std::max(first, 0.0); k <= last; ++k) {
      const double value = k / scale;
      if (value < interval.low || value > interval.high) continue;
      const auto digits = static_cast<std::uint64_t>(k);
      // A coarser grid has the text.
      if (decimals > 0 && digits % 10 == 0) continue;
      const std::string text = decimalFieldText(digits, decimals);
      if (text.size() > kFrequencyColumns || !gives(text)) continue;
      found.push_back({text, distanceTo(target, digits, decimals)});
    }
  }

 private:
  const std::string& stepText_;
  StoredDividers dividers_;
  Synthesizer synthesizer_;
};

bool shorterThenNearer(const FrequencyCandidate& a, const FrequencyCandidate& b) {
  if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
  return a.distance < b.distance;
}

bool nearerThenShorter(const FrequencyCandidate& a, const FrequencyCandidate& b) {
  if (a.distance < b.distance || b.distance < a.distance) return a.distance < b.distance;
  return a.text.size() < b.text.size();
}

}  // namespace

std::vector<std::string> stepTextsOf(int r) {
  if (r <= 0) return {};
  const double reference = static_cast<double>(kReferenceMHz);
  const double target = reference / r;
  const double low = reference / (r + 0.5) * (1 - kFloatMargin);
  const double high = reference / (r - 0.5) * (1 + kFloatMargin);
  struct Candidate {
    double distance;
    std::string text;
  };
  std::vector<Candidate> candidates;
  for (int decimals = 0; decimals <= kMostStepDecimals; ++decimals) {
    const double scale = static_cast<double>(decimalScale(decimals));
    const double first = std::max(1.0, std::ceil(low * scale));
    const double last = std::min(static_cast<double>(kMostStepDigits), std::floor(high * scale));
    for (double k = first; k <= last; ++k) {
      const auto digits = static_cast<std::uint64_t>(k);
      if (decimals > 0 && digits % 10 == 0) continue;
      std::string text = stepText(digits, decimals);
      if (text.size() > kStepColumns || referenceDividerOf(text) != r) continue;
      candidates.push_back({std::fabs(k / scale - target), std::move(text)});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
    return a.text < b.text;
  });
  std::vector<std::string> texts;
  for (Candidate& candidate : candidates) texts.push_back(std::move(candidate.text));
  return texts;
}

std::optional<std::string> frequencyTextOf(const std::string& stepText,
                                           const StoredDividers& dividers,
                                           Synthesizer synthesizer) {
  const std::optional<ChannelStep> stepValues = valuesOf(stepText, kStepField, stepText);
  if (!stepValues) return std::nullopt;
  const FrequencySearch search(stepText, dividers, synthesizer);
  const Interval interval = frequencyInterval(stepValues->record.step, dividers, synthesizer);
  const bool blankStep = stepValues->receive.r <= 0;
  Fraction target;
  if (blankStep) {
    // The middle of the ratios, in quarters: 64 N + A, or a quarter past
    // 64 N for A = 0 and a quarter before 64 (N + 1) for A = 64; times the
    // step of 10 MHz, plus the offset of 21.6 MHz for receive.
    std::uint64_t quarters = 4 * (kPrescalerModulus * dividers.n + dividers.a);
    if (dividers.a == 0) quarters += 1;
    if (dividers.a == kLargestA) quarters -= 1;
    const bool receive = synthesizer == Synthesizer::receive;
    target = {quarters * 100 + (receive ? kReceiveOffsetKHz / 25 : 0), 40};
  } else {
    const MadeFrequency made = madeFrequency(static_cast<std::uint64_t>(stepValues->receive.r),
                                             dividers.n, dividers.a, synthesizer);
    const std::optional<std::string> own = madeFrequencyText(made);
    if (own && own->size() <= kFrequencyColumns && search.gives(*own)) return own;
    target = {made.units, made.unitsPerMHz};
  }
  const double point =
      std::clamp(static_cast<double>(target.units) / static_cast<double>(target.unitsPerMHz),
                 interval.low, interval.high);
  // The decimals that fit the field beside the whole MHz: ".1234567",
  // "146.5200"; more would only be cut.
  const std::size_t wholeDigits =
      interval.low < 1 ? 0 : std::to_string(static_cast<std::uint64_t>(interval.low)).size();
  const int mostDecimals = std::max(0, kMostFrequencyDecimals - static_cast<int>(wholeDigits));
  std::vector<FrequencyCandidate> found;
  for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
    search.addTexts(interval, point, decimals, blankStep, target, found);
    if (blankStep && !found.empty()) break;
  }
  if (found.empty()) return std::nullopt;
  return std::min_element(found.begin(), found.end(),
                          blankStep ? shorterThenNearer : nearerThenShorter)
      ->text;
}

RecordTextsSearch RecordTextFinder::textsOf(const StoredDividers& receive,
                                            const StoredDividers& transmit) {
  const std::uint32_t r = receive.r;
  if (r == 0) {
    const std::optional<std::string> tx = frequencyTextOf("", transmit, Synthesizer::transmit);
    const std::optional<std::string> rx = frequencyTextOf("", receive, Synthesizer::receive);
    if (tx && rx) return {RecordTexts{"", *tx, *rx}, {}};
    return {std::nullopt, "under a blank step (R 0) no frequency text of 8 columns gives the " +
                              std::string(!rx ? "receive" : "transmit") + " record"};
  }
  auto cached = stepTexts_.find(r);
  if (cached == stepTexts_.end()) {
    cached = stepTexts_.emplace(r, stepTextsOf(static_cast<int>(r))).first;
  }
  const std::vector<std::string>& steps = cached->second;
  if (steps.empty()) {
    return {std::nullopt, "no step text of 5 columns gives R " + std::to_string(r)};
  }
  for (const std::string& step : steps) {
    const std::optional<std::string> tx = frequencyTextOf(step, transmit, Synthesizer::transmit);
    if (!tx) continue;
    const std::optional<std::string> rx = frequencyTextOf(step, receive, Synthesizer::receive);
    if (rx) return {RecordTexts{step, *tx, *rx}, {}};
  }
  return {std::nullopt, "under no step text of 5 columns that gives R " + std::to_string(r) +
                            " do frequency texts of 8 columns give both records"};
}

}  // namespace vexar
