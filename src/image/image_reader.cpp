/*
 * Serves reads of any length from one buffered block, which refill loads again once take has used
 * it up.
 */
#include "image/image_reader.h"

#include <algorithm>

namespace vexar {
ImageReader::ImageReader(platform::FileSystem& files, std::string_view name)
    : block_(kImageBlockSize) {
  platform::OpenResult opened = files.openExisting(name, platform::FileAccess::readOnly);
  file_ = std::move(opened.file);
  error_ = opened.error;
}

bool ImageReader::refill() {
  // Unread bytes come first, so the block is not overwritten before take has copied them.
  if (blockStart_ < blockEnd_) return true;
  if (!file_ || error_ != 0) return false;
  const platform::IoResult got = file_->read(block_.data(), block_.size());
  error_ = got.error;
  blockStart_ = 0;
  // A failed read leaves the block empty, and error_ then stops further reads.
  blockEnd_ = got.error == 0 ? got.count : 0;
  return blockEnd_ > 0;
}

std::size_t ImageReader::take(unsigned char* out, std::size_t count) {
  std::size_t taken = 0;
  while (taken < count && refill()) {
    const std::size_t part = std::min(count - taken, blockEnd_ - blockStart_);
    std::copy_n(block_.data() + blockStart_, part, out + taken);
    blockStart_ += part;
    taken += part;
  }
  position_ += taken;
  return taken;
}

}  // namespace vexar
