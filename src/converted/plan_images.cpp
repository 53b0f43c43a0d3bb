#include "converted/plan_images.h"

#include "converted/plan_bytes_folder.h"

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <tuple>

#include "errors/run_error.h"
#include "files/plan_reader.h"
#include "files/run_files.h"
#include "platform/overlay_file_system.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr std::size_t kSlots = std::tuple_size_v<decltype(ToneMap::slots)>;

// The lines of the plan from its read position on, numbered from lineNumber,
// until it ends or a line cannot be read.
void readOn(PlanReader& plan, int lineNumber, const PlanLineHook& onLine) {
  try {
    for (; !atEndOfPlan(plan); ++lineNumber) onLine(lineNumber, readPlanLine(plan));
  } catch (const RunError&) {
    // The lines read before are told.
  }
}

// The run over the plan, its images made in the overlay and their sources noted.
void convertPlanToImages(platform::OverlayFileSystem& overlay, RunFiles& files, PlanImages& images,
                         const PlanLineHook& onLine, const ConvertedLineHook& onConverted,
                         const LineFailureHook& onFailure, const PlanLineHook& onLineAfterStop) {
  const ToneTable table = loadToneTable();
  ToneMap map;
  std::array<int, kSlots> lineOfSlot{};
  openRunFiles(overlay, false, files, kInMemoryPlanBlockSize);
  // The line after a channel line that stops the run, which the plan has
  // been read up to; none for a stop elsewhere.
  std::optional<int> lineAfterStop;
  try {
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
        [&lineAfterStop, &onFailure](const LineFailure& at) {
          if (at.step) lineAfterStop = at.lineNumber + 1;
          if (onFailure) onFailure(at);
        });
  } catch (const RunError&) {
    if (lineAfterStop && onLineAfterStop) readOn(*files.plan, *lineAfterStop, onLineAfterStop);
    throw;
  }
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
                             const ConvertedLineHook& onConverted, const LineFailureHook& onFailure,
                             const PlanLineHook& onLineAfterStop) {
  platform::OverlayFileSystem overlay(disk, platform::OverlayFileSystem::Images::noneOnDisk);
  PlanImages images;
  RunFiles files;
  try {
    convertPlanToImages(overlay, files, images, onLine, onConverted, onFailure, onLineAfterStop);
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
