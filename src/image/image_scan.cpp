/*
 * Scans image files from front to back through an ImageReader, either for checksums and the end of
 * content or for the trailer; a read error ends the scan and is kept in its result.
 */
#include "image/image_scan.h"

#include <array>
#include <vector>

#include "image/image_reader.h"
#include "synth/synth_record.h"

namespace vexar {
ImageSummary summarizeImage(platform::FileSystem& files, std::string_view name) {
  ImageReader reader(files, name);
  ImageSummary summary;
  std::vector<unsigned char> block(kImageBlockSize);
  while (const std::size_t got = reader.take(block.data(), block.size())) {
    const std::uint64_t start = summary.checksums.size();
    summary.checksums.add(block.data(), got);
    // Going backwards meets the block's last byte other than 0xFF first. A block of 0xFF alone
    // leaves contentEnd as an earlier block set it, or 0.
    for (std::size_t i = got; i > 0; --i) {
      if (block[i - 1] != 0xFF) {
        summary.contentEnd = start + i;
        break;
      }
    }
  }
  summary.error = reader.error();
  return summary;
}

TrailerSearch findTrailer(platform::FileSystem& files, std::string_view name) {
  ImageReader reader(files, name);
  TrailerSearch search;
  std::array<unsigned char, kSynthRecordSize> record{};
  for (;;) {
    const std::uint64_t start = reader.position();
    const std::size_t got = reader.take(record.data(), record.size());
    // Tested before the length is, so that a trailer in a short last record is found too.
    if (startsWithTrailer(record.data(), got)) {
      search.found = true;
      search.end = start + kSynthTrailer.size();
      break;
    }
    if (got < record.size()) break;
  }
  search.error = reader.error();
  return search;
}

}  // namespace vexar
