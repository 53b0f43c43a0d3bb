#include "run/run_conversion.h"

#include <new>
#include <string_view>
#include <vector>

#include "errors/fixed_text.h"
#include "errors/run_error.h"
#include "files/atomic_images.h"
#include "files/run_files.h"
#include "run/run_steps.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

// After a rename of the commit failed: which images were replaced by then
// and which are as before. Made without the heap, as the rename may have
// failed for want of memory.
void showReplacedImages(ConsoleScreen& screen, const std::vector<ImageCopy>& copies) {
  FixedText<128> replaced;
  FixedText<128> leftAsBefore;
  for (const ImageCopy& copy : copies) {
    (copy.replaced ? replaced : leftAsBefore).append(" ").append(copy.image);
  }
  FixedText<128> text;
  text.append("Images replaced:")
      .append(replaced.view().empty() ? std::string_view(" none") : replaced.view())
      .append("; left as before:")
      .append(leftAsBefore.view());
  screen.endLine();
  screen.showText(text.view());
}

void convertPlan(platform::FileSystem& fileSystem, platform::Keyboard& keyboard,
                 ConsoleScreen& screen, const RunSettings& settings, RunFiles& files) {
  screen.clearScreen();
  const ToneTable table = loadToneTable();
  ToneMap map;
  openRunFiles(fileSystem, settings.atomic, files);
  convertPlanLines(files, table, map, &screen);
  // The tone image ends after its last code anyway where a slot is empty;
  // with all 255 slots filled it is cut here too.
  if (settings.fresh) {
    cutImage(*files.receiveImage);
    cutImage(*files.transmitImage);
    cutImage(*files.toneImage);
  }
  if (settings.atomic) replaceImagesWithCopies(fileSystem, files);
  screen.showCompletion();
  screen.flush();
  if (settings.waitForKey) keyboard.waitForKey(ConsoleScreen::kCompletionText);
  closeAllFiles(files);
}

}  // namespace

int runConversion(platform::FileSystem& fileSystem, platform::Keyboard& keyboard,
                  ConsoleScreen& screen, const RunSettings& settings) {
  RunFiles files;
  RunError failure{};
  try {
    convertPlan(fileSystem, keyboard, screen, settings, files);
    return 0;
  } catch (const RunError& raised) {
    failure = raised;
  } catch (const std::bad_alloc&) {
    failure = RunError{error::kOutOfMemory, ErrorPlace::outOfMemory};
  } catch (...) {
    // Nothing else should be thrown; should it be, the run still ends with a
    // report and closed files, as a failure without a code.
    failure = RunError{error::kInternalError, ErrorPlace::unexpectedFailure};
  }
  screen.showErrorReport(failure);
  if (failure.place == ErrorPlace::replaceImage) showReplacedImages(screen, files.copies);
  screen.flush();
  closeAllFiles(files, CloseFailure::stopClosing);
  removeImageCopies(fileSystem, files);
  // A window that closes with the process would take the report with it.
  if (settings.waitForKey && keyboard.windowClosesAtExit()) keyboard.waitForKey({});
  return failure.number;
}

}  // namespace vexar
