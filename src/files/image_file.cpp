#include "files/image_file.h"

#include "errors/run_error.h"

namespace vexar {
namespace {

using platform::FileAccess;

void setEndAtPosition(ImageFile& image, ErrorPlace place) {
  const int failure = image.file->setEnd(image.position);
  if (failure != 0) raiseRunError(failure, place);
}

}  // namespace

ImageFile openExistingImage(platform::FileSystem& files, std::string_view name) {
  ImageFile image;
  platform::OpenResult opened = files.openExisting(name, FileAccess::readWrite);
  if (opened.error == error::kFileNotFound) return image;
  if (opened.error != 0) {
    for (const FileAccess fallback : {FileAccess::writeOnly, FileAccess::readOnly}) {
      opened = files.openExisting(name, fallback);
      if (opened.error == 0) {
        image.access = fallback;
        break;
      }
    }
    if (opened.error != 0) raiseRunError(opened.error, ErrorPlace::openImageFile);
  }
  image.file = std::move(opened.file);
  return image;
}

ImageFile openImageFile(platform::FileSystem& files, std::string_view name) {
  ImageFile image = openExistingImage(files, name);
  if (image.file) return image;
  platform::OpenResult created = files.createNew(name);
  if (created.error != 0) raiseRunError(created.error, ErrorPlace::createImageFile);
  image.file = std::move(created.file);
  return image;
}

void appendToImage(ImageFile& image, std::string_view bytes) {
  // A file opened for reading only refuses every write.
  if (image.access == FileAccess::readOnly) {
    raiseRunError(error::kAccessDenied, ErrorPlace::appendToReadOnlyImage);
  }
  if (bytes.empty()) {
    setEndAtPosition(image, ErrorPlace::appendToImage);
    return;
  }
  const platform::IoResult written = image.file->writeAt(
      image.position, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (written.error != 0) raiseRunError(written.error, ErrorPlace::appendToImage);
  image.position += written.count;
  if (written.count < bytes.size()) raiseRunError(error::kDiskFull, ErrorPlace::shortWrite);
}

void cutImage(ImageFile& image) { setEndAtPosition(image, ErrorPlace::cutImage); }

}  // namespace vexar
