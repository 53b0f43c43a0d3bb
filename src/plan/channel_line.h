#pragma once

#include <cstdint>
#include <string_view>

#include "plan/channel_fields.h"

namespace vexar {

// The six values of one channel line, at the widths the plan gives them.
struct ChannelRecord {
  float txFrequency = 0;
  float rxFrequency = 0;
  std::int16_t channel = 0;
  float step = 0;
  double firstTone = 0;
  double secondTone = 0;
};

// The characters of the line from the 1-based column on, at most length of
// them; empty when the line is shorter than column.
std::string_view columnText(std::string_view line, std::size_t column, std::size_t length);
// The characters of the field in the line.
std::string_view columnText(std::string_view line, const ChannelField& field);

// The record of a channel line, its fields converted in column order; a
// step of zero becomes 10. A field too large for its width stops the run
// with the overflow error at that field.
ChannelRecord parseChannelLine(std::string_view line);

}  // namespace vexar
