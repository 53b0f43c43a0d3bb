#pragma once

#include <optional>
#include <vector>

#include "files/image_copy.h"
#include "files/image_file.h"
#include "files/plan_reader.h"

namespace vexar {

// The four files of a run, each present from its opening to its closing,
// and in an atomic run the copies that the images are written through.
struct RunFiles {
  std::optional<ImageFile> receiveImage;
  std::optional<ImageFile> transmitImage;
  std::optional<ImageFile> toneImage;
  std::optional<PlanReader> plan;
  std::vector<ImageCopy> copies;
};

enum class CloseFailure { stopRun, stopClosing };

// Closes the open files, the one opened last first. A failure of the file
// system stops the closing there and, with stopRun, the run too.
void closeAllFiles(RunFiles& files, CloseFailure onFailure = CloseFailure::stopRun);

// The same for the three images alone; false when a failure stopped the
// closing.
bool closeImageFiles(RunFiles& files, CloseFailure onFailure);

}  // namespace vexar
