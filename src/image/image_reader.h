#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vexar {

// The bytes read from a file at a time.
inline constexpr std::size_t kImageBlockSize = 64 * 1024;

// Reads an image file from its first byte on, a block at a time, so that a
// file of any size takes the same memory.
class ImageReader {
 public:
  // Opens the file read-only; error() tells whether that worked.
  ImageReader(platform::FileSystem& files, std::string_view name);

  // Copies up to count bytes into out and returns how many; fewer at the end
  // of the file or after a read failure.
  std::size_t take(unsigned char* out, std::size_t count);

  // 0, or the error number of the failed opening or read.
  int error() const { return error_; }
  // The number of bytes taken so far.
  std::uint64_t position() const { return position_; }

 private:
  bool refill();

  std::unique_ptr<platform::OpenFile> file_;
  std::vector<unsigned char> block_;
  std::size_t blockStart_ = 0;
  std::size_t blockEnd_ = 0;
  std::uint64_t position_ = 0;
  int error_ = 0;
};

}  // namespace vexar
