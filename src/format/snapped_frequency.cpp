#include "format/snapped_frequency.h"

#include <optional>

#include "converted/frequency_gap.h"
#include "errors/run_error.h"
#include "format/laid_out_line.h"
#include "plan/channel_line.h"
#include "run/run_steps.h"
#include "synth/made_frequency.h"

namespace vexar {
namespace {

bool sameDividers(const DividerSet& a, const DividerSet& b) {
  return a.r == b.r && a.n == b.n && a.a == b.a;
}

std::string nAndA(const DividerSet& dividers) {
  return "N = " + std::to_string(static_cast<long>(dividers.n)) +
         ", A = " + std::to_string(dividers.a);
}

// The text that writes the made frequency into a field of the width: the
// frequency's own shortest decimal text, where it has one that fits. The
// reason it cannot otherwise.
struct FieldText {
  // snapFrequencies takes an empty text as the sign of failure, so a text to be written must not
  // be empty.
  std::string text;
  std::string failure;
};

FieldText madeFrequencyFieldText(const MadeFrequency& made, std::int64_t madeHz,
                                 std::size_t width) {
  const std::optional<std::string> text = madeFrequencyText(made);
  if (!text) {
    return {{}, "the frequency it makes, " + decimalText(madeHz, 6) +
                    " MHz to the Hz, has no exact decimal text"};
  }
  if (text->size() > width) {
    return {{}, "the " + *text + " MHz it makes needs " + std::to_string(text->size()) +
                    " columns, and its field holds " + std::to_string(width)};
  }
  return {*text, {}};
}

}  // namespace

SnappedLine snapFrequencies(std::string_view line) {
  SnappedLine snapped{std::string(line), {}};
  for (const Synthesizer synthesizer : {Synthesizer::transmit, Synthesizer::receive}) {
    const LineValues values = channelValuesOf(snapped.line);
    if (values.failure) return snapped;
    const ChannelStep& step = values.step;
    const bool receive = synthesizer == Synthesizer::receive;
    const FieldIndex index = receive ? kReceiveField : kTransmitField;
    const ChannelField& field = kChannelFields[index];
    const DividerSet& dividers = receive ? step.receive : step.transmit;
    const std::string_view text = columnText(snapped.line, field);
    const std::optional<FrequencyGap> gap = frequencyGap(text, dividers, synthesizer);
    if (!gap || !gap->beyondOneHz) continue;

    ChannelFieldTexts texts = fieldNumberTexts(snapped.line);
    const std::string stays = std::string("the ") + (receive ? "receive" : "transmit") +
                              " frequency \"" + texts[index] + "\" stays: ";
    const MadeFrequency made =
        madeFrequency(static_cast<std::uint64_t>(dividers.r), static_cast<std::uint64_t>(dividers.n),
                      static_cast<std::uint64_t>(dividers.a), synthesizer);
    const FieldText written = madeFrequencyFieldText(made, gap->madeHz, field.width);
    const int column = static_cast<int>(field.column);
    if (written.text.empty()) {
      snapped.kept.push_back({column, stays + written.failure});
      continue;
    }
    texts[index] = written.text;
    std::string candidate = layOutOver(snapped.line, texts);
    const LineValues candidateValues = channelValuesOf(candidate);
    if (candidateValues.failure) {
      snapped.kept.push_back(
          {column, stays + "\"" + written.text + "\", the frequency it makes, stops the run"});
      continue;
    }
    const ChannelStep& after = candidateValues.step;
    const DividerSet& changed = receive ? after.receive : after.transmit;
    if (!sameDividers(after.receive, step.receive) ||
        !sameDividers(after.transmit, step.transmit)) {
      snapped.kept.push_back({column, stays + "\"" + written.text +
                                          "\", the frequency it makes, would give " +
                                          nAndA(changed) + " in place of " + nAndA(dividers)});
      continue;
    }
    snapped.line = std::move(candidate);
  }
  return snapped;
}

}  // namespace vexar
