#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plan/channel_line.h"
#include "synth/dividers.h"

namespace vexar {

// Where a frequency field gives a synthesizer N and A = 64, the ratio lies
// just below 64 (N + 1); a text a little higher gives N + 1 and A = 0 for the
// same frequency. The search reads each candidate text by the run's own
// conversion, so what it tells holds exactly.
struct SwallowWayOut {
  // Whether the search could tell: the made frequency and every text near it
  // are 1 MHz or more, and the texts around it reach below and above the ratio.
  bool told = false;
  // The text of at most 8 columns nearest the made frequency that gives
  // N + 1 and A = 0, written with the decimals its columns hold; none when no
  // such text exists.
  std::optional<std::string> text;
  // The frequency made, in MHz to the Hz.
  std::string madeMhz;
};

SwallowWayOut findSwallowWayOut(const ChannelRecord& record, const DividerSet& dividers,
                                Synthesizer synthesizer);

// What tells that the field's text was written as such a way out: it gives
// A = 0, lies above the made frequency by less than one step, and the made
// frequency's own text gives A = 64. None for any other text.
std::optional<std::string> swallowWayOutNote(std::string_view fieldText,
                                             const ChannelRecord& record,
                                             const DividerSet& dividers, Synthesizer synthesizer);

}  // namespace vexar
