#pragma once

#include "files/run_files.h"
#include "platform/file_system.h"

namespace vexar {

// The end of an atomic run's writing: flushes the three copies to the disk,
// closes them, the one opened last first, and renames each over its image in
// the order of opening. A failure stops the run; the copies that had
// replaced their images by then are marked as replaced.
void replaceImagesWithCopies(platform::FileSystem& fileSystem, RunFiles& files);

// Removes the copies that did not replace their images, once they are
// closed: after a failed run. A copy that cannot be removed is left, as the
// run has already failed.
void removeImageCopies(platform::FileSystem& fileSystem, RunFiles& files);

}  // namespace vexar
