#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

inline constexpr std::size_t kSynthRecordSize = 8;

// What follows the last record of a synthesizer image.
inline constexpr std::string_view kSynthTrailer("\x00\xFF\xFF", 3);

// Whether the bytes begin with the trailer.
bool startsWithTrailer(const unsigned char* bytes, std::size_t size);

// R, N and A read back from the eight bytes of a record, unsigned: a byte
// never holds a negative value.
struct StoredDividers {
  std::uint32_t r = 0;
  std::uint32_t n = 0;
  std::uint32_t a = 0;
};

// The dividers of a record's bytes, or the index (0 to 7) of the first byte
// that should hold a 4-bit half and is above 15.
struct ReadBackRecord {
  StoredDividers dividers;
  std::optional<std::size_t> badNibble;
};

ReadBackRecord readBackSynthRecord(const std::array<unsigned char, kSynthRecordSize>& bytes);

// All eight values of the synthesizer's record, computed before any is shown
// or written; an N whose parts do not fit 16 bits stops the run with the
// overflow error.
SynthRecord encodeSynthRecord(const DividerSet& dividers, Synthesizer synthesizer);

// Appends the values of the synthesizer's record one byte at a time, in file
// order. A value outside 0 to 255 stops the run at that byte, telling which
// divider the byte holds a part of; the bytes before it stay.
void appendSynthRecord(ImageFile& image, const SynthRecord& record, Synthesizer synthesizer);

}  // namespace vexar
