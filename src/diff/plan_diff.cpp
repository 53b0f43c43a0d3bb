#include "diff/plan_diff.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "converted/converted_plan.h"
#include "diff/diff_json.h"
#include "diff/held_lines.h"
#include "diff/image_changes.h"
#include "diff/line_changes.h"
#include "files/read_failure.h"
#include "image/checksums.h"
#include "platform/blocked_output.h"
#include "text/counted_text.h"
#include "text/csv_line.h"
#include "text/hex_text.h"
#include "text/json_text.h"

namespace vexar {
namespace {

constexpr RunImage kRunImages[] = {RunImage::receive, RunImage::transmit, RunImage::tone};

// A side without a channel takes the other's, so an added line on channel 7 reads "7" and a move
// from 5 to 7 reads "5 -> 7". One of the two must be set.
std::string channelText(const LineChange& change) {
  const std::optional<int> oldChannel = change.oldChannel ? change.oldChannel : change.newChannel;
  const std::optional<int> newChannel = change.newChannel ? change.newChannel : change.oldChannel;
  return changeText(std::to_string(*oldChannel), std::to_string(*newChannel));
}

std::string changeLine(const LineChange& change) {
  return "line " + std::to_string(change.line) + " (channel " + channelText(change) +
         "): " + change.words + "\n";
}

std::string csvRow(const LineChange& change) {
  const int channel = change.newChannel ? *change.newChannel : *change.oldChannel;
  return csvLine({std::to_string(change.line), std::to_string(channel),
                  std::string(csvName(change.what)), change.oldValue, change.newValue});
}

// The figures of an image as decode gives them.
std::string figures(const std::string& image) {
  ImageChecksums checksums;
  checksums.add(reinterpret_cast<const unsigned char*>(image.data()), image.size());
  return countedText(checksums.size(), "byte", "bytes") + ", sum " + hexNumber(checksums.sum(), 4) +
         ", CRC-32 " + hexNumber(checksums.crc32(), 8);
}

// Each image's change, then the chips to burn again; true when an image differs.
bool tellImages(const ConvertedPlan& oldPlan, const ConvertedPlan& newPlan, std::string& output) {
  std::string burn;
  for (const RunImage image : kRunImages) {
    const std::string name(imageName(image));
    output += name + ": " + imageChange(image, oldPlan.images, newPlan.images) + "\n";
    const std::string& bytes = imageBytes(image, newPlan.images);
    if (bytes == imageBytes(image, oldPlan.images)) continue;
    burn += (burn.empty() ? "" : ", ") + name + " (" + figures(bytes) + ")";
  }
  output +=
      burn.empty() ? "burn again: none, the images are the same\n" : "burn again: " + burn + "\n";
  return !burn.empty();
}

// The error of a plan that cannot be opened or read; nothing for one that
// was read, whatever its run met.
std::optional<int> readError(const ConvertedPlan& plan) {
  const std::optional<RunError>& failure = plan.images.failure;
  if (!failure) return std::nullopt;
  if (failure->place != ErrorPlace::openChannelPlan &&
      failure->place != ErrorPlace::readChannelPlan) {
    return std::nullopt;
  }
  return failure->number;
}

}  // namespace

int tellPlanDiff(platform::FileSystem& disk, const DiffSettings& settings,
                 const platform::StandardStreams& streams) {
  // The old plan's lines are held compactly; the new plan's are compared
  // with them as its run converts them, each change told as it is found.
  HeldLines oldLines;
  const ConvertedPlan oldPlan = convertPlanFile(
      disk, settings.oldPlan, [&oldLines](const ConvertedLine& line) { oldLines.hold(line); });
  // Nothing can be compared with a plan that cannot be read.
  const bool oldRead = !readError(oldPlan);
  platform::BlockedOutput output(streams.output);
  JsonWriter json(output.pending());
  if (settings.json) beginDiffJson(json);
  bool csvHeadWritten = !settings.csv;
  const auto writeCsvHead = [&output, &csvHeadWritten] {
    if (csvHeadWritten) return;
    output.append(csvLine({"line", "channel", "what", "old", "new"}));
    csvHeadWritten = true;
  };
  const auto tell = [&](const LineChange& change) {
    writeCsvHead();
    if (settings.json) {
      writeDiffJsonChange(json, change);
      output.sendWhenFull();
    } else {
      output.append(settings.csv ? csvRow(change) : changeLine(change));
    }
  };
  // The new plan's lines beyond the old plan's last wait for the end of
  // both runs: a run that stops tells nothing of the lines after its stop.
  HeldLines addedLines;
  std::size_t newLines = 0;
  const auto compareNew = [&](const ConvertedLine& after) {
    if (!oldRead) return;
    if (newLines < oldLines.count()) {
      const ConvertedLine before = oldLines.line(newLines);
      compareLine(&before, &after, tell);
    } else {
      addedLines.hold(after);
    }
    ++newLines;
  };
  const ConvertedPlan newPlan = convertPlanFile(disk, settings.newPlan, compareNew);
  std::string errors;
  int status = 0;
  for (const auto& [plan, path] :
       {std::pair{&oldPlan, &settings.oldPlan}, std::pair{&newPlan, &settings.newPlan}}) {
    if (const std::optional<int> error = readError(*plan)) {
      errors += "vexar diff: " + readFailureText(disk, *path, *error) + "\n";
      if (status == 0) status = *error;
    }
  }
  if (status != 0) {
    if (settings.json) endDiffJson(json, oldPlan, newPlan, false);
    output.finish();
    streams.errors(errors);
    return status;
  }
  if (!oldPlan.images.failure && !newPlan.images.failure) {
    for (std::size_t i = newLines; i < oldLines.count(); ++i) {
      const ConvertedLine before = oldLines.line(i);
      compareLine(&before, nullptr, tell);
    }
    for (std::size_t i = 0; i < addedLines.count(); ++i) {
      const ConvertedLine after = addedLines.line(i);
      compareLine(nullptr, &after, tell);
    }
  }
  writeCsvHead();
  std::string stops;
  if (oldPlan.stop) stops += runStopLine(*oldPlan.stop, settings.oldPlan);
  if (newPlan.stop) stops += runStopLine(*newPlan.stop, settings.newPlan);
  (settings.csv || settings.json ? errors : output.pending()) += stops;
  const bool imagesCompared = !newPlan.images.failure;
  if (settings.json) endDiffJson(json, oldPlan, newPlan, imagesCompared);
  if (!imagesCompared) {
    status = newPlan.images.failure->number;
  } else {
    std::string images;
    const bool imagesDiffer = tellImages(oldPlan, newPlan, images);
    if (!settings.csv && !settings.json) output.append(images);
    status = imagesDiffer || oldPlan.images.failure ? 1 : 0;
  }
  output.finish();
  streams.errors(errors);
  return status;
}

PlanDiff diffPlans(platform::FileSystem& disk, const DiffSettings& settings) {
  PlanDiff diff;
  diff.status = tellPlanDiff(disk, settings, platform::collectingStreams(diff.output, diff.errors));
  return diff;
}

}  // namespace vexar
