/*
 * Cuts a synthesizer image into entries of up to eight bytes. After the records, next gives one
 * end entry, a trailer or the lack of one, and then none; nextRecord passes over that end entry.
 */
#include "decode/synth_image_records.h"

#include <algorithm>

namespace vexar {

SynthImageRecords::SynthImageRecords(platform::FileSystem& files, std::string_view name,
                                     const ImageSummary& summary)
    : reader_(files, name), size_(summary.checksums.size()), contentEnd_(summary.contentEnd) {}

std::optional<SynthEntry> SynthImageRecords::next() {
  if (ended_) return std::nullopt;
  SynthEntry entry;
  entry.offset = reader_.position();
  if (entry.offset >= contentEnd_) {
    ended_ = true;
    entry.kind = SynthEntry::Kind::noTrailer;
    entry.fillBytes = size_ - std::min(size_, entry.offset);
    return entry;
  }
  entry.byteCount = reader_.take(entry.bytes.data(), entry.bytes.size());
  // Tested before the record is counted and before its length is judged, since a trailer near the
  // end of the file can come with fewer than 8 bytes.
  if (startsWithTrailer(entry.bytes.data(), entry.byteCount)) {
    ended_ = true;
    entry.kind = SynthEntry::Kind::trailer;
    const std::uint64_t after = entry.offset + kSynthTrailer.size();
    // The trailer's own FF FF can fall in the closing run of 0xFF, leaving contentEnd_ before the
    // trailer's end, hence the max. With size 64, trailer at 16 and contentEnd_ 40, after is 19:
    // 21 older bytes, then 24 of fill.
    const std::uint64_t fillStart = std::min(size_, std::max(contentEnd_, after));
    entry.olderBytes = fillStart - std::min(fillStart, after);
    entry.fillBytes = size_ - fillStart;
    return entry;
  }
  entry.number = ++records_;
  if (entry.byteCount < entry.bytes.size()) {
    entry.kind = SynthEntry::Kind::truncatedRecord;
    // A short read ends the file, or failed: nothing more is decoded.
    contentEnd_ = std::min(contentEnd_, reader_.position());
    return entry;
  }
  entry.record = readBackSynthRecord(entry.bytes);
  return entry;
}

std::optional<SynthEntry> SynthImageRecords::nextRecord() {
  std::optional<SynthEntry> entry = next();
  while (entry && !isRecord(*entry)) entry = next();
  return entry;
}

}  // namespace vexar
