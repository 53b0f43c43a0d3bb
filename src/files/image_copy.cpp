#include "files/image_copy.h"

#include <optional>

#include "errors/run_error.h"

namespace vexar {
namespace {

constexpr std::string_view kCopySuffix = ".vexar-new";

std::string copyNameOf(std::string_view image, int attempt) {
  std::string name = std::string(image) + std::string(kCopySuffix);
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name;
}

}  // namespace

platform::OpenResult createCopyBeside(platform::FileSystem& files, std::string_view name,
                                      std::optional<std::string_view> original,
                                      platform::CopyStart start, platform::FileAccess access,
                                      std::string& copyName) {
  for (int attempt = 1;; ++attempt) {
    copyName = copyNameOf(name, attempt);
    platform::OpenResult created = files.createCopy(copyName, original, start, access);
    if (created.nameTaken && attempt < kCopyNameAttempts) continue;
    return created;
  }
}

ImageFile openImageCopy(platform::FileSystem& files, std::string_view name,
                        std::vector<ImageCopy>& copies) {
  const ImageFile image = openExistingImage(files, name);
  // The rename at the end would put the copy in place of a link, dangling or
  // not, and leave an image's other names (hard links) with the old bytes.
  if (!platform::replaceableKind(files.entryKind(name))) {
    raiseRunError(error::kAccessDenied, ErrorPlace::imageNotRegularFile);
  }
  std::optional<std::string_view> original;
  if (image.isOpen()) original = name;
  // The note of the copy is made before the copy and goes into room taken
  // before it too: memory that runs out leaves no copy unnoted, which a
  // failed run would not remove.
  copies.reserve(copies.size() + 1);
  ImageCopy copy{"", std::string(name)};
  platform::OpenResult created = createCopyBeside(
      files, name, original, platform::CopyStart::originalBytes, image.access(), copy.name);
  if (created.error != 0) raiseRunError(created.error, ErrorPlace::createImageCopy);
  copies.push_back(std::move(copy));
  return ImageFile(std::move(created.file), image.access());
}

}  // namespace vexar
