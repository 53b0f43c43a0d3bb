#pragma once

#include <cstdint>
#include <string_view>

#include "image/checksums.h"
#include "platform/file_system.h"

namespace vexar {

// What one reading of a whole image finds: its checksums and where its
// content ends, before the 0xFF bytes that fill the rest of a chip.
struct ImageSummary {
  int error = 0;
  ImageChecksums checksums;
  std::uint64_t contentEnd = 0;
};

ImageSummary summarizeImage(platform::FileSystem& files, std::string_view name);

// The end of the trailer of a synthesizer image: the first record position
// that holds 00 FF FF, plus 3; none when the file has no trailer there.
struct TrailerSearch {
  int error = 0;
  bool found = false;
  std::uint64_t end = 0;
};

TrailerSearch findTrailer(platform::FileSystem& files, std::string_view name);

}  // namespace vexar
