#include "check/plan_images.h"

#include <new>

#include "files/plan_reader.h"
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
  for (int i = 0; i < kHeaderLines; ++i) readPlanLine(*files.plan);
  int lineNumber = kHeaderLines;
  while (!atEndOfPlan(*files.plan)) {
    const std::string_view line = readPlanLine(*files.plan);
    images.recordLines.push_back(++lineNumber);
    convertChannelLine(line, *files.receiveImage, *files.transmitImage, table, map, nullptr);
  }
  finishImages(*files.receiveImage, *files.transmitImage, *files.toneImage, map);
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
