/*
 * Opens image files and writes them at a position that ImageFile keeps itself and hands to each
 * write. openImageFile builds on openExistingImage and creates a file only when that one finds
 * none. Appends move the position on, a cut ends the file at it, and a rewind sets it to 0 without
 * touching the file.
 */
#include "files/image_file.h"

#include "errors/run_error.h"

namespace vexar {
namespace {

using platform::FileAccess;

void setEnd(platform::OpenFile& file, std::uint64_t position, ErrorPlace place) {
  const int failure = file.setEnd(position);
  if (failure != 0) raiseRunError(failure, place);
}

}  // namespace

ImageFile openExistingImage(platform::FileSystem& files, std::string_view name) {
  FileAccess access = FileAccess::readWrite;
  platform::OpenResult opened = files.openExisting(name, access);
  // Only a missing file gives the empty ImageFile; other failures go on to the narrower kinds of
  // access.
  if (opened.error == error::kFileNotFound) return ImageFile();
  if (opened.error != 0) {
    // Each attempt overwrites opened, so when all of them fail the error raised is that of the
    // read-only one.
    for (const FileAccess fallback : {FileAccess::writeOnly, FileAccess::readOnly}) {
      opened = files.openExisting(name, fallback);
      if (opened.error == 0) {
        access = fallback;
        break;
      }
    }
    if (opened.error != 0) raiseRunError(opened.error, ErrorPlace::openImageFile);
  }
  return ImageFile(std::move(opened.file), access);
}

ImageFile openImageFile(platform::FileSystem& files, std::string_view name) {
  ImageFile image = openExistingImage(files, name);
  if (image.isOpen()) return image;
  platform::OpenResult created = files.createNew(name);
  if (created.error != 0) raiseRunError(created.error, ErrorPlace::createImageFile);
  return ImageFile(std::move(created.file), FileAccess::readWrite);
}

void appendToImage(ImageFile& image, std::string_view bytes) {
  // A file opened for reading only refuses every write.
  if (image.access_ == FileAccess::readOnly) {
    raiseRunError(error::kAccessDenied, ErrorPlace::appendToReadOnlyImage);
  }
  if (bytes.empty()) {
    setEnd(*image.file_, image.position_, ErrorPlace::appendToImage);
    return;
  }
  const platform::IoResult written = image.file_->writeAt(
      image.position_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (written.error != 0) raiseRunError(written.error, ErrorPlace::appendToImage);
  // Moved before the check for a short write, so that the position agrees with the file: if 60 of
  // 100 bytes go in at position 0, the run stops with the position at 60.
  image.position_ += written.count;
  if (written.count < bytes.size()) raiseRunError(error::kDiskFull, ErrorPlace::shortWrite);
}

void cutImage(ImageFile& image) { setEnd(*image.file_, image.position_, ErrorPlace::cutImage); }

void rewindImage(ImageFile& image) { image.position_ = 0; }

}  // namespace vexar
