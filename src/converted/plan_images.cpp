#include "converted/plan_images.h"

#include "converted/plan_bytes_folder.h"

#include <array>
#include <cstddef>
#include <new>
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
                         const PlanLineHook& onLine, const ConvertedLineHook& onConverted,
                         const LineFailureHook& onFailure) {
  const ToneTable table = loadToneTable();
  ToneMap map;
  std::array<int, kSlots> lineOfSlot{};
  openRunFiles(overlay, false, files, kInMemoryPlanBlockSize);
  convertPlanLines(
      files, table, map, nullptr,
      [&images, &onLine](int lineNumber, std::string_view line) {
        if (lineNumber > kHeaderLines) images.recordLines.push_back(lineNumber);
        if (onLine) onLine(lineNumber, line);
      },
      [&lineOfSlot, &onConverted](int lineNumber, const ChannelStep& step) {
        // A step that got through stored both tones, so both slots exist.
        const int channel = step.record.channel;
        lineOfSlot[static_cast<std::size_t>(channel)] = lineNumber;
        lineOfSlot[static_cast<std::size_t>(kSecondToneSlotOffset + channel)] = lineNumber;
        if (onConverted) onConverted(lineNumber, step);
      },
      onFailure);
  // The image holds the filled slots from 1 on, in slot order.
  for (std::size_t slot = 1; slot < kSlots; ++slot) {
    if (map.slots[slot].empty()) continue;
    images.toneCodes.push_back({static_cast<int>(slot), lineOfSlot[slot]});
  }
}

}  // namespace

PlanImages computePlanImagesOf(std::string_view planBytes) {
  PlanBytesFolder folder(planBytes);
  return computePlanImages(folder);
}

PlanImages computePlanImages(platform::FileSystem& disk, const PlanLineHook& onLine,
                             const ConvertedLineHook& onConverted,
                             const LineFailureHook& onFailure) {
  platform::OverlayFileSystem overlay(disk, platform::OverlayFileSystem::Images::noneOnDisk);
  PlanImages images;
  RunFiles files;
  try {
    convertPlanToImages(overlay, files, images, onLine, onConverted, onFailure);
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
