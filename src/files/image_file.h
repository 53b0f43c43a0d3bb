#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/file_system.h"

namespace vexar {

// An open image file, written only by appending at its position; its state
// moves only through the operations below.
class ImageFile {
 public:
  ImageFile() = default;  // no file
  // The file written from its first byte on, with the access it was opened with.
  ImageFile(std::unique_ptr<platform::OpenFile> file, platform::FileAccess access)
      : access_(access), file_(std::move(file)) {}

  bool isOpen() const { return file_ != nullptr; }
  platform::FileAccess access() const { return access_; }
  std::uint64_t position() const { return position_; }

  // The file system's work on the open file; 0 or the failure's number.
  int flushToDisk() { return file_->flushToDisk(); }
  int close() { return file_->close(); }

 private:
  friend void appendToImage(ImageFile& image, std::string_view bytes);
  friend void cutImage(ImageFile& image);
  friend void rewindImage(ImageFile& image);

  platform::FileAccess access_ = platform::FileAccess::readWrite;
  std::uint64_t position_ = 0;
  std::unique_ptr<platform::OpenFile> file_;
};

// Opens the image for reading and writing, creating it empty when missing;
// an existing file keeps its content. Where that is refused, writing only,
// then reading only, is tried; the last failure stops the run.
ImageFile openImageFile(platform::FileSystem& files, std::string_view name);

// Opens an existing image as openImageFile does, with the same failures; a
// missing image gives no file and creates nothing.
ImageFile openExistingImage(platform::FileSystem& files, std::string_view name);

// One unbuffered write of the bytes at the position, which then moves past
// them. Zero bytes write nothing and cut the file at the position. A write
// that falls short stops the run with the disk-full error; the bytes written
// stay.
void appendToImage(ImageFile& image, std::string_view bytes);

// Cuts the file at the position, as an append of zero bytes does: for a
// synthesizer image that is to end right after its trailer.
void cutImage(ImageFile& image);

// Puts the position back to the first byte, so that the next appends write
// over what the earlier ones wrote; nothing of the file changes.
void rewindImage(ImageFile& image);

}  // namespace vexar
