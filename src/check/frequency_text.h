#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plan/channel_line.h"
#include "synth/dividers.h"

namespace vexar {

// The dividers that the run gives the synthesizer for the text in its
// frequency field, the rest of the record as it is; none where the run stops.
std::optional<DividerSet> dividersOfFrequencyText(std::string_view text,
                                                  const ChannelRecord& record,
                                                  Synthesizer synthesizer);

// Whether the dividers make exactly hz, a whole number of Hz.
bool makesFrequency(const DividerSet& dividers, std::int64_t hz, Synthesizer synthesizer);

// The text that a frequency field is written with so that the run makes
// exactly hz at the record's step.
struct FrequencyText {
  std::string text;
  // The frequency's own decimal needs more than the field's 8 columns: the
  // text is the one of 8 columns that makes it.
  bool rounded = false;
  // The frequency's own text gives A = 64; the text is the one a little
  // higher that gives N + 1 and A = 0 for the same frequency.
  bool wayOut = false;
  // The text gives A = 64 and no text of 8 columns gives N + 1 and A = 0:
  // check warns of it.
  bool swallowKept = false;
};

// The frequency's decimal without trailing zeros where its columns hold it,
// else the nearest text that they hold; the A = 64 way out where there is
// one. None when no such text makes hz.
std::optional<FrequencyText> chooseFrequencyText(std::int64_t hz, const ChannelRecord& record,
                                                 Synthesizer synthesizer);

}  // namespace vexar
