/*
 * Ends an atomic run in one of two ways: the copies noted in files.copies are flushed, closed and
 * renamed over their images, or those not yet renamed are removed.
 */
#include "files/atomic_images.h"

#include <vector>

#include "errors/run_error.h"

namespace vexar {

void replaceImagesWithCopies(platform::FileSystem& fileSystem, RunFiles& files) {
  for (std::optional<ImageFile>* image :
       {&files.receiveImage, &files.transmitImage, &files.toneImage}) {
    const int failure = (*image)->flushToDisk();
    if (failure != 0) raiseRunError(failure, ErrorPlace::flushImageCopy);
  }
  // Closing empties the three optionals, so the flushes above have to come first.
  closeImageFiles(files, CloseFailure::stopRun);
  std::vector<platform::CopyReplacement> replacements;
  for (const ImageCopy& copy : files.copies) replacements.push_back({copy.name, copy.image});
  const platform::IoResult replaced = fileSystem.replaceWithCopies(replacements);
  // Marked before the error is raised, so that removeImageCopies passes over the copies already
  // renamed.
  for (std::size_t i = 0; i < replaced.count; ++i) files.copies[i].replaced = true;
  if (replaced.error != 0) raiseRunError(replaced.error, ErrorPlace::replaceImage);
}

void removeImageCopies(platform::FileSystem& fileSystem, RunFiles& files) {
  for (const ImageCopy& copy : files.copies) {
    if (!copy.replaced) fileSystem.removeCopy(copy.name);
  }
  files.copies.clear();
}

}  // namespace vexar
