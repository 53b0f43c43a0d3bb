#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "synth/synth_record.h"

namespace vexar {

// The records of one plan line: its receive and transmit record, as the
// images hold them.
struct RecordPair {
  std::array<unsigned char, kSynthRecordSize> receiveBytes{};
  std::array<unsigned char, kSynthRecordSize> transmitBytes{};
  StoredDividers receive;
  StoredDividers transmit;
};

// The record pairs of the two synthesizer images up to their trailers, as
// decode walks them; or why a run writes no such images (empty when it
// does), "FILE: WHY".
struct SynthContents {
  std::vector<RecordPair> pairs;
  std::string refusal;
};
SynthContents readSynthContents(platform::FileSystem& files, const std::string& receive,
                                const std::string& transmit);

// The codes of the tone image up to the fill that ends a chip's dump, how
// many there are (of more than the 255 slots give, the first 256 are kept);
// or why it cannot be read.
struct ToneCodes {
  std::string codes;
  std::uint64_t count = 0;
  std::string refusal;
};
ToneCodes readToneCodes(platform::FileSystem& files, const std::string& name, unsigned char fill);

}  // namespace vexar
