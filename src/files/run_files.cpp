#include "files/run_files.h"

#include "errors/run_error.h"

namespace vexar {
namespace {

// Closes the file if it is open; false when the file system reported a
// failure (raised instead with stopRun).
template <typename OpenedFile>
bool closeFile(std::optional<OpenedFile>& opened, CloseFailure onFailure) {
  if (!opened) return true;
  const int failure = opened->close();
  opened.reset();
  if (failure == 0) return true;
  if (onFailure == CloseFailure::stopRun) raiseRunError(failure, ErrorPlace::closeFile);
  return false;
}

}  // namespace

void closeAllFiles(RunFiles& files, CloseFailure onFailure) {
  closeFile(files.plan, onFailure) && closeImageFiles(files, onFailure);
}

bool closeImageFiles(RunFiles& files, CloseFailure onFailure) {
  return closeFile(files.toneImage, onFailure) && closeFile(files.transmitImage, onFailure) &&
         closeFile(files.receiveImage, onFailure);
}

}  // namespace vexar
