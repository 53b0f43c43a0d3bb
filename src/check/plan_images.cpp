#include "check/plan_images.h"

#include <new>

#include "files/run_files.h"
#include "platform/overlay_file_system.h"
#include "run/run_steps.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

void convertPlan(platform::OverlayFileSystem& overlay, RunFiles& files, PlanImages& images) {
  const ToneTable table = loadToneTable();
  ToneMap map;
  openRunFiles(overlay, false, files, kInMemoryPlanBlockSize);
  convertPlanLines(files, table, map, nullptr,
                   [&images](int lineNumber) { images.recordLines.push_back(lineNumber); });
}

}  // namespace

PlanImages computePlanImages(platform::FileSystem& disk) {
  platform::OverlayFileSystem overlay(disk, platform::OverlayFileSystem::Images::noneOnDisk);
  PlanImages images;
  RunFiles files;
  try {
    convertPlan(overlay, files, images);
  } catch (const RunError& raised) {
    images.failure = raised;
  } catch (const std::bad_alloc&) {
    images.failure = RunError{error::kOutOfMemory, ErrorPlace::outOfMemory};
  }
  closeAllFiles(files, CloseFailure::stopClosing);
  images.receive = overlay.contents(kReceiveImageName).value_or("");
  images.transmit = overlay.contents(kTransmitImageName).value_or("");
  images.tone = overlay.contents(kToneImageName).value_or("");
  return images;
}

}  // namespace vexar
