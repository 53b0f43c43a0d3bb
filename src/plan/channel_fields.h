#pragma once

#include <cstddef>
#include <iterator>

#include "errors/run_error.h"

namespace vexar {

// A field of a channel line: what it is called, where it lies, and where a
// value too large for it stops the run.
struct ChannelField {
  const char* name;
  std::size_t column;
  std::size_t width;
  ErrorPlace overflowPlace;
};

enum FieldIndex {
  kTransmitField,
  kReceiveField,
  kChannelNumberField,
  kStepField,
  kFirstToneField,
  kSecondToneField
};

// In column order, which is the order the line is read in.
inline constexpr ChannelField kChannelFields[] = {
    {"transmit frequency", 1, 8, ErrorPlace::transmitFrequencyField},
    {"receive frequency", 11, 8, ErrorPlace::receiveFrequencyField},
    {"channel", 22, 3, ErrorPlace::channelField},
    {"step", 37, 5, ErrorPlace::stepField},
    {"first tone", 50, 5, ErrorPlace::firstToneField},
    {"second tone", 61, 5, ErrorPlace::secondToneField},
};
static_assert(std::size(kChannelFields) == kSecondToneField + 1, "one field per FieldIndex");

}  // namespace vexar
