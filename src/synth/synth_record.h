#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "files/image_file.h"
#include "errors/run_error.h"
#include "synth/dividers.h"

namespace vexar {

// The eight values of one image record, in file order: A in two nibbles, the
// low byte of N in two nibbles, the high byte of N, the low byte of R in two
// nibbles and the high byte of R. Each is written as one byte.
struct SynthRecord {
  std::array<std::int16_t, 8> values{};
};

// What follows the last record of a synthesizer image.
inline constexpr std::string_view kSynthTrailer("\x00\xFF\xFF", 3);

// All eight values, computed before any is shown or written; an N whose
// parts do not fit 16 bits stops the run with the overflow error.
SynthRecord encodeSynthRecord(const DividerSet& dividers);

// Appends the values one byte at a time, in file order. A value outside 0 to
// 255 stops the run at that byte, raised at place; the bytes before it stay.
void appendSynthRecord(ImageFile& image, const SynthRecord& record, ErrorPlace place);

}  // namespace vexar
