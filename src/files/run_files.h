#pragma once

#include <optional>

#include "files/image_file.h"
#include "files/plan_reader.h"

namespace vexar {

// The four files of a run, each present from its opening to its closing.
struct RunFiles {
  std::optional<ImageFile> receiveImage;
  std::optional<ImageFile> transmitImage;
  std::optional<ImageFile> toneImage;
  std::optional<PlanReader> plan;
};

enum class CloseFailure { stopRun, stopClosing };

// Closes the open files, the one opened last first. A failure of the file
// system stops the closing there and, with stopRun, the run too.
void closeAllFiles(RunFiles& files, CloseFailure onFailure = CloseFailure::stopRun);

}  // namespace vexar
