#include "converted/plan_images.h"

#include "converted/plan_alone_folder.h"

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <tuple>

#include "errors/run_error.h"
#include "files/run_files.h"
#include "platform/overlay_file_system.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr std::size_t kSlots = std::tuple_size_v<decltype(ToneMap::slots)>;

// The run over the plan, its images made in the overlay and their sources noted.
void convertPlanToImages(platform::OverlayFileSystem& overlay, RunFiles& files, PlanImages& images,
                         const PlanRunHooks& hooks, std::optional<StopPlace>& stopPlace) {
  const ToneTable table = loadToneTable();
  ToneMap map;
  std::array<int, kSlots> lineOfSlot{};
  openRunFiles(overlay, false, files, kInMemoryPlanBlockSize);
  const bool keepsRecordLines = !hooks.folderImages;
  convertPlanLines(
      files, table, map, nullptr,
      [&images, &hooks, keepsRecordLines](int lineNumber, std::string_view line) {
        if (keepsRecordLines && lineNumber > kHeaderLines) images.recordLines.push_back(lineNumber);
        if (hooks.onLine) hooks.onLine(lineNumber, line);
      },
      [&lineOfSlot, &hooks](int lineNumber, const ChannelStep& step) {
        // A step that got through stored both tones, so both slots exist.
        const int channel = step.record.channel;
        lineOfSlot[static_cast<std::size_t>(channel)] = lineNumber;
        lineOfSlot[static_cast<std::size_t>(kSecondToneSlotOffset + channel)] = lineNumber;
        if (hooks.onConverted) hooks.onConverted(lineNumber, step);
      },
      [&stopPlace](const LineFailure& at) {
        stopPlace =
            StopPlace{at.lineNumber, at.step ? std::optional<ChannelStep>(*at.step) : std::nullopt,
                      at.lastLine};
      });
  // The image holds the filled slots from 1 on, in slot order.
  for (std::size_t slot = 1; slot < kSlots; ++slot) {
    if (map.slots[slot].empty()) continue;
    images.toneCodes.push_back({static_cast<int>(slot), lineOfSlot[slot]});
  }
}

}  // namespace

PlanImages computePlanImagesOf(std::string_view planBytes) {
  PlanAloneFolder folder(planBytes);
  return computePlanImages(folder);
}

PlanImages computePlanImages(platform::FileSystem& disk, const PlanRunHooks& hooks) {
  platform::OverlayFileSystem overlay(
      disk,
      hooks.folderImages ? platform::OverlayFileSystem::Images::asOnDisk
                         : platform::OverlayFileSystem::Images::noneOnDisk,
      hooks.folderImages ? platform::OverlayFileSystem::Writes::dropped
                         : platform::OverlayFileSystem::Writes::kept);
  PlanImages images;
  RunFiles files;
  std::optional<StopPlace> stopPlace;
  try {
    convertPlanToImages(overlay, files, images, hooks, stopPlace);
  } catch (const RunError& raised) {
    images.failure = raised;
  } catch (const std::bad_alloc&) {
    if (hooks.memoryFailureGoesUp) throw;
    images.failure = RunError{error::kOutOfMemory, ErrorPlace::outOfMemory};
    stopPlace.reset();
  }
  if (images.failure && hooks.onStop) {
    hooks.onStop(*images.failure, stopPlace ? &*stopPlace : nullptr, files);
  }
  closeAllFiles(files, CloseFailure::stopClosing);
  images.receive = overlay.contents(kReceiveImageName).value_or("");
  images.transmit = overlay.contents(kTransmitImageName).value_or("");
  images.tone = overlay.contents(kToneImageName).value_or("");
  return images;
}

}  // namespace vexar
