#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "image/image_reader.h"
#include "image/image_scan.h"
#include "platform/file_system.h"
#include "synth/synth_record.h"

namespace vexar {

// One step through a synthesizer image.
struct SynthEntry {
  enum class Kind { record, truncatedRecord, trailer, noTrailer };
  Kind kind = Kind::record;
  std::uint64_t offset = 0;
  // A record: its number from 1, its bytes (byteCount of them when
  // truncated) and what they hold.
  std::uint64_t number = 0;
  std::array<unsigned char, kSynthRecordSize> bytes{};
  std::size_t byteCount = 0;
  ReadBackRecord record;
  // The end: the bytes behind the trailer up to the fill, and the 0xFF
  // bytes that end the file.
  std::uint64_t olderBytes = 0;
  std::uint64_t fillBytes = 0;
};

// Whether the entry is a record, whole or truncated.
inline bool isRecord(const SynthEntry& entry) {
  return entry.kind == SynthEntry::Kind::record || entry.kind == SynthEntry::Kind::truncatedRecord;
}

// The records of a synthesizer image in file order, then its trailer or the
// lack of one. The 0xFF bytes at the end of the file (from the summary's
// contentEnd on) are fill, where no record begins.
class SynthImageRecords {
 public:
  SynthImageRecords(platform::FileSystem& files, std::string_view name,
                    const ImageSummary& summary);

  // The next entry; none after the end.
  std::optional<SynthEntry> next();
  // The next record, whole or truncated; none once the records end.
  std::optional<SynthEntry> nextRecord();

 private:
  ImageReader reader_;
  std::uint64_t size_;
  std::uint64_t contentEnd_;
  std::uint64_t records_ = 0;
  bool ended_ = false;
};

}  // namespace vexar
