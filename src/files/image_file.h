#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/file_system.h"

namespace vexar {

// An open image file, written only by appending at its position.
struct ImageFile {
  platform::FileAccess access = platform::FileAccess::readWrite;
  std::uint64_t position = 0;
  std::unique_ptr<platform::OpenFile> file;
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

}  // namespace vexar
